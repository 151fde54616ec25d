#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/dialog.h"
#include "platform/core/event_loop.h"
#include "platform/core/loop_driver.h"
#include "platform/core/window.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"

namespace vadoreru {
namespace {

// A tiny virtual-time driver: runs what is ready; when nothing is, lets the user take the next
// step on the top-most dialog, or else moves the clock to the next timer. A step that is not ready
// yet lets time pass; a loop with nothing left to happen fails the test instead of hanging.
class TestDriver final : public LoopDriver {
  public:
    struct Step {
        std::function<bool(const DialogModel&)> ready;  // none: ready at once
        std::function<void(DialogModel&)> act;
    };

    TestDriver(EventLoop& loop, VirtualClock& clock) : loop_(loop), clock_(clock) {
        loop_.SetDriver(this);
    }
    ~TestDriver() override { loop_.SetDriver(nullptr); }

    void Then(std::function<void(DialogModel&)> act) { steps.push_back({nullptr, std::move(act)}); }
    void ThenWhen(std::function<bool(const DialogModel&)> ready,
                  std::function<void(DialogModel&)> act) {
        steps.push_back({std::move(ready), std::move(act)});
    }

    void RunUntil(const std::function<bool()>& done) override {
        ++loopsRun;
        while (!done()) {
            if (loop_.DispatchOne()) continue;
            ModalEntry* top = loop_.TopModal();
            if (top && top->dialog && !steps.empty() &&
                (!steps.front().ready || steps.front().ready(*top->dialog))) {
                Step step = std::move(steps.front());
                steps.pop_front();
                step.act(*top->dialog);
                continue;
            }
            if (auto next = loop_.NextTimerDue()) {
                clock_.AdvanceTo(*next);
                continue;
            }
            ADD_FAILURE() << "nothing left to happen at " << clock_.NowMs() << " ms with\n"
                          << loop_.DescribeModalStack();
            throw std::runtime_error("stuck");
        }
    }
    void Wake() override {}

    std::deque<Step> steps;
    int loopsRun = 0;

  private:
    EventLoop& loop_;
    VirtualClock& clock_;
};

// A window that runs a function once, when its timer first fires.
class OneShotWindow final : public Window {
  public:
    OneShotWindow(EventLoop& loop, int afterMs, std::function<void()> then)
        : Window(loop), then_(std::move(then)) {
        loop.SetTimer(Id(), 1, afterMs);
    }
    void OnTimer(int timerId) override {
        Loop().KillTimer(Id(), timerId);
        then_();
    }

  private:
    std::function<void()> then_;
};

const DialogTemplate& MaskAngleTemplate() {
    const DialogTemplate* t = FindDialogTemplate(dlg::kMinimumMaskAngle);
    if (!t) throw std::logic_error("no Minimum Mask Angle template");
    return *t;
}

class ModalDialogTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    EventLoop loop{clock};
    TestDriver driver{loop, clock};
    Window view{loop};  // the window that opens the dialogs
};

TEST_F(ModalDialogTest, OkStartsDisabledSoOnlyCancelEndsTheMaskAngleDialog) {
    Dialog dialog(loop, MaskAngleTemplate(), view.Id());
    driver.Then([&](DialogModel& d) {
        EXPECT_EQ(loop.TopModal()->templateId, dlg::kMinimumMaskAngle);
        EXPECT_TRUE(dialog.IsRunning());
        EXPECT_FALSE(d.IsEnabled(kIdOk));
        EXPECT_FALSE(d.UserClick(kIdOk));  // refused: the dialog keeps running
        EXPECT_TRUE(d.UserSetText(ctl::kMaskAngleEdit, "15"));
    });
    driver.Then([](DialogModel& d) { EXPECT_TRUE(d.UserClick(kIdCancel)); });
    EXPECT_EQ(dialog.DoModal(), modal_result::kCancel);
    EXPECT_TRUE(driver.steps.empty());
    EXPECT_FALSE(dialog.IsRunning());
    EXPECT_EQ(loop.Depth(), 0);
}

// Enables OK once it has shown the default, as the dialog does when recording a macro, and
// reads the angle on OK.
class RecordingMaskAngle final : public Dialog {
  public:
    using Dialog::Dialog;
    std::string angle;

