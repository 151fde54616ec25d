#pragma once

namespace vadoreru {

class CVrnRecBaseView;

// The value-added services of the Vorrin's VAS models: buffering on or off, the expected data
// rate, the time-out, clearing the buffer (both views) and the buffered amount (receiver view).
int RunVasBuffering(CVrnRecBaseView& view, int command);
int RunVasDataRate(CVrnRecBaseView& view, int command);
int RunVasTimeout(CVrnRecBaseView& view, int command);
int RunVasClear(CVrnRecBaseView& view, int command);
int RunVasStatus(CVrnRecBaseView& view, int command);
// Which data types the receiver logs (both views).
int RunVasDataMask(CVrnRecBaseView& view, int command);
// The toolkit's own names of the data types, kept in the settings store (receiver view).
int RunVasTypeNames(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
