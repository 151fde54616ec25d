#pragma once

namespace vadoreru {

class CVrnRecBaseView;

// The Zemba output configuration: which streams the COMMAND and DATA ports carry. The receiver
// view only; it stays open across several applies.
int RunZembaOutputConfiguration(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
