#pragma once

namespace vadoreru {

class CVrnRecBaseView;

// The handlers of the receiver-port menu commands, by the port's role (the Ostrel's RTCM output,
// NMEA input and diagnostic output take the command, data and auxiliary roles). Each opens the port
// dialog for the port the command names on the connected family (a family without that port does
// nothing) and returns the dialog's result; a macro view records the Vorrin's data, auxiliary and
// internal GPS ports.
int RunCommandPort(CVrnRecBaseView& view, int command);
int RunDataPort(CVrnRecBaseView& view, int command);
int RunAuxiliaryPort(CVrnRecBaseView& view, int command);
int RunInternalGpsPort(CVrnRecBaseView& view, int command);
// The Vorrin's command and auxiliary port swap, with the receiver view's steps after it.
int RunPortSwap(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
