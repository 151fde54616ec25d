// VBS Parameters: how strongly the virtual base station weights its reference sites by distance,
// the distance below which a site counts as close, and how many sites it uses at most.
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

constexpr double kDefaultExponent = 1.0;
constexpr double kDefaultDistance = 400.0;
// 31 is also the upper limit in SendSet.
constexpr int kDefaultMaximumSites = 31;

// The three values travel as one group. SendQuery asks in the order exponent, distance, sites, and
// ShowQueried reads the replies by position, so the two must change together. SendSet sends the
// same three back, and Show is the one place that writes the edits.
class CVrnVBSParamsDlg final : public QuerySetDialog {
  public:
    explicit CVrnVBSParamsDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kVbsParameters, str::kCouldNotGetSetVbsParameters) {}

  protected:
    void ShowDefaults() override { Show(kDefaultExponent, kDefaultDistance, kDefaultMaximumSites); }

    void SendQuery() override {
        SendOwnGroup({{vorrin::kVbsExponent, kQuery},
                      {vorrin::kVbsMinimumDistance, kQuery},
                      {vorrin::kVbsMaximumSites, kQuery}},
                     false, group_tag::kDialogQuery);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 3) return false;
        double exponent = 0;
        double distance = 0;
        int sites = 0;
        // All three replies must read before Show runs, so a bad one leaves the edits as they were
        // instead of half replaced.
        if (ScanC(group.GetAt(0).reply.Text(), "%lf", &exponent) != 1 ||
            ScanC(group.GetAt(1).reply.Text(), "%lf", &distance) != 1 ||
            ScanC(group.GetAt(2).reply.Text(), "%d", &sites) != 1) {
            return false;
        }
        Show(exponent, distance, sites);
        return true;
    }

    void SendSet() override {
        // The fields are checked in turn, and the first that gives no value ends the method before
        // anything is sent, so the settings go out together or not at all.
        const std::optional<double> exponent = ReadNumber(*this, ctl::kVbsExponentEdit, 0.5, 3.5);
        if (!exponent) return;
        const std::optional<double> distance =
            ReadNumber(*this, ctl::kVbsMinimumDistanceEdit, 1.0, 100000.0);
        if (!distance) return;
        const std::optional<long long> sites =
            ReadInteger(*this, ctl::kVbsMaximumSitesEdit, IntegerField{1, 31, {}, {}});
        if (!sites) return;
        // One decimal, so 1.26 goes out as "=1.3". The limits above are themselves whole tenths,
        // so rounding cannot carry a value past them.
        const std::string exponentText = FormatC("=%.1lf", *exponent);
        const std::string distanceText = FormatC("=%.1lf", *distance);
        const std::string sitesText = FormatC("=%lld", *sites);
        SendOwnGroup({{vorrin::kVbsExponent, exponentText},
                      {vorrin::kVbsMinimumDistance, distanceText},
                      {vorrin::kVbsMaximumSites, sitesText}},
                     false, group_tag::kDialogSet);
    }

  private:
    // Shown to the tenth the receiver is told.
    void Show(double exponent, double distance, long long sites) {
        // Rounded as in SendSet, so values left unedited are sent as they are shown. sites is long
        // long to match %lld; the int from ShowQueried widens on the call.
        Controls().SetText(ctl::kVbsExponentEdit, FormatC("%.1f", exponent));
        Controls().SetText(ctl::kVbsMinimumDistanceEdit, FormatC("%.1f", distance));
        Controls().SetText(ctl::kVbsMaximumSitesEdit, FormatC("%lld", sites));
    }
};

}  // namespace

int RunVbsParameters(CVrnRecBaseView& view, int /*command*/) {
    CVrnVBSParamsDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
