// Handlers whose dialogs are still being written: each ends at once with Cancel.
#include "dialogs/vorrin/catalogue.h"
#include "platform/core/modal.h"

namespace vadoreru {

int RunAntennaVoltage(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunTemperature(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunConfigurationReport(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunSelfTest(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunFactoryDefaults(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunResetReceiver(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunClearVbsTables(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RunProgramMode(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RecordResetReceiver(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

int RecordClearVbsTables(CVrnRecBaseView& /*view*/, int /*command*/) {
    return modal_result::kCancel;
}

}  // namespace vadoreru
