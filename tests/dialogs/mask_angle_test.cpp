// The dialog framework through its worked member, the Minimum Mask Angle dialog: the query and set
// forms by firmware, recording into a macro, the range checks, failures, the reply protocol's
// results and memory running out.
#include <gtest/gtest.h>

#include <new>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/vrn_receiver.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"
#include "tests/support/golden.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using Lines = std::vector<std::string>;

// 91 fits in a byte but lies above the limit of the angle, so it gets the narrower range 0 to 90
// in its message. The dialog stays open with the focus on the edit, and the corrected 15 is the
// only value that reaches the receiver.
TEST(MaskAngle, CurrentFirmwareReadsAndWritesPlainly) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kMinimumMaskAngle)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kMaskAngleEdit), "5"); })
        .Type(ctl::kMaskAngleEdit, "91")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    rig.user.InDialog(dlg::kMinimumMaskAngle)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kMaskAngleEdit); })
        .Type(ctl::kMaskAngleEdit, "15")
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kMaskAngle), modal_result::kOk);
    EXPECT_EQ(rig.Written(), (Lines{"MTANGLE\\r", "MTANGLE=15\\r"}));
    EXPECT_EQ(rig.user.MessageBoxesSeen().at(0).text, "Enter an integer between 0 and 90.");

    // The receiver keeps it: the dialog shows it the next time.
    rig.user.InDialog(dlg::kMinimumMaskAngle)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kMaskAngleEdit), "15"); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kMaskAngle), modal_result::kCancel);
    // Written hands out only what was sent since it was last asked: the commands of the first run
    // are not repeated, and this run consists of the query alone.
    EXPECT_EQ(rig.Written(), (Lines{"MTANGLE\\r"}));
}

// Below 02.05.09 the query and the set need maintenance mode; the value comes from the third
// command. 02.05.09 itself is plain.
TEST(MaskAngle, FirmwareDecidesBetweenMaintenanceAndPlainForms) {
    struct Case {
        const char* firmware;
        Lines written;
    };
    // The two versions lie on either side of the limit. For 02.05.08 both the query and the set
    // are wrapped in password, maintenance on and maintenance off, which makes eight lines; for
    // 02.05.09 there are two.
    const Case cases[] = {
        {"02.05.08",
         {"PW=0\\r", "MAINT=ON\\r", "MTANGLE\\r", "MAINT=OFF\\r", "PW=0\\r", "MAINT=ON\\r",
          "MTANGLE=0\\r", "MAINT=OFF\\r"}},
        {"02.05.09", {"MTANGLE\\r", "MTANGLE=0\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        DialogRig rig({"vorrin", "", {std::string("firmware=") + c.firmware}, {}});
        rig.Identify();
        // The 5 shown proves that the right answer of the group was read, the one to MTANGLE and
        // not that of a command around it. The blanks in " 0 " are dropped, and 0, the lower
        // limit, is accepted.
        rig.user.InDialog(dlg::kMinimumMaskAngle)
            .WaitUntilEnabled(kIdOk)
            .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kMaskAngleEdit), "5"); })
            .Type(ctl::kMaskAngleEdit, " 0 ")
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kMaskAngle), modal_result::kOk);
        EXPECT_EQ(rig.Written(), c.written);
    }
}

// The exact bytes and their timing of a set, kept as readable transcripts beside this test: the
// line paced at 19200 baud and the receiver answering after 20 ms.
TEST(MaskAngle, TheWireCarriesExactlyTheGoldenSet) {
    for (const char* preset : {"standard", "old"}) {
        SCOPED_TRACE(preset);
        DialogRig rig({"vorrin", preset, {}, {}}, {20, true});
        rig.Identify();
        // The position is taken after the receiver has been identified, so the transcript compared
        // below holds the traffic of this dialog alone.
        const std::size_t from = rig.tap->transcript.size();
        rig.user.InDialog(dlg::kMinimumMaskAngle)
            .WaitUntilEnabled(kIdOk)
            .Type(ctl::kMaskAngleEdit, "12")
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kMaskAngle), modal_result::kOk);
        // Each preset has its own golden file; a change in the bytes or in their timing shows up
        // as a difference from it.
        testing::ExpectGolden(std::string("tests/dialogs/golden/mask_angle_set_") + preset + ".txt",
                              rig.tap->transcript.substr(from));
    }
}

