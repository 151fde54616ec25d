#include "dialogs/vorrin/self_test.h"

#include <new>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/vorrin/catalogue.h"
#include "dialogs/vorrin/view_line_steps.h"
#include "engine/command_engine.h"
#include "engine/vorrin/maint_group.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Firmware above this runs the self-test without maintenance mode.
constexpr std::string_view kPlainSelfTestAbove = "02.05.04";
// The results come one by one while the tests run: a command may wait this long for them, and
// the status passes' usual time afterwards.
constexpr int kSelfTestResponseMs = 15000;
constexpr int kUsualResponseMs = 10000;

}  // namespace

std::vector<std::string> SelfTestLines(std::string_view reply) {
    std::vector<std::string> lines;
    for (std::size_t cr = reply.find('\r'); cr != std::string_view::npos; cr = reply.find('\r')) {
        lines.emplace_back(reply.substr(0, cr));
        reply.remove_prefix(cr + 1);
    }
    if (!reply.empty()) lines.emplace_back(reply.substr(0, reply.size() - 1));
    return lines;
}

CVrnSelfTestDlg::CVrnSelfTestDlg(CVrnRecBaseView& owner)
    : CVrnReceiver(owner, dlg::kSelfTestResults) {}

bool CVrnSelfTestDlg::OnInitDialog() {
    if (Recording()) return true;  // a macro cannot test a receiver: Done only
    SendBuilt(
        [&] {
            // A set without payload text: the engine treats its completed write as the one that
            // resets the receiver's port.
            auto test = Command(vorrin::kSelfTest, std::string_view());
            std::unique_ptr<CVrnCmdArray> group;
            if (FirmwareAbove(kPlainSelfTestAbove)) {
                group = NewGroup();
                testAt_ = 0;
            } else {
                group = BuildMaintGroup();
                group->RemoveAt(group->GetCount() - 1);
                testAt_ = group->GetCount();
            }
            group->Add(std::move(test));
            return group;
        },
        group_tag::kDialogSet, true);
    return true;
}

void CVrnSelfTestDlg::OnReply(int result, CVrnCmdArray& group) {
    if (IsFailure(result) || testAt_ >= group.GetCount()) {
        return FailWith(str::kCouldNotInitiateSelfTest);
    }
    DialogModel& c = Controls();
    // Cut from the reply's bytes: the results may run past the text view's 2048 characters.
    for (std::string& line : SelfTestLines(group.GetAt(testAt_).reply.View()))
        c.AddString(ctl::kSelfTestList, std::move(line));
    c.SetHorizontalExtent(ctl::kSelfTestList, kListExtentCharacters);
    // The receiver wants a power cycle now: what is known about it is read again.
    if (CVrnRecDoc* doc = OwnerView().GetRecDoc()) doc->ForgetIdentity();
    OwnerView().SetPollPhase(0);
    LockButtons(false);
}

int RunSelfTest(CVrnRecBaseView& view, int /*command*/) {
    CommandEngine* engine = view.GetEngine();
    CVrnRecDoc* doc = view.GetRecDoc();
    if (engine == nullptr || doc == nullptr) return modal_result::kCancel;
    const bool wasOpen = view.DialogOpen();
    view.SetDialogOpen(true);
    const int sure =
        ShowStringMessage(view.ViewLoop(), view.ViewWindow(), str::kConfirmSelfTest,
                          MessageBoxRequest::Icon::kQuestion, MessageBoxRequest::Buttons::kYesNo);
    if (sure != modal_result::kYes || view.GetEngine() == nullptr) {
        view.SetDialogOpen(wasOpen);
        return modal_result::kCancel;
    }
    view.GetEngine()->SetResponseTimeout(kSelfTestResponseMs);
    // The receiver answers the test at its factory line setting: the engine reopens the port with
    // it as soon as the test command has gone out.
    const LineSettings kept = doc->GetLineSettings();
    doc->SetLineSettings(FactoryLineSettings(kept.portName));
    CVrnSelfTestDlg dialog(view);
    const int result = view.RunDialog(dialog);
    // The receiver (and its document) may have gone while the dialog ran.
    if (view.GetEngine() != nullptr) {
        ShowStringMessage(view.ViewLoop(), view.ViewWindow(), str::kPowerfailReceiver,
                          MessageBoxRequest::Icon::kInformation, MessageBoxRequest::Buttons::kOk);
        // Back to the line the receiver speaks after its power cycle (each step asks for the
        // engine again: the message box ran a loop of its own).
        ReopenWithLineSettings(view, kept);
        if (CommandEngine* still = view.GetEngine()) still->SetResponseTimeout(kUsualResponseMs);
    }
    view.SetDialogOpen(wasOpen);
    return result;
}

}  // namespace vadoreru
