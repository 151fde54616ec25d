/*
 * Offers the choice between the receiver's modules and sends it as one command. OnInitDialog
 * enables and presets the controls from the document's model text and the firmware, and Payload
 * later reads those same controls back. OnOK puts the payload and the confirmation into a
 * single-command group, posts it to the owner window and ends the dialog without waiting for a
 * reply.
 */
#include "dialogs/vorrin/program_mode.h"

#include <new>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/field_exchange.h"
#include "dialogs/vorrin/catalogue.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr std::string_view kModuleChoiceFrom = "02.05.02";  // "=GPS" / "=FM" instead of "=ON"
constexpr std::string_view kIgnoreBreakFrom = "02.05.07";   // " NB"
constexpr int kGpsButton = 0;
constexpr int kFmButton = 1;
// The answer to the receiver's confirmation prompt, sent with the command.
constexpr std::string_view kConfirmation = "\rY";

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

CVrnPMDlg::CVrnPMDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kProgramMode) {}

bool CVrnPMDlg::OnInitDialog() {
    const CVrnRecDoc* doc = OwnerView().GetRecDoc();
    const std::string model = doc != nullptr ? doc->modelText : std::string();
    // These are plain substring matches: a text with both "12" and "FM" enables both buttons.
    // Without a document the text is empty and both are disabled.
    const bool gps = Contains(model, "8") || Contains(model, "12");
    const bool fm = Contains(model, "FM");
    DialogModel& c = Controls();
    c.Enable(ctl::kProgramModeGps, gps);
    c.Enable(ctl::kProgramModeFm, fm);
    c.Enable(ctl::kProgramModeIgnoreBreak, FirmwareAtLeast(kIgnoreBreakFrom));
    // FM is preselected when it is the sole module found; with both or neither, the choice falls
    // on GPS.
    const int chosen = fm && !gps ? kFmButton : kGpsButton;
    c.SetRadioIndex(ctl::kProgramModeGps, chosen);
    c.Enable(kIdOk, true);
    FocusRadio(*this, ctl::kProgramModeGps, chosen);
    return true;
}

std::string CVrnPMDlg::Payload() {
    // Older firmware gets "=ON" whatever the radio buttons say. With firmware 02.05.07, FM chosen
    // and the box ticked, the result is "=FM NB".
    if (!FirmwareAtLeast(kModuleChoiceFrom)) return "=ON";
    const DialogModel& c = Controls();
    std::string payload = c.GetRadioIndex(ctl::kProgramModeGps) == kFmButton ? "=FM" : "=GPS";
    if (FirmwareAtLeast(kIgnoreBreakFrom) && c.GetCheck(ctl::kProgramModeIgnoreBreak)) {
        payload += " NB";
    }
    return payload;
}

void CVrnPMDlg::OnOK() {
    // The allocations happen inside the try block, so running out of memory reports a failure and
    // returns before the dialog can end with kOk.
    try {
        auto group = std::make_unique<CVrnCmdArray>(OwnerView().ViewWindow());
        group->tag = group_tag::kProgramMode;
        group->Add(Command(vorrin::kProgramMode, Payload() + std::string(kConfirmation)));
        // The answer is the view's: it closes the receiver's document when it comes.
        Loop().Post(Owner(), msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    } catch (const std::bad_alloc&) {
        return FailWith(str::kMemoryLow);
    }
    EndDialog(modal_result::kOk);
}

int RunProgramMode(CVrnRecBaseView& view, int /*command*/) {
    CVrnPMDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
