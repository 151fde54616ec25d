#pragma once

namespace vadoreru {

class CVrnRecBaseView;

// The handlers of the HP GPS controls: the GPS receiver a Vorrin in HP mode drives. Each opens
// its dialog in the view (live or recording, as the view is) and returns the dialog's result;
// every change is followed by HPRESETGPS, which sends the settings on to the GPS receiver.
int RunHpReceiver(CVrnRecBaseView& view, int command);
int RunHpBitRate(CVrnRecBaseView& view, int command);
int RunHpFixRate(CVrnRecBaseView& view, int command);
int RunHpOutputs(CVrnRecBaseView& view, int command);
// The HP receiver's version: the receiver view only.
int RunHpVersion(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
