#include "dialogs/vorrin/monitors.h"

#include <cctype>
#include <string_view>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/vorrin/catalogue.h"
#include "engine/vorrin/maint_group.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The command a monitor's group asked: a query where SendMaintCommand put it, a set (always a
// maintenance group) in the maintenance place; nullptr when the group is too short for either.
const CVrnCmd* Asked(const CVrnCmdArray& group, int queriedIndex) {
    const int at = group.tag == group_tag::kDialogSet ? vorrin::kMaintInsertAt : queriedIndex;
    return at < group.GetCount() ? &group.GetAt(at) : nullptr;
}

// What follows "Temperature ", "(min " and "max ": one word each, at most this long.
constexpr int kTemperatureFieldChars = 15;

// Whether a word scanned up to position `at` ended there (a blank or the end follows).
bool EndsAWord(std::string_view text, int at) {
    if (at < 0) return false;
    const auto next = static_cast<std::size_t>(at);
    return next >= text.size() || std::isspace(static_cast<unsigned char>(text[next])) != 0;
}

}  // namespace

// ---- Antenna tracking voltage ----

CVrnMTATVDlg::CVrnMTATVDlg(CVrnRecBaseView& owner)
    : MonitorDialog(owner, dlg::kAntennaTrackingVoltage) {}

void CVrnMTATVDlg::Query() {
    SendMaintCommand(vorrin::kAntennaTrackingVoltage, kQuery, group_tag::kDialogQuery, false);
}

bool CVrnMTATVDlg::ShowValues(CVrnCmdArray& group) {
    const CVrnCmd* asked = Asked(group, QueriedIndex());
    if (asked == nullptr) return false;
    Controls().SetText(ctl::kAntennaVoltageText, asked->reply.Text());
    return true;
}

int CVrnMTATVDlg::ErrorString() const {
    return str::kCouldNotGetAntennaVoltage;
}

// ---- Temperature ----

CVrnMTTempDlg::CVrnMTTempDlg(CVrnRecBaseView& owner) : MonitorDialog(owner, dlg::kTemperature) {}

void CVrnMTTempDlg::Query() {
    SendMaintCommand(vorrin::kTemperature, kQuery, group_tag::kDialogQuery, false);
}

void CVrnMTTempDlg::OnOK() {
    if (CloseRequested()) return EndDialog(modal_result::kCancel);
    // The payload begins with a blank: the receiver's word is " RESET", not "=RESET".
    SendMaintCommand(vorrin::kTemperature, " RESET", group_tag::kDialogSet, false);
}

bool CVrnMTTempDlg::ShowValues(CVrnCmdArray& group) {
    const CVrnCmd* asked = Asked(group, QueriedIndex());
    if (asked == nullptr) return false;
    // Each field is scanned into a buffer of its own size, so a damaged reply cannot overrun it.
    // A reply without all three values is no temperature reading, and neither is one whose last
    // value was longer than its field (the first two would already have stopped the scan).
    static_assert(kTemperatureFieldChars == 15, "the widths in the format below");
    char current[kTemperatureFieldChars + 1] = {};
    char minimum[kTemperatureFieldChars + 1] = {};
    char maximum[kTemperatureFieldChars + 1] = {};
    int afterMaximum = -1;
    const std::string_view reply = asked->reply.View();
    if (ScanC(reply, "Temperature %15s degC (min %15s degC, max %15s%n", current, minimum, maximum,
              &afterMaximum) != 3 ||
        !EndsAWord(reply, afterMaximum)) {
        return false;
    }
    Controls().SetText(ctl::kTemperatureCurrent, current);
    Controls().SetText(ctl::kTemperatureMinimum, minimum);
    Controls().SetText(ctl::kTemperatureMaximum, maximum);
    return true;
}

int CVrnMTTempDlg::ErrorString() const {
    return str::kCouldNotGetTemperature;
}

// ---- Menu handlers ----

int RunAntennaVoltage(CVrnRecBaseView& view, int /*command*/) {
    CVrnMTATVDlg dialog(view);
    return view.RunDialog(dialog);
}

int RunTemperature(CVrnRecBaseView& view, int /*command*/) {
    CVrnMTTempDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
