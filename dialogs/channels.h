#pragma once

namespace vadoreru {

class CVrnRecBaseView;

// The channel selection handlers (every family) and the Vorrin's service table editors. Each opens
// its dialog in the view, live or recording as the view is, and returns the dialog's result.
int RunFrequencyAndSymbolRate(CVrnRecBaseView& view, int command);
int RunServiceSelection(CVrnRecBaseView& view, int command);
// A receiver that chooses its channel itself (no dialog; the receiver view only).
int RunAutomaticChannel(CVrnRecBaseView& view, int command);
// The Vorrin's own service tables.
int RunServicesTable(CVrnRecBaseView& view, int command);
int RunServiceIdTable(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
