/*
 * Maps command numbers and route names to the functions that carry them out, and decides whether a
 * view may use them. One constant table holds a row per command, and the lookups hand out pointers
 * into it. A menu state and a run both start from such a row and both ask ViewHandles, so the two
 * agree on which commands a macro view takes. A receiver view's state also depends on the feature
 * gate and the receiver document, while running a route looks at neither.
 */
#include "dialogs/dialog_routes.h"

#include <array>
#include <optional>

#include "commands/group_messages.h"
#include "dialogs/channels.h"
#include "dialogs/common/ports.h"
#include "dialogs/firmware/firmware_dialogs.h"
#include "dialogs/hp/hp_controls.h"
#include "dialogs/macros/macro_player.h"
#include "dialogs/rec_base_view.h"
#include "dialogs/setting_dialog.h"
#include "dialogs/tools/tool_routes.h"
#include "dialogs/vbs_sites.h"
#include "dialogs/vorrin/catalogue.h"
#include "dialogs/vorrin/vas.h"
#include "dialogs/vorrin/vbs_tables.h"
#include "dialogs/zemba/zemba_outputs.h"
#include "resources/command_ids.h"
#include "resources/dialog_ids.h"

namespace vadoreru {

namespace {

// The mode commands post their group from the view itself; they have no dialog.
std::string_view ModeText(CVrnRecBaseView& view, int command) {
    // Each result is a view of a string literal, so it stays valid after the call. The leading "="
    // is part of the text handed to SetReceiverMode.
    switch (command) {
        case cmd::kModeVbs:
            return "=VBS";
        case cmd::kModeVrc:
            return "=VRC";
        case cmd::kModeRtcm:
            return "=RTCM";
        case cmd::kModeRaw:
            return "=RAW";
        case cmd::kModeProm:
            return "=PROM";
        case cmd::kModeHp:
            return "=HP";
        // The "mode-off" route has no case of its own and ends here, as would any command without
        // a case above. Only this branch depends on the family: a Zemba gets "=BOTH", every other
        // family "=OFF".
        default:
            return view.FamilyCode() == family::kZemba ? "=BOTH" : "=OFF";
    }
}

// Serves all the mode rows: the command number passed through from RunRoute is what tells them
// apart. The result is kOk as soon as SetReceiverMode returns, so it says nothing about whether
// the receiver accepted the mode.
int RunMode(CVrnRecBaseView& view, int command) {
    view.SetReceiverMode(ModeText(view, command));
    return modal_result::kOk;
}

using enum RouteScope;

// A row gives the command, its route name, the dialog resource (0 for the mode commands, which
// open none), the views that offer it, the function to run and, optionally, a function that
// records it in a macro. Commands and names must each be unique, because the lookups stop at the
// first match. Dialog resources need not be: the port rows share one, and "rtcm-port" even shares
// its function with "command-port". A kReceiverView row with a recorder, such as "reset-receiver",
// is still open to a macro view.
constexpr std::array kRoutes{
    DialogRoute{cmd::kModeVbs, "mode-vbs", 0, kBothViews, RunMode},
    DialogRoute{cmd::kModeVrc, "mode-vrc", 0, kBothViews, RunMode},
    DialogRoute{cmd::kModeRtcm, "mode-rtcm", 0, kBothViews, RunMode},
    DialogRoute{cmd::kModeRaw, "mode-raw", 0, kBothViews, RunMode},
    DialogRoute{cmd::kModeProm, "mode-prom", 0, kBothViews, RunMode},
    DialogRoute{cmd::kModeHp, "mode-hp", 0, kBothViews, RunMode},
    DialogRoute{cmd::kModeOff, "mode-off", 0, kBothViews, RunMode},
    DialogRoute{cmd::kMaskAngle, "mask-angle", dlg::kMinimumMaskAngle, kBothViews,
                RunSettingDialog},
    DialogRoute{cmd::kAutoscanControls, "autoscan", dlg::kAutoscan, kBothViews, RunAutoscan},
    DialogRoute{cmd::kAuxiliaryPortOutput, "aux-output", dlg::kAuxiliaryOutput, kBothViews,
                RunSettingDialog},
    DialogRoute{cmd::kDataPortOutput, "data-output", dlg::kDataOutput, kBothViews,
                RunSettingDialog},
    DialogRoute{cmd::kDisplayPositionFormat, "position-format", dlg::kDisplayPositionFormat,
                kBothViews, RunSettingDialog},
    DialogRoute{cmd::kExternalRtcmSourceMode, "external-rtcm-mode", dlg::kExternalRtcmMode,
                kBothViews, RunSettingDialog},
    DialogRoute{cmd::kExternalRtcmSourceTimeout, "external-rtcm-timeout", dlg::kExternalRtcmTimeout,
                kBothViews, RunSettingDialog},
    DialogRoute{cmd::kReacquisitionDelay, "reacquisition-delay", dlg::kReacquisitionDelay,
                kBothViews, RunSettingDialog},
    DialogRoute{cmd::kRtcmTermination, "rtcm-termination", dlg::kRtcmTermination, kBothViews,
                RunRtcmTermination},
    DialogRoute{cmd::kGpsFixRate, "fix-rate", dlg::kFixRate, kBothViews, RunFixRate},
    DialogRoute{cmd::kFanControl, "fan-control", dlg::kFanControl, kBothViews, RunSettingDialog},
    DialogRoute{cmd::kFanSetpoints, "fan-setpoints", dlg::kFanSetPoints, kBothViews,
                RunFanSetPoints},
    DialogRoute{cmd::kHeightDisplay, "height-display", dlg::kHeightDisplay, kBothViews,
                RunSettingDialog},
    DialogRoute{cmd::kGpsType, "gps-type", dlg::kGpsType, kBothViews, RunGpsType},
    DialogRoute{cmd::kGpsInterfaceLines, "gps-interface-lines", dlg::kGpsInterfaceLines, kBothViews,
                RunGpsInterfaceLines},
    DialogRoute{cmd::kCanbusMode, "canbus-mode", dlg::kCanbusMode, kBothViews, RunCanbusMode},
    DialogRoute{cmd::kRtcmType3Output, "rtcm-type3", dlg::kRtcmType3, kBothViews, RunRtcmType3},
    DialogRoute{cmd::kFactoryDefaults, "factory-defaults", dlg::kFactoryDefaults, kBothViews,
                RunFactoryDefaults},
    DialogRoute{cmd::kResetReceiver, "reset-receiver", dlg::kResetReceiver, kReceiverView,
                RunResetReceiver, RecordResetReceiver},
    DialogRoute{cmd::kClearVbsTables, "clear-vbs-tables", dlg::kClearVbsTables, kReceiverView,
                RunClearVbsTables, RecordClearVbsTables},
    DialogRoute{cmd::kSelfTest, "self-test", dlg::kSelfTestResults, kReceiverView, RunSelfTest},
    DialogRoute{cmd::kAntennaTrackingVoltage, "antenna-voltage", dlg::kAntennaTrackingVoltage,
                kReceiverView, RunAntennaVoltage},
    DialogRoute{cmd::kTemperature, "temperature", dlg::kTemperature, kReceiverView, RunTemperature},
    DialogRoute{cmd::kReceiverConfiguration, "configuration", dlg::kConfigurationReport,
                kReceiverView, RunConfigurationReport},
    DialogRoute{cmd::kProgramMode, "program-mode", dlg::kProgramMode, kReceiverView,
                RunProgramMode},
    // Channel selection and the satellite services.
    DialogRoute{cmd::kChannelByFrequency, "channel-frequency", dlg::kFrequencyAndSymbolRate,
                kBothViews, RunFrequencyAndSymbolRate},
    DialogRoute{cmd::kChannelByServiceName, "channel-service", dlg::kServiceSelection, kBothViews,
                RunServiceSelection},
    DialogRoute{cmd::kEditServicesTable, "services-table", dlg::kServicesTable, kBothViews,
                RunServicesTable},
    DialogRoute{cmd::kEditInmarsatServiceTable, "service-id-table", dlg::kServiceIdTable,
                kBothViews, RunServiceIdTable},
    // The receiver's own ports.
    DialogRoute{cmd::kCommandPort, "command-port", dlg::kPortConfiguration, kReceiverView,
                RunCommandPort},
    DialogRoute{cmd::kDataPort, "data-port", dlg::kPortConfiguration, kBothViews, RunDataPort},
    DialogRoute{cmd::kAuxiliaryPort, "aux-port", dlg::kPortConfiguration, kBothViews,
                RunAuxiliaryPort},
    DialogRoute{cmd::kInternalGpsPort, "internal-gps-port", dlg::kPortConfiguration, kBothViews,
                RunInternalGpsPort},
    DialogRoute{cmd::kRtcmOutputPort, "rtcm-port", dlg::kPortConfiguration, kReceiverView,
                RunCommandPort},
    DialogRoute{cmd::kNmeaInputPort, "nmea-port", dlg::kPortConfiguration, kReceiverView,
                RunDataPort},
    DialogRoute{cmd::kDiagnosticOutputPort, "diagnostic-port", dlg::kPortConfiguration,
                kReceiverView, RunAuxiliaryPort},
    DialogRoute{cmd::kPortSwap, "port-swap", dlg::kPortSwap, kReceiverView, RunPortSwap},
    // Value-added services.
    DialogRoute{cmd::kVasBuffering, "vas-buffering", dlg::kVasBuffering, kBothViews,
                RunVasBuffering},
    DialogRoute{cmd::kVasDataRate, "vas-rate", dlg::kVasDataRate, kBothViews, RunVasDataRate},
    DialogRoute{cmd::kVasTimeout, "vas-timeout", dlg::kVasTimeout, kBothViews, RunVasTimeout},
    DialogRoute{cmd::kVasClearBuffer, "vas-clear", dlg::kVasClear, kBothViews, RunVasClear},
    DialogRoute{cmd::kVasDataMask, "vas-data-mask", dlg::kVasDataMask, kBothViews, RunVasDataMask},
    DialogRoute{cmd::kVasStatus, "vas-status", dlg::kVasStatus, kReceiverView, RunVasStatus},
    DialogRoute{cmd::kEditVasDataTypes, "vas-type-names", dlg::kVasDataTypeNames, kReceiverView,
                RunVasTypeNames},
    // VBS/VRC settings, their status monitor and the site output tables.
    DialogRoute{cmd::kVbsParameters, "vbs-parameters", dlg::kVbsParameters, kBothViews,
                RunVbsParameters},
    DialogRoute{cmd::kManualVbsPosition, "manual-position", dlg::kManualVbsPosition, kBothViews,
                RunManualVbsPosition},
    DialogRoute{cmd::kVrcCellSelection, "vrc-cell", dlg::kVrcCellSelection, kBothViews,
                RunVrcCellSelection},
    DialogRoute{cmd::kVbsStatusFlags, "vbs-status", dlg::kVbsStatus, kReceiverView, RunVbsStatus},
    DialogRoute{cmd::kRemoteSitesOutput, "remote-sites", dlg::kRemoteSitesOutput, kBothViews,
                RunRemoteSitesOutput},
    DialogRoute{cmd::kGlonassSitesManual, "glonass-sites-manual", dlg::kRemoteSitesOutput,
                kBothViews, RunGlonassSitesManual},
    DialogRoute{cmd::kEditVrcTable, "vrc-table", dlg::kVrcCellTable, kBothViews, RunVrcCellTable},
    DialogRoute{cmd::kGlonassSitesOutputTable, "glonass-sites", dlg::kGlonassSites, kBothViews,
                RunGlonassSitesTable},
    DialogRoute{cmd::kAutomaticChannelSelection, "channel-automatic", 0, kReceiverView,
                RunAutomaticChannel},
    DialogRoute{cmd::kRemoteSitesAuto, "remote-sites-auto", 0, kBothViews, RunRemoteSitesAuto},
    DialogRoute{cmd::kGlonassSitesAuto, "glonass-sites-auto", 0, kBothViews, RunGlonassSitesAuto},
    // VBS table transfer: a macro view records the send as one code-1000 command.
    DialogRoute{cmd::kSendReceiveVbsTables, "vbs-tables", dlg::kSendReceiveVbsTables, kBothViews,
                RunVbsTables},
    // Firmware: the download and the software version switch.
    DialogRoute{cmd::kDownloadNewSoftware, "download-software", dlg::kSoftwareDownload,
                kReceiverView, RunDownloadNewSoftware},
    DialogRoute{cmd::kSwitchSoftwareVersion, "switch-software", dlg::kSoftwareVersionSwitch,
                kReceiverView, RunSwitchSoftwareVersion},
    // HP GPS controls and the Zemba output configuration.
    DialogRoute{cmd::kHpGpsReceiver, "hp-receiver", dlg::kHpReceiver, kBothViews, RunHpReceiver},
    DialogRoute{cmd::kHpGpsDataRate, "hp-bit-rate", dlg::kHpBitRate, kBothViews, RunHpBitRate},
    DialogRoute{cmd::kHpFixRate, "hp-fix-rate", dlg::kHpFixRate, kBothViews, RunHpFixRate},
    DialogRoute{cmd::kHpOutputMessages, "hp-outputs", dlg::kHpOutputFormats, kBothViews,
                RunHpOutputs},
    DialogRoute{cmd::kHpVersion, "hp-version", dlg::kHpVersion, kReceiverView, RunHpVersion},
    DialogRoute{cmd::kZembaOutputConfiguration, "zemba-outputs", dlg::kZembaOutputConfiguration,
                kReceiverView, RunZembaOutputConfiguration},
    // The technician's tools.
    DialogRoute{cmd::kRunTerminal, "terminal", dlg::kCommandTerminal, kReceiverView, RunTerminal},
    DialogRoute{cmd::kInternalLogView, "internal-log", dlg::kInternalLog, kReceiverView,
                RunInternalLogView},
    DialogRoute{cmd::kInternalLogClear, "internal-log-clear", 0, kReceiverView,
                RunInternalLogClear},
    DialogRoute{cmd::kInternalLogInitialise, "internal-log-init", 0, kReceiverView,
                RunInternalLogInitialise},
    DialogRoute{cmd::kToolkitLogging, "logging", dlg::kAttributeLogging, kReceiverView,
                RunToolkitLogging},
    // Macros
    DialogRoute{cmd::kPlayMacro, "play-macro", dlg::kSelectMacroFile, kReceiverView, RunPlayMacro},
    // Firmware: the Tools menu's downloads into a receiver nobody identified.
    DialogRoute{cmd::kZembaSoftwareDownload, "download-zemba", dlg::kSoftwareDownload,
                kReceiverView, RunForcedSoftwareDownload},
    DialogRoute{cmd::kOstrelSoftwareDownload, "download-ostrel", dlg::kSoftwareDownload,
                kReceiverView, RunForcedSoftwareDownload},
};

}  // namespace

// The table is constant and has static storage, so the span and the rows it shows can be kept for
// as long as the program runs. The rows come in the order they are written above.
std::span<const DialogRoute> DialogRoutes() {
    return kRoutes;
}

// Searches from the top and returns a pointer to the row in the table itself, which the caller
// doesn't own. An unknown command gives null, so the result must be tested before use.
const DialogRoute* FindDialogRoute(int command) {
    for (const DialogRoute& route : kRoutes) {
        if (route.command == command) return &route;
    }
    return nullptr;
}

// The name must match in full and in case: "mask-angle" finds its row, while "Mask-Angle" or
// "mask" gives null. The pointer has the same lifetime as the one found by command number.
const DialogRoute* FindDialogRoute(std::string_view name) {
    for (const DialogRoute& route : kRoutes) {
        if (route.name == name) return &route;
    }
    return nullptr;
}

// A receiver view passes for every route, whatever its scope. A macro view needs either the
// kBothViews scope or a recorder: "mask-angle" passes by its scope, "clear-vbs-tables" by its
// recorder, and "self-test" has neither and is refused.
bool ViewHandles(CVrnRecBaseView& view, const DialogRoute& route) {
    if (!view.IsMacroView()) return true;
    return route.scope == RouteScope::kBothViews || route.recordInMacro != nullptr;
}

GateAnswer RouteState(CVrnRecBaseView& view, const DialogRoute& route) {
    GateAnswer answer;
    // Disabled is the starting answer, so the early returns for a route the view doesn't handle
    // and for a missing document need no further setting.
    answer.enabled = false;
    if (!ViewHandles(view, route)) return answer;
    // This comes before the document is fetched: a macro view enables every route it handles
    // without asking the feature gate, so recording doesn't depend on what a connected receiver
    // supports.
    if (view.IsMacroView()) {
        answer.enabled = true;
        return answer;
    }
    const CVrnRecDoc* doc = view.GetRecDoc();
    // The gate takes the document by reference, so a receiver view without one must stop here,
    // with the command disabled.
    if (doc == nullptr) return answer;
    // From here the gate's answer replaces the prepared one entirely. It is asked by command
    // number, so two routes that share a dialog can still get different answers.
    return QueryFeatureGate(route.command, *doc);
}

// An empty result means that nothing was run, because the command is unknown or the view doesn't
// handle it. Otherwise the value is whatever the route's function returned. The feature gate isn't
// consulted here, so a caller that wants its answer has to ask RouteState first.
std::optional<int> RunRoute(CVrnRecBaseView& view, int command) {
    const DialogRoute* route = FindDialogRoute(command);
    // The null test must stay first, since ViewHandles takes the row by reference.
    if (route == nullptr || !ViewHandles(view, *route)) return std::nullopt;
    // In a macro view a recorder takes precedence over the run function: "reset-receiver" calls
    // RecordResetReceiver there and RunResetReceiver in a receiver view. A kBothViews row without
    // a recorder falls through to the line below, so its run function has to cope with both kinds
    // of view.
    if (view.IsMacroView() && route->recordInMacro) return route->recordInMacro(view, command);
    return route->run(view, command);
}

}  // namespace vadoreru