// With no receiver identified there is no firmware to decide the form, and the maintenance form is
// recorded. 90 is the upper limit and still accepted. Nothing goes out on the line, and the four
// commands form one recorded group.
TEST(MaskAngle, RecordingShowsTheDefaultAndRecordsTheMaintenanceForm) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.InDialog(dlg::kMinimumMaskAngle)
        .Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.IsEnabled(kIdOk));
            EXPECT_EQ(d.GetText(ctl::kMaskAngleEdit), "5");
        })
        .Type(ctl::kMaskAngleEdit, "90")
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kMaskAngle, macro.get()), modal_result::kOk);
    EXPECT_TRUE(rig.Written().empty());
    ASSERT_EQ(macro->Recorded().size(), 1U);
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]),
              (Lines{"PW =0", "MAINT =ON", "MTANGLE =90", "MAINT =OFF"}));
}

// The text is first read as a byte and only then held against the limits of the angle. "1x" and
// "256" already fail the first step, so both messages name 0 to 255, whereas a value such as 91
// passes it and is told 0 to 90.
TEST(MaskAngle, NotANumberOrAboveAByteGetsTheTypesRangeAndNothingIsSent) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kMinimumMaskAngle)
        .WaitUntilEnabled(kIdOk)
        .Type(ctl::kMaskAngleEdit, "1x")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    rig.user.InDialog(dlg::kMinimumMaskAngle).Type(ctl::kMaskAngleEdit, "256").Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    rig.user.InDialog(dlg::kMinimumMaskAngle).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kMaskAngle), modal_result::kCancel);
    EXPECT_EQ(rig.Written(), (Lines{"MTANGLE\\r"}));
    for (const MessageBoxRequest& box : rig.user.MessageBoxesSeen()) {
        EXPECT_EQ(box.text, "Enter an integer between 0 and 255.");
    }
}

TEST(MaskAngle, ARefusedQueryOrSetShowsTheErrorAndCancels) {
    // The number behind "#" picks the occurrence of MTANGLE: the first is the query, the second
    // the set. "refuse" answers with a refusal, "drop" gives no answer at all. All three must end
    // in the same message and in Cancel.
    for (const char* fault : {"refuse:MTANGLE#1", "refuse:MTANGLE#2", "drop:MTANGLE#1"}) {
        SCOPED_TRACE(fault);
        DialogRig rig({"vorrin", "", {}, {fault}});
        rig.Identify();
        // The set is sent only after OK, so this case needs a user who waits for the query and
        // presses it. A refused query ends the dialog by itself and needs no steps.
        if (std::string(fault).ends_with("#2")) {
            rig.user.InDialog(dlg::kMinimumMaskAngle).WaitUntilEnabled(kIdOk).Press(kIdOk);
        } else if (std::string(fault).starts_with("drop")) {
            // The dialog waits, locked, until the response time-out.
            rig.user.InDialog(dlg::kMinimumMaskAngle).Inspect([](const DialogModel& d) {
                EXPECT_FALSE(d.IsEnabled(kIdCancel));
            });
        }
        rig.user.AnswerMessageBox(str::kCouldNotGetSetMaskAngle, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kMaskAngle), modal_result::kCancel);
    }
}

// A stand-in owner that keeps the groups posted to it, so a test can answer them at will.
class HoldingView final : public Window, public CVrnRecBaseView {
  public:
    explicit HoldingView(EventLoop& loop) : Window(loop) {}
    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    CVrnRecDoc* GetRecDoc() override { return nullptr; }
    void OnMessage(Message& m) override {
        // Take moves the group out of the message, so this view owns it from here on; a message
        // without a group is ignored. As nobody answers, the dialog keeps waiting.
        if (auto group = m.Take<CVrnCmdArray>()) held.push_back(std::move(group));
    }
    void Answer(int result, WindowId to) {
        auto group = std::move(held.front());
        held.erase(held.begin());
        Loop().Post(to, msg::kCommandReply, result, Box(std::move(group)));
    }
    // In order of arrival, the oldest first.
    std::vector<std::unique_ptr<CVrnCmdArray>> held;
};

