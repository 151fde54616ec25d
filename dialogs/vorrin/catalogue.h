#pragma once

namespace vadoreru {

class CVrnRecBaseView;

// The handlers of the Vorrin's receiver dialogs that are not rows of the setting table. Each
// opens its dialog in the view (live or recording, as the view is) and returns the dialog's
// result; the receiver-view handlers carry out their after-steps too.

// Settings with more than one field or command.
int RunAutoscan(CVrnRecBaseView& view, int command);
int RunRtcmTermination(CVrnRecBaseView& view, int command);
int RunFixRate(CVrnRecBaseView& view, int command);
int RunFanSetPoints(CVrnRecBaseView& view, int command);
int RunGpsType(CVrnRecBaseView& view, int command);
int RunGpsInterfaceLines(CVrnRecBaseView& view, int command);
int RunCanbusMode(CVrnRecBaseView& view, int command);
int RunRtcmType3(CVrnRecBaseView& view, int command);

// Monitors, reports and actions.
int RunAntennaVoltage(CVrnRecBaseView& view, int command);
int RunTemperature(CVrnRecBaseView& view, int command);
int RunConfigurationReport(CVrnRecBaseView& view, int command);
int RunSelfTest(CVrnRecBaseView& view, int command);
int RunFactoryDefaults(CVrnRecBaseView& view, int command);
int RunResetReceiver(CVrnRecBaseView& view, int command);
int RunClearVbsTables(CVrnRecBaseView& view, int command);
int RunProgramMode(CVrnRecBaseView& view, int command);
// What a macro view records for Reset Receiver and Clear VBS Tables, without a dialog.
int RecordResetReceiver(CVrnRecBaseView& view, int command);
int RecordClearVbsTables(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