  protected:
    bool OnInitDialog() override {
        Controls().SetText(ctl::kMaskAngleEdit, "5");
        Controls().Enable(kIdOk, true);
        return true;
    }
    void OnOK() override {
        angle = Controls().GetText(ctl::kMaskAngleEdit);
        EndDialog(modal_result::kOk);
    }
};

TEST_F(ModalDialogTest, TheUserTypesAndPressesOkThroughTheModel) {
    RecordingMaskAngle dialog(loop, MaskAngleTemplate(), view.Id());
    driver.Then([](DialogModel& d) {
        EXPECT_EQ(d.GetText(ctl::kMaskAngleEdit), "5");
        d.UserSetText(ctl::kMaskAngleEdit, "15");
        d.UserClick(kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), modal_result::kOk);
    EXPECT_EQ(dialog.angle, "15");
}

// Locks its buttons while a request is out; the answer arrives as a timer tick.
class LockingDialog final : public Dialog {
  public:
    using Dialog::Dialog;
    int closesWhileLocked = 0;

  protected:
    bool OnInitDialog() override {
        LockButtons(true);
        Loop().SetTimer(Id(), 1, 500);
        return true;
    }
    void OnTimer(int timerId) override {
        Loop().KillTimer(Id(), timerId);
        LockButtons(false);
    }
    void OnCloseWhileLocked() override { ++closesWhileLocked; }
};

TEST_F(ModalDialogTest, LockedButtonsRefuseTheUserAndBlockClosingUntilUnlocked) {
    LockingDialog dialog(loop, MaskAngleTemplate(), view.Id());
    driver.Then([&](DialogModel& d) {
        EXPECT_TRUE(dialog.ButtonsLocked());
        EXPECT_FALSE(d.IsEnabled(kIdOk));
        EXPECT_FALSE(d.IsEnabled(kIdCancel));
        EXPECT_FALSE(d.UserClick(kIdCancel));
        d.UserClose();  // Escape or the close box: heard, but the dialog stays
        EXPECT_EQ(dialog.closesWhileLocked, 1);
        EXPECT_TRUE(dialog.IsRunning());
        EXPECT_EQ(clock.NowMs(), 0);
    });
    driver.ThenWhen([](const DialogModel& d) { return d.IsEnabled(kIdCancel); },
                    [&](DialogModel& d) {
                        EXPECT_EQ(clock.NowMs(), 500);
                        EXPECT_FALSE(dialog.ButtonsLocked());
                        EXPECT_TRUE(d.IsEnabled(kIdOk));
                        d.UserClose();
                    });
    EXPECT_EQ(dialog.DoModal(), modal_result::kCancel);
    EXPECT_EQ(dialog.closesWhileLocked, 1);
}

// Ends (or refuses to start) while it initialises.
class EndsWhileInitialising final : public Dialog {
  public:
    EndsWhileInitialising(EventLoop& loop, WindowId owner, std::function<bool(Dialog&)> init)
        : Dialog(loop, MaskAngleTemplate(), owner), init_(std::move(init)) {}

  protected:
    bool OnInitDialog() override { return init_(*this); }

  private:
    std::function<bool(Dialog&)> init_;
};

TEST_F(ModalDialogTest, EndingDuringInitialisationReturnsWithoutRunningALoop) {
    struct Case {
        const char* name;
        std::function<bool(Dialog&)> init;
        int result;
    };
    const Case cases[] = {
        {"EndDialog with OK",
         [](Dialog& d) {
             d.EndDialog(modal_result::kOk);
             return true;
         },
         modal_result::kOk},
        {"EndDialog with Abort",
         [](Dialog& d) {
             d.EndDialog(modal_result::kAbort);
             return true;
         },
         modal_result::kAbort},
        {"initialisation fails", [](Dialog&) { return false; }, modal_result::kCancel},
        {"initialisation fails after EndDialog",
         [](Dialog& d) {
             d.EndDialog(modal_result::kOk);
             return false;
         },
         modal_result::kCancel},
    };
    for (const Case& c : cases) {
        EndsWhileInitialising dialog(loop, view.Id(), c.init);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(driver.loopsRun, 0) << c.name;
        EXPECT_FALSE(dialog.IsRunning()) << c.name;
        EXPECT_EQ(loop.Depth(), 0) << c.name;
    }
}

TEST_F(ModalDialogTest, TheOwnerGoingAwayEndsTheDialogWithCancel) {
    auto owner = std::make_unique<Window>(loop);
    RecordingMaskAngle dialog(loop, MaskAngleTemplate(), owner->Id());
    // Another window destroys the owner while the dialog waits for its user.
    OneShotWindow reaper(loop, 2000, [&] {
        EXPECT_TRUE(dialog.IsRunning());
        owner.reset();
    });
    driver.Then([](DialogModel& d) { d.UserSetText(ctl::kMaskAngleEdit, "15"); });
    EXPECT_EQ(dialog.DoModal(), modal_result::kCancel);
    EXPECT_EQ(clock.NowMs(), 2000);
    EXPECT_EQ(dialog.angle, "");  // OK was never pressed
    EXPECT_EQ(loop.Depth(), 0);

    // With its owner gone, a second run ends at once.
    EXPECT_EQ(dialog.DoModal(), modal_result::kCancel);
}

}  // namespace
}  // namespace vadoreru
