// The receiver-port menu commands. Three roles serve every family's "Port Settings" menu: the
// command role (the Vorrin's and Zemba's command port, the Ostrel's RTCM output), the data role
// (data port, NMEA input) and the auxiliary role (the Vorrin's auxiliary port, the Ostrel's
// diagnostic output).
#include "dialogs/common/ports.h"

#include "commands/codes.h"
#include "dialogs/common/port_config_dialog.h"

namespace vadoreru {

namespace {

using Arguments = CVrnPortConfigDlg::Arguments;

// From this firmware a Vorrin port offers the full rate list.
constexpr std::string_view kFullRateFirmware = "01.01.33";

bool NewVorrinFirmware(CVrnRecBaseView& view) {
    const CVrnRecDoc* doc = view.GetRecDoc();
    if (doc == nullptr) return false;
    return std::string_view(doc->firmwareVersion).substr(0, 8) >= kFullRateFirmware;
}

bool PortsSwapped(CVrnRecBaseView& view) {
    const CVrnRecDoc* doc = view.GetRecDoc();
    return doc != nullptr && doc->status.portSwapOn;
}

bool IsOstrel(int family) {
    return family == family::kOstrelMkIV || family == family::kOstrelMkV;
}

int RunPortDialog(CVrnRecBaseView& view, Arguments arguments) {
    CVrnPortConfigDlg dialog(view, std::move(arguments));
    return view.RunDialog(dialog);
}

// A macro records the Vorrin's form of the port with every rate offered.
int RecordVorrinPort(CVrnRecBaseView& view, std::string name, int code) {
    return RunPortDialog(view, Arguments{std::move(name), true, false, code, false});
}

}  // namespace

int RunCommandPort(CVrnRecBaseView& view, int /*command*/) {
    const int family = view.FamilyCode();
    if (IsOstrel(family)) {
        return RunPortDialog(view,
                             Arguments{"RTCM Output", true, false, ostrel::kPortSettings, false});
    }
    if (family == family::kVorrin) {
        view.SetPollPhase(0);
        return RunPortDialog(view,
                             Arguments{"Command Port", NewVorrinFirmware(view), PortsSwapped(view),
                                       vorrin::kCommandPortSettings, true});
    }
    if (family == family::kZemba) {
        view.SetPollPhase(0);
        return RunPortDialog(view, Arguments{"Command Port", true, false, zemba::kPortSpeed, true});
    }
    return modal_result::kCancel;
}

int RunDataPort(CVrnRecBaseView& view, int /*command*/) {
    if (view.IsMacroView()) return RecordVorrinPort(view, "Data Port", vorrin::kDataPortRate);
    const int family = view.FamilyCode();
    if (IsOstrel(family)) {
        return RunPortDialog(view,
                             Arguments{"NMEA Input", true, false, ostrel::kPortSettings, false});
    }
    if (family == family::kVorrin) {
        return RunPortDialog(view, Arguments{"Data Port", NewVorrinFirmware(view), false,
                                             vorrin::kDataPortRate, false});
    }
    if (family == family::kZemba) {
        return RunPortDialog(view, Arguments{"Data Port", true, false, zemba::kPortSpeed, false});
    }
    return modal_result::kCancel;
}

int RunAuxiliaryPort(CVrnRecBaseView& view, int /*command*/) {
    if (view.IsMacroView()) {
        return RecordVorrinPort(view, "Auxiliary Port", vorrin::kAuxiliaryPortRate);
    }
    const int family = view.FamilyCode();
    if (IsOstrel(family)) {
        return RunPortDialog(
            view, Arguments{"Diagnostic Output", true, false, ostrel::kPortSettings, false});
    }
    if (family == family::kVorrin) {
        return RunPortDialog(
            view, Arguments{"Auxiliary Port", NewVorrinFirmware(view), PortsSwapped(view),
                            vorrin::kAuxiliaryPortRate, false});
    }
    return modal_result::kCancel;
}

int RunInternalGpsPort(CVrnRecBaseView& view, int /*command*/) {
    if (view.IsMacroView()) {
        return RecordVorrinPort(view, "Internal GPS Port", vorrin::kInternalGpsRate);
    }
    return RunPortDialog(
        view, Arguments{"Internal GPS Port", true, false, vorrin::kInternalGpsRate, false});
}

}  // namespace vadoreru
