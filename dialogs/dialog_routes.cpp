#include "dialogs/dialog_routes.h"

#include <array>
#include <optional>

#include "commands/group_messages.h"
#include "dialogs/rec_base_view.h"
#include "dialogs/setting_dialog.h"
#include "dialogs/vorrin/catalogue.h"
#include "resources/command_ids.h"

namespace vadoreru {

namespace {

// The mode commands post their group from the view itself; they have no dialog.
std::string_view ModeText(CVrnRecBaseView& view, int command) {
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
        default:
            return view.FamilyCode() == family::kZemba ? "=BOTH" : "=OFF";
    }
}

int RunMode(CVrnRecBaseView& view, int command) {
    view.SetReceiverMode(ModeText(view, command));
    return modal_result::kOk;
}

using enum RouteScope;

constexpr std::array kRoutes{
    DialogRoute{cmd::kModeVbs, "mode-vbs", kBothViews, RunMode},
    DialogRoute{cmd::kModeVrc, "mode-vrc", kBothViews, RunMode},
    DialogRoute{cmd::kModeRtcm, "mode-rtcm", kBothViews, RunMode},
    DialogRoute{cmd::kModeRaw, "mode-raw", kBothViews, RunMode},
    DialogRoute{cmd::kModeProm, "mode-prom", kBothViews, RunMode},
    DialogRoute{cmd::kModeHp, "mode-hp", kBothViews, RunMode},
    DialogRoute{cmd::kModeOff, "mode-off", kBothViews, RunMode},
    DialogRoute{cmd::kMaskAngle, "mask-angle", kBothViews, RunSettingDialog},
    DialogRoute{cmd::kAutoscanControls, "autoscan", kBothViews, RunAutoscan},
    DialogRoute{cmd::kAuxiliaryPortOutput, "aux-output", kBothViews, RunSettingDialog},
    DialogRoute{cmd::kDataPortOutput, "data-output", kBothViews, RunSettingDialog},
    DialogRoute{cmd::kDisplayPositionFormat, "position-format", kBothViews, RunSettingDialog},
    DialogRoute{cmd::kExternalRtcmSourceMode, "external-rtcm-mode", kBothViews, RunSettingDialog},
    DialogRoute{cmd::kExternalRtcmSourceTimeout, "external-rtcm-timeout", kBothViews,
                RunSettingDialog},
    DialogRoute{cmd::kReacquisitionDelay, "reacquisition-delay", kBothViews, RunSettingDialog},
    DialogRoute{cmd::kRtcmTermination, "rtcm-termination", kBothViews, RunRtcmTermination},
    DialogRoute{cmd::kGpsFixRate, "fix-rate", kBothViews, RunFixRate},
    DialogRoute{cmd::kFanControl, "fan-control", kBothViews, RunSettingDialog},
    DialogRoute{cmd::kFanSetpoints, "fan-setpoints", kBothViews, RunFanSetPoints},
    DialogRoute{cmd::kHeightDisplay, "height-display", kBothViews, RunSettingDialog},
    DialogRoute{cmd::kGpsType, "gps-type", kBothViews, RunGpsType},
    DialogRoute{cmd::kGpsInterfaceLines, "gps-interface-lines", kBothViews, RunGpsInterfaceLines},
    DialogRoute{cmd::kCanbusMode, "canbus-mode", kBothViews, RunCanbusMode},
    DialogRoute{cmd::kRtcmType3Output, "rtcm-type3", kBothViews, RunRtcmType3},
    DialogRoute{cmd::kFactoryDefaults, "factory-defaults", kBothViews, RunFactoryDefaults},
    DialogRoute{cmd::kResetReceiver, "reset-receiver", kReceiverView, RunResetReceiver,
                RecordResetReceiver},
    DialogRoute{cmd::kClearVbsTables, "clear-vbs-tables", kReceiverView, RunClearVbsTables,
                RecordClearVbsTables},
    DialogRoute{cmd::kSelfTest, "self-test", kReceiverView, RunSelfTest},
    DialogRoute{cmd::kAntennaTrackingVoltage, "antenna-voltage", kReceiverView, RunAntennaVoltage},
    DialogRoute{cmd::kTemperature, "temperature", kReceiverView, RunTemperature},
    DialogRoute{cmd::kReceiverConfiguration, "configuration", kReceiverView,
                RunConfigurationReport},
    DialogRoute{cmd::kProgramMode, "program-mode", kReceiverView, RunProgramMode},
};

}  // namespace

std::span<const DialogRoute> DialogRoutes() {
    return kRoutes;
}

const DialogRoute* FindDialogRoute(int command) {
    for (const DialogRoute& route : kRoutes) {
        if (route.command == command) return &route;
    }
    return nullptr;
}

const DialogRoute* FindDialogRoute(std::string_view name) {
    for (const DialogRoute& route : kRoutes) {
        if (route.name == name) return &route;
    }
    return nullptr;
}

bool ViewHandles(CVrnRecBaseView& view, const DialogRoute& route) {
    if (!view.IsMacroView()) return true;
    return route.scope == RouteScope::kBothViews || route.recordInMacro != nullptr;
}

GateAnswer RouteState(CVrnRecBaseView& view, const DialogRoute& route) {
    GateAnswer answer;
    answer.enabled = false;
    if (!ViewHandles(view, route)) return answer;
    if (view.IsMacroView()) {
        answer.enabled = true;
        return answer;
    }
    const CVrnRecDoc* doc = view.GetRecDoc();
    if (doc == nullptr) return answer;
    return QueryFeatureGate(route.command, *doc);
}

std::optional<int> RunRoute(CVrnRecBaseView& view, int command) {
    const DialogRoute* route = FindDialogRoute(command);
    if (route == nullptr || !ViewHandles(view, *route)) return std::nullopt;
    if (view.IsMacroView() && route->recordInMacro) return route->recordInMacro(view, command);
    return route->run(view, command);
}

}  // namespace vadoreru
