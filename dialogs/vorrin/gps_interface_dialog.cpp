// GPS Interface Control Lines: the four lines that tell the receiver which GPS module it talks to.
// Choosing a known device sets the lines for it; "Other" lets the user set them one by one.
#include <array>
#include <string>
#include <vector>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vorrin/catalogue.h"
#include "dialogs/vorrin/gps_interface_lines.h"
#include "engine/vorrin/maint_group.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr std::array<int, 4> kLineBoxes{ctl::kGpsLine1, ctl::kGpsLine2, ctl::kGpsLine3,
                                        ctl::kGpsLine4};
constexpr std::array<int, 4> kLineCodes{vorrin::kGpsControlLine1, vorrin::kGpsControlLine2,
                                        vorrin::kGpsControlLine3, vorrin::kGpsControlLine4};
constexpr int kDeviceButtons = 5;
// From this firmware the lines are read and written without maintenance mode.
constexpr std::string_view kPlainLinesFrom = "02.05.04";

class CVrnMTGPSIFDlg final : public QuerySetDialog {
  public:
    explicit CVrnMTGPSIFDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kGpsInterfaceLines, str::kCouldNotGetSetGpsInterfaceLines) {}

  protected:
    // No device until one is read or chosen: OK asks for one.
    void ShowDefaults() override { Controls().SetRadioIndex(ctl::kGpsDeviceFirst, -1); }

    // OK is still disabled from the form, so locking the buttons holds back only Cancel.
    void SendQuery() override {
        std::vector<GroupCommand> queries;
        for (const int code : kLineCodes)
            queries.push_back({code, kQuery});
        SendOwnGroup(queries, !FirmwareAtLeast(kPlainLinesFrom), group_tag::kDialogQuery);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        const int first = FirmwareAtLeast(kPlainLinesFrom) ? 0 : vorrin::kMaintInsertAt;
        if (first + static_cast<int>(kLineCodes.size()) > group.GetCount()) return false;
        GpsLines lines{};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i] = group.GetAt(first + static_cast<int>(i)).reply.CompareText("1") == 0;
        }
        ShowLines(lines);
        const GpsDevice device = DeviceOfLines(lines);
        Controls().SetRadioIndex(ctl::kGpsDeviceFirst, static_cast<int>(device));
        // The lines stay as read, even where they differ from the device's pattern.
        EnableLines(device == GpsDevice::kOther);
        return true;
    }

    void OnControl(int id, ControlEvent event) override {
        const int button = id - ctl::kGpsDeviceFirst;
        if (event != ControlEvent::kClicked || button < 0 || button >= kDeviceButtons) return;
        const std::optional<GpsLines> pattern = LinesOfDevice(static_cast<GpsDevice>(button));
        if (pattern) ShowLines(*pattern);
        EnableLines(!pattern);
    }

    void SendSet() override {
        if (!ReadRadio(*this, ctl::kGpsDeviceFirst)) return;
        std::array<std::string, 4> payloads;
        std::vector<GroupCommand> sets;
        for (std::size_t i = 0; i < kLineCodes.size(); ++i) {
            payloads[i] = FormatC("=%d", Controls().GetCheck(kLineBoxes[i]) ? 1 : 0);
            sets.push_back({kLineCodes[i], payloads[i]});
        }
        SendOwnGroup(sets, !FirmwareAtLeast(kPlainLinesFrom), group_tag::kDialogSet);
    }

  private:
    void ShowLines(const GpsLines& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            Controls().SetCheck(kLineBoxes[i], lines[i]);
    }
    void EnableLines(bool enabled) {
        for (const int box : kLineBoxes)
            Controls().Enable(box, enabled);
    }
};

}  // namespace

int RunGpsInterfaceLines(CVrnRecBaseView& view, int /*command*/) {
    CVrnMTGPSIFDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
