#pragma once

namespace vadoreru {

class CVrnRecBaseView;

// The menu handlers of the technician's tools (the route table names them): the command
// terminal, the receiver's internal log and attribute logging.
int RunTerminal(CVrnRecBaseView& view, int command);
int RunInternalLogView(CVrnRecBaseView& view, int command);
int RunInternalLogClear(CVrnRecBaseView& view, int command);
int RunInternalLogInitialise(CVrnRecBaseView& view, int command);
int RunToolkitLogging(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
