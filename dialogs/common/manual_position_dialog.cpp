// Manual VBS/VRC Position: the position a receiver without a GPS starts its VBS or VRC solution
// from. A Vorrin is told it with VBSPOS; a Zemba is seeded with a GGA position sentence.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vbs_sites.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// One coordinate as the dialog holds it.
struct Coordinate {
    long long degrees = 0;
    long long minutes = 0;
    double seconds = 0;
    bool second = false;  // South or West
};

// The controls and limits of one coordinate.
struct CoordinateControls {
    int degrees;
    int minutes;
    int seconds;
    int firstRadio;
    long long highestDegrees;
    char firstLetter;
    char secondLetter;
};

constexpr CoordinateControls kLatitude{ctl::kLatitudeDegreesEdit,
                                       ctl::kLatitudeMinutesEdit,
                                       ctl::kLatitudeSecondsEdit,
                                       ctl::kLatitudeNorth,
                                       90,
                                       'N',
                                       'S'};
constexpr CoordinateControls kLongitude{ctl::kLongitudeDegreesEdit,
                                        ctl::kLongitudeMinutesEdit,
                                        ctl::kLongitudeSecondsEdit,
                                        ctl::kLongitudeEast,
                                        180,
                                        'E',
                                        'W'};

constexpr long long kHighestMinutes = 59;
constexpr double kHighestSeconds = 59.9;
constexpr long long kByteHigh = 255;

class CVrnVBSPosDlg final : public QuerySetDialog {
  public:
    explicit CVrnVBSPosDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kManualVbsPosition, str::kCouldNotGetSetManualVbsPosition) {}

  protected:
    void ShowDefaults() override {
        Show(kLatitude, {});
        Show(kLongitude, {});
    }

    void SendQuery() override {
        // Only a Vorrin can tell its position; the others start from the defaults.
        if (OwnerView().FamilyCode() != family::kVorrin) return LockButtons(false);
        SendCommand(family::kVorrin, vorrin::kManualPosition, kQuery, group_tag::kDialogQuery,
                    true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 1) return false;
        int latDegrees = 0, latMinutes = 0, lonDegrees = 0, lonMinutes = 0;
        double latSeconds = 0, lonSeconds = 0;
        char latLetter = 0, lonLetter = 0;
        const int items = ScanC(group.GetAt(0).reply.Text(), "%d,%d,%lf,%c,%d,%d,%lf,%c",
                                &latDegrees, &latMinutes, &latSeconds, &latLetter, &lonDegrees,
                                &lonMinutes, &lonSeconds, &lonLetter);
        // The longitude's letter may be missing: East.
        if (items != 7 && items != 8) return false;
        Show(kLatitude, {latDegrees, latMinutes, latSeconds, latLetter == 'S'});
        Show(kLongitude, {lonDegrees, lonMinutes, lonSeconds, items == 8 && lonLetter == 'W'});
        return true;
    }

    void SendSet() override {
        const std::optional<Coordinate> lat = Read(kLatitude);
        if (!lat) return;
        const std::optional<Coordinate> lon = Read(kLongitude);
        if (!lon) return;
        const int family = Recording() ? OwnerView().MacroFamily() : OwnerView().FamilyCode();
        if (family == family::kVorrin) {
            SendCommand(
                family::kVorrin, vorrin::kManualPosition,
                FormatC("=%d,%d,%f,%c,%d,%d,%f,%c", static_cast<int>(lat->degrees),
                        static_cast<int>(lat->minutes), lat->seconds, Letter(kLatitude, *lat),
                        static_cast<int>(lon->degrees), static_cast<int>(lon->minutes),
                        lon->seconds, Letter(kLongitude, *lon)),
                group_tag::kDialogSet, true);
        } else if (family == family::kZemba) {
            // A GGA sentence's position: degrees and decimal minutes, then the fix quality 1.
            SendCommand(family::kZemba, zemba::kSendPosition,
                        FormatC("%02d%06.3lf,%c,%03d%06.3lf,%c,1", static_cast<int>(lat->degrees),
                                static_cast<double>(lat->minutes) + lat->seconds / 60,
                                Letter(kLatitude, *lat), static_cast<int>(lon->degrees),
                                static_cast<double>(lon->minutes) + lon->seconds / 60,
                                Letter(kLongitude, *lon)),
                        group_tag::kDialogSet, true);
        }
        // An Ostrel takes no manual position: nothing is sent and the dialog stays.
    }

  private:
    static char Letter(const CoordinateControls& c, const Coordinate& value) {
        return value.second ? c.secondLetter : c.firstLetter;
    }

    void Show(const CoordinateControls& c, const Coordinate& value) {
        Controls().SetText(c.degrees, FormatC("%lld", value.degrees));
        Controls().SetText(c.minutes, FormatC("%lld", value.minutes));
        Controls().SetText(c.seconds, FormatC("%.2f", value.seconds));
        Controls().SetRadioIndex(c.firstRadio, value.second ? 1 : 0);
    }

    // The degrees, minutes and seconds are each limited; at the highest degree (90 of latitude,
    // 180 of longitude) the minutes and seconds must be 0 too, or the coordinate would lie past
    // the pole or the date line.
    std::optional<Coordinate> Read(const CoordinateControls& c) {
        Coordinate value;
        const auto degrees = ReadInteger(*this, c.degrees, {0, c.highestDegrees, 0, kByteHigh});
        if (!degrees) return std::nullopt;
        const bool atLimit = *degrees == c.highestDegrees;
        const auto minutes =
            ReadInteger(*this, c.minutes, {0, atLimit ? 0 : kHighestMinutes, 0, kByteHigh});
        if (!minutes) return std::nullopt;
        const auto seconds = ReadNumber(*this, c.seconds, 0, atLimit ? 0 : kHighestSeconds);
        if (!seconds) return std::nullopt;
        value.degrees = *degrees;
        value.minutes = *minutes;
        value.seconds = *seconds;
        value.second = Controls().GetRadioIndex(c.firstRadio) == 1;
        return value;
    }
};

}  // namespace

int RunManualVbsPosition(CVrnRecBaseView& view, int /*command*/) {
    CVrnVBSPosDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
