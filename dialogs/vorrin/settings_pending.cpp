// Handlers whose dialogs are still being written: each ends at once with Cancel.
#include "dialogs/vorrin/catalogue.h"
#include "platform/core/modal.h"

namespace vadoreru {

int RunAutoscan(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunRtcmTermination(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunFixRate(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunFanSetPoints(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunGpsType(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunGpsInterfaceLines(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunCanbusMode(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunRtcmType3(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

}  // namespace vadoreru