// Result 4 is no result the dialogs know: the dialog stays as it was (buttons locked) and the
// group is gone. A reply whose group names another window is left alone.
TEST(MaskAngle, UnknownResultsAndForeignGroupsLeaveTheDialogAsItWas) {
    DialogRig rig({"vorrin", "", {}, {}});
    HoldingView owner(rig.loop);
    // Known only once the dialog has posted its query, whose group names the window to reply to.
    // It must be filled in before replyTo is first called.
    WindowId dialogId = kNoWindow;
    // The message goes to the dialog in every case; only the window named inside the group varies.
    // Tag and command are those of the dialog's own query, so nothing else tells a foreign group
    // apart, and the 9 would appear in the edit if such a reply were accepted.
    auto replyTo = [&](int result, WindowId names) {
        auto group = std::make_unique<CVrnCmdArray>(names);
        group->tag = group_tag::kDialogQuery;
        group->Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kMaskAngle));
        group->GetAt(0).reply.SetText("9");
        rig.loop.Post(dialogId, msg::kCommandReply, result, Box(std::move(group)));
    };
    rig.user.InDialog(dlg::kMinimumMaskAngle)
        .WaitUntil("the query is held", [&](const DialogModel&) { return owner.held.size() == 1; })
        .Inspect([&](const DialogModel&) {
            dialogId = owner.held[0]->replyWindow;
            // The foreign group comes with kDone, the result that would otherwise fill in the
            // value, and the unknown result comes with the right window, so each reply is wrong in
            // one respect only.
            replyTo(group_result::kDone, owner.Id());
            replyTo(4, dialogId);
        })
        .Inspect([&](const DialogModel& d) {
            // Still locked and still showing 5: neither reply was taken as the answer. The refusal
            // then ends the dialog properly, which also shows that it was still listening.
            EXPECT_FALSE(d.IsEnabled(kIdCancel));
            EXPECT_EQ(d.GetText(ctl::kMaskAngleEdit), "5");
            replyTo(group_result::kRefused, dialogId);
        });
    rig.user.AnswerMessageBox(str::kCouldNotGetSetMaskAngle, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kMaskAngle, &owner), modal_result::kCancel);
}

// Memory running out while a group is built: message 22, the dialog ends with Cancel.
class StarvedDialog final : public CVrnReceiver {
  public:
    explicit StarvedDialog(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kMinimumMaskAngle) {}
    // Sends the query while the dialog is being set up and keeps the outcome, so the failure
    // occurs inside the modal run, where the message can be shown and the dialog ended.
    bool OnInitDialog() override {
        posted = SendMaintCommand(vorrin::kMaskAngle, kQuery, group_tag::kDialogQuery, true);
        return true;
    }
    // Stands in for a real shortage of memory: building any group fails, at the same point each
    // time.
    std::unique_ptr<CVrnCmdArray> NewGroup() override { throw std::bad_alloc(); }
    // Starts as true, so that a false seen later can only have come from the send.
    bool posted = true;
};

TEST(MaskAngle, MemoryRunningOutEndsTheDialogWithMessage22) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.AnswerMessageBox(str::kMemoryLow, modal_result::kOk);
    std::optional<int> result;
    bool posted = true;
    // DoModal does not return until the dialog is over, so it runs as an idle task while RunUntil
    // drives the loop. The flag is copied out because the dialog is destroyed at the end of the
    // task.
    rig.loop.PostIdleTask([&] {
        StarvedDialog dialog(*macro);
        result = dialog.DoModal();
        posted = dialog.posted;
    });
    rig.RunUntil([&] { return result.has_value(); });
    EXPECT_EQ(result, modal_result::kCancel);
    EXPECT_FALSE(posted);
    // The macro must not be left with a group that was never completely built.
    EXPECT_TRUE(macro->Recorded().empty());
}

}  // namespace
}  // namespace vadoreru
