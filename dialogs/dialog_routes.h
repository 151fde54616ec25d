#pragma once

#include <span>
#include <string_view>

#include "engine/feature_gates.h"

namespace vadoreru {

class CVrnRecBaseView;

// Which views handle a menu command.
enum class RouteScope {
    kBothViews,     // a receiver view (live) and a macro view (recording)
    kReceiverView,  // only a receiver view: monitors, reports, actions with after-steps
};

// One menu command of the receiver dialogs: its readable name for the command line, the views
// that handle it, and its handler, which opens the dialog (or posts the group) and returns the
// dialog's result. A macro view may record a fixed group instead (recordInMacro).
struct DialogRoute {
    int command = 0;
    std::string_view name;
    int dialog = 0;  // the template of the dialog it opens (0: none; a question may come first)
    RouteScope scope = RouteScope::kBothViews;
    int (*run)(CVrnRecBaseView& view, int command) = nullptr;
    int (*recordInMacro)(CVrnRecBaseView& view, int command) = nullptr;
};

// The whole table, in menu order, and lookups by command or name.
std::span<const DialogRoute> DialogRoutes();
const DialogRoute* FindDialogRoute(int command);
const DialogRoute* FindDialogRoute(std::string_view name);

// Whether the view handles the command at all, and whether it is enabled now: a receiver view asks
// the feature gates, a macro view takes every command it records.
bool ViewHandles(CVrnRecBaseView& view, const DialogRoute& route);
GateAnswer RouteState(CVrnRecBaseView& view, const DialogRoute& route);

// Runs the command in the view; nullopt when the view does not handle it.
std::optional<int> RunRoute(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
