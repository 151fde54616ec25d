// The Vorrin's one-command setting dialogs as rows: what each reads, shows, checks and writes.
#include <array>
#include <string_view>
#include <vector>

#include "commands/codes.h"
#include "dialogs/setting_dialog.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

using Q = SettingRow::Query;
using S = SettingRow::Set;
using F = SettingRow::Field;

// Radio() takes these arrays as spans, which own nothing; their static storage keeps such a span
// valid for the whole run. Order matters, because buttons are chosen by zero-based position:
// "NONE" is 0 and "EXTGPS" is 3.
constexpr std::array<std::string_view, 4> kAuxOutputs{"NONE", "ERTCM", "SCF", "EXTGPS"};
constexpr std::array<std::string_view, 3> kDataOutputs{"NMEA", "ERTCM", "SCF"};
// Any answer but "DMS" shows the second button.
constexpr std::array<std::string_view, 1> kPositionFormatReply{"DMS"};
// Two words here against one in the reply list: an answer of "DM" matches nothing there, so the
// row's fallback of 1 picks the second button, whose word in this array is "DM".
constexpr std::array<std::string_view, 2> kPositionFormats{"DMS", "DM"};
constexpr std::array<std::string_view, 4> kExternalModes{"OFF", "PRIMARY", "SECONDARY", "ONLY"};
constexpr std::array<std::string_view, 4> kDelays{"NONE", "SHORT", "MEDIUM", "LONG"};

// The first five parameters are all plain ints, so two swapped arguments still compile; keep the
// order command, dialog, error, code, control. Fields not assigned here keep SettingRow's defaults
// until the caller changes them.
SettingRow Integer(int command, int dialog, int error, int code, int control, long long byDefault,
                   IntegerField limits) {
    SettingRow r;
    r.command = command;
    r.dialog = dialog;
    r.errorString = error;
    r.code = code;
    r.field = F::kInteger;
    r.control = control;
    r.defaultValue = byDefault;
    r.limits = limits;
    return r;
}

// The control is the button for the first keyword, and defaultButton counts from 0 in the same
// order.
SettingRow Radio(int command, int dialog, int error, int code, int control,
                 std::span<const std::string_view> keywords, int defaultButton) {
    SettingRow r;
    r.command = command;
    r.dialog = dialog;
    r.errorString = error;
    r.code = code;
    r.field = F::kRadio;
    r.control = control;
    r.keywords = keywords;
    r.defaultButton = defaultButton;
    return r;
}

// Takes no default value, so the row keeps whatever SettingRow starts with.
SettingRow Check(int command, int dialog, int error, int code, int control) {
    SettingRow r;
    r.command = command;
    r.dialog = dialog;
    r.errorString = error;
    r.code = code;
    r.field = F::kCheck;
    r.control = control;
    return r;
}

// push_back stores a copy, so each adjustment to a row has to come before its push_back; a later
// change would touch only the local variable.
std::vector<SettingRow> MakeRows() {
    std::vector<SettingRow> rows;
    // The limits hold two ranges: 0 to 90 lies inside 0 to 255, the span of the byte, and the
    // default of 5 fits both.
    SettingRow angle =
        Integer(cmd::kMaskAngle, dlg::kMinimumMaskAngle, str::kCouldNotGetSetMaskAngle,
                vorrin::kMaskAngle, ctl::kMaskAngleEdit, 5, {0, 90, 0, 255});  // an unsigned byte
    // The mask angle, reacquisition delay and height display rows replace both query and set; the
    // other rows leave both at their defaults.
    angle.query = Q::kMaintenance;
    angle.set = S::kPlainFromQueryFirmware;
    rows.push_back(angle);

    SettingRow aux =
        Radio(cmd::kAuxiliaryPortOutput, dlg::kAuxiliaryOutput, str::kCouldNotGetSetAuxOutput,
              vorrin::kAuxiliaryOutput, ctl::kAuxOutputNone, kAuxOutputs, 0);
    aux.ignoreCase = true;
    aux.readsStatusAgain = true;
    rows.push_back(aux);

    SettingRow data = Radio(cmd::kDataPortOutput, dlg::kDataOutput, str::kCouldNotGetSetDataOutput,
                            vorrin::kDataPortOutputMode, ctl::kDataOutputNmea, kDataOutputs, 0);
    data.ignoreCase = true;
    rows.push_back(data);

    SettingRow format = Radio(cmd::kDisplayPositionFormat, dlg::kDisplayPositionFormat,
                              str::kCouldNotGetSetPositionFormat, vorrin::kDisplayPositionFormat,
                              ctl::kPositionFormatDms, kPositionFormatReply, 0);
    // Needed because the keyword list passed above has only "DMS" and so has no word for the
    // second button.
    format.words = kPositionFormats;
    format.fallback = 1;
    rows.push_back(format);

    rows.push_back(Radio(cmd::kExternalRtcmSourceMode, dlg::kExternalRtcmMode,
                         str::kCouldNotGetSetExternalRtcmMode, vorrin::kExternalRtcmMode,
                         ctl::kExternalModeOff, kExternalModes, 0));

    // Here 0 fits the 16-bit range but lies outside the narrower 1 to 32.
    rows.push_back(Integer(cmd::kExternalRtcmSourceTimeout, dlg::kExternalRtcmTimeout,
                           str::kCouldNotGetSetExternalRtcmTimeout, vorrin::kExternalRtcmTimeout,
                           ctl::kExternalTimeoutEdit, 15,
                           {1, 32, 0, 65535}));  // an unsigned 16-bit number

    // Default button 1 is "SHORT", not the first choice "NONE".
    SettingRow delay = Radio(cmd::kReacquisitionDelay, dlg::kReacquisitionDelay,
                             str::kCouldNotGetSetReacquisitionDelay, vorrin::kReacquisitionDelay,
                             ctl::kReacquisitionNone, kDelays, 1);
    delay.ignoreCase = true;
    delay.query = Q::kMaintenance;
    delay.set = S::kPlainFromQueryFirmware;
    rows.push_back(delay);

    rows.push_back(Check(cmd::kFanControl, dlg::kFanControl, str::kCouldNotGetSetFanControl,
                         vorrin::kFanControl, ctl::kFanEnabled));

    SettingRow height =
        Check(cmd::kHeightDisplay, dlg::kHeightDisplay, str::kCouldNotGetSetHeightDisplay,
              vorrin::kHeightDisplay, ctl::kHeightDisplayEnabled);
    height.query = Q::kMaintenance;
    height.set = S::kPlainFromQueryFirmware;
    rows.push_back(height);
    return rows;
}

}  // namespace

// The rows are built once, on the first call, and the static vector is never changed afterwards,
// so the returned span stays valid for later callers.
std::span<const SettingRow> SettingRows() {
    static const std::vector<SettingRow> rows = MakeRows();
    return rows;
}

}  // namespace vadoreru
