// The worked example of docs/ARCHITECTURE.md, "Adding a dialog": the Minimum Mask Angle dialog's
// logic written against the platform alone, with a stand-in for the receiver view that answers
// every group at once. The receiver dialog framework follows the same pattern.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/vrn_cmd_array.h"
#include "commands/wire_text.h"
#include "platform/core/dialog.h"
#include "platform/core/event_loop.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {
namespace {

// The logic class: reads the angle when it opens, validates and writes it on OK.
class MaskAngleDialog : public Dialog {
  public:
    // The lookup result is dereferenced at once, so a template must exist for this id.
    MaskAngleDialog(EventLoop& loop, WindowId ownerView)
        : Dialog(loop, *FindDialogTemplate(dlg::kMinimumMaskAngle), ownerView) {}

  protected:
    // Shows the initial 5 at once and sends a query; the receiver's value replaces it when OnReply
    // runs. Post locks the buttons until then, so OK cannot write a value before the current one
    // is known.
    bool OnInitDialog() override {
        Controls().SetText(ctl::kMaskAngleEdit, FormatC("%u", angle_));
        Post(group_tag::kDialogQuery, std::nullopt);
        return true;
    }

    // Does not close the dialog on success. It sends the set group, and OnReply ends the dialog
    // once the receiver has confirmed.
    void OnOK() override {
        unsigned value = 0;
        char extra = 0;
        const std::string text = Controls().GetText(ctl::kMaskAngleEdit);
        // The trailing %c catches leftover characters: "15" fills one field, but "15x" fills two
        // and is refused.
        const int fields = ScanC(text, " %u %c", &value, &extra);
        // Two limits give two messages: 300 or unreadable text is told 0 to 255, while 91 passes
        // this test and is told 0 to 90 by the next.
        if (fields != 1 || value > 255) return Refuse("0", "255");
        if (value > 90) return Refuse("0", "90");
        angle_ = value;
        Post(group_tag::kDialogSet, FormatC("=%u", angle_));
    }

    void OnMessage(Message& m) override {
        if (m.number != msg::kCommandReply) return;
        auto group = m.Take<CVrnCmdArray>();
        if (!group || group->replyWindow != Id()) return;  // not ours: leave it alone
        OnReply(static_cast<int>(m.wParam), *group);
    }

  private:
    // No payload makes the command a query, and a payload makes it a write. The group carries this
    // window's id as its return address.
    void Post(int tag, std::optional<std::string> payload) {
        auto group = std::make_unique<CVrnCmdArray>(Id());
        group->Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kMaskAngle,
                                             payload.has_value(), payload.value_or("")));
        // The tag travels with the group and comes back in the reply, which is how OnReply tells a
        // query from a set.
        group->tag = tag;
        // Stops a second group from being sent while one is in flight. A good query reply unlocks
        // the buttons; the other outcomes close the dialog.
        LockButtons(true);
        Loop().Post(Owner(), msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    }

    void OnReply(int result, const CVrnCmdArray& group) {
        unsigned value = 0;
        // Only a query reply must contain a number; for a set the text is not scanned at all.
        const bool readable = group.tag != group_tag::kDialogQuery ||
                              ScanC(group.GetAt(0).reply.Text(), "%u", &value) == 1;
        if (result != group_result::kDone || !readable) {
            ShowStringMessage(Loop(), Id(), str::kCouldNotGetSetMaskAngle,
                              MessageBoxRequest::Icon::kError, MessageBoxRequest::Buttons::kOk);
            return EndDialog(modal_result::kCancel);
        }
        if (group.tag == group_tag::kDialogSet) return EndDialog(modal_result::kOk);
        angle_ = value;
        Controls().SetText(ctl::kMaskAngleEdit, FormatC("%u", angle_));
        LockButtons(false);
    }

    // Leaves the dialog open with the typed text in place, and returns the focus to the edit after
    // the box is answered.
    void Refuse(const char* low, const char* high) {
        ShowStringMessage(Loop(), Id(), str::kEnterIntegerInRange,
                          MessageBoxRequest::Icon::kWarning, MessageBoxRequest::Buttons::kOk, low,
                          high);
        Controls().SetFocus(ctl::kMaskAngleEdit);
    }

    unsigned angle_ = 5;
};

// Stands in for the receiver view: answers every group with the receiver's stored angle.
class FakeReceiverView : public Window {
  public:
    explicit FakeReceiverView(EventLoop& loop) : Window(loop) {}

    void OnMessage(Message& m) override {
        auto group = m.Take<CVrnCmdArray>();
        if (m.number != msg::kCommandRequest || !group) return;
        CVrnCmd& cmd = group->GetAt(0);
        if (cmd.hasPayload) {
            sent.push_back(std::string(cmd.payload.View()));
            // Drops the leading "=", so "=15" is stored as "15" and can be returned to a later
            // query as it stands. The payload must not be empty.
            angle = cmd.payload.View().substr(1);
        }
        cmd.reply.SetText(refuse ? "" : angle);
        // Copied out first because the call below moves the group away, and C++ does not fix the
        // order in which arguments are evaluated.
        const WindowId replyTo = group->replyWindow;
        Loop().Post(replyTo, msg::kCommandReply,
                    refuse ? group_result::kRefused : group_result::kDone, Box(std::move(group)));
    }

    std::string angle = "10";
    bool refuse = false;
    std::vector<std::string> sent;
};

class MaskAngleExample : public ::testing::Test {
  protected:
    // Expects the script to be queued already. The dialog is opened from an idle task because
    // DoModal blocks, and the driver must be running to play the user's steps. If steps remain,
    // the failure text shows the next one.
    int Run() {
        int result = 0;
        loop.PostIdleTask([&] {
            MaskAngleDialog dialog(loop, view.Id());
            result = dialog.DoModal();
        });
        driver.RunUntil([&] { return result != 0; });
        EXPECT_TRUE(user.Finished()) << user.NextStep();
        return result;
    }

    VirtualClock clock;
    EventLoop loop{clock};
    ScriptedUser user;
    VirtualTimeDriver driver{loop, clock, &user};
    FakeReceiverView view{loop};
};

TEST_F(MaskAngleExample, ShowsTheReceiversAngleAndWritesANewOne) {
    user.InDialog(dlg::kMinimumMaskAngle)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kMaskAngleEdit), "10"); })
        .Type(ctl::kMaskAngleEdit, "91")
        .Press(kIdOk);
    user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    // Continues in the same dialog, which the refusal of 91 left open.
    user.InDialog(dlg::kMinimumMaskAngle).Type(ctl::kMaskAngleEdit, "15").Press(kIdOk);
    EXPECT_EQ(Run(), modal_result::kOk);
    // A single entry shows that 91 was stopped in the dialog; the opening query has no payload and
    // is not recorded.
    EXPECT_EQ(view.sent, (std::vector<std::string>{"=15"}));
    EXPECT_EQ(user.MessageBoxesSeen().at(0).text, "Enter an integer between 0 and 90.");
}

TEST_F(MaskAngleExample, ARefusedQueryShowsTheDialogsOwnMessageAndCancels) {
    view.refuse = true;
    user.AnswerMessageBox(str::kCouldNotGetSetMaskAngle, modal_result::kOk);
    EXPECT_EQ(Run(), modal_result::kCancel);
    EXPECT_TRUE(view.sent.empty());
}

}  // namespace
}  // namespace vadoreru
