/*
 * Drives an EventLoop through headless scenarios and compares what happened with an exact, ordered
 * journal. Windows, the serial sink and idle tasks append strings to one shared Journal, so a
 * single comparison checks both order and count. Time comes from a VirtualClock, so timers can be
 * tested without real waiting. A ScriptedUser answers dialogs, message boxes and file choosers,
 * and its steps are queued before the driver starts to run the loop.
 */
#include "platform/core/event_loop.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/debug_guards.h"
#include "platform/core/dialog.h"
#include "platform/core/file_chooser.h"
#include "platform/core/window.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "tests/support/null_serial_port.h"

namespace vadoreru {
namespace {

// Writes down everything that happens, in order.
using Journal = std::vector<std::string>;

// Journals each call before running the optional hook. Entries made inside a nested modal loop
// therefore follow the entry of the message that opened it.
class RecordingWindow : public Window {
  public:
    RecordingWindow(EventLoop& loop, Journal& journal, std::string name)
        : Window(loop), journal_(journal), name_(std::move(name)) {}

    std::function<void(Message&)> onMessage;
    std::function<void(int)> onTimer;

    void OnMessage(Message& m) override {
        journal_.push_back(name_ + " message " + std::to_string(m.number));
        if (onMessage) onMessage(m);
    }
    void OnTimer(int id) override {
        journal_.push_back(name_ + " timer " + std::to_string(id));
        if (onTimer) onTimer(id);
    }

  private:
    // Held by reference, so the journal must outlive the window.
    Journal& journal_;
    std::string name_;
};

// A port whose flags the test raises by hand.
class FlagPort final : public testing::NullSerialPort {
  public:
    bool writeDone = false;
    bool lineEvent = false;

    // The exchange reads and clears the flag in one step, so one raised flag yields one completion
    // however often the loop polls.
    bool TakeWriteCompletion() override { return std::exchange(writeDone, false); }
    bool TakeLineEvent() override { return std::exchange(lineEvent, false); }
};

class JournalSink final : public SerialEventSink {
  public:
    explicit JournalSink(Journal& journal) : journal_(journal) {}
    void OnWriteComplete() override { journal_.push_back("write complete"); }
    void OnLineEvent() override { journal_.push_back("line event"); }

  private:
    Journal& journal_;
};

// Counts its own destruction, to see payloads die.
struct Tracked {
    // In deaths(deaths) the outer name is the member and the inner one the parameter, so the
    // member binds to the caller's counter, which must outlive the payload.
    explicit Tracked(int& deaths) : deaths(deaths) {}
    ~Tracked() { ++deaths; }
    int& deaths;
};

// Declaration order matters: the loop is built on the clock, and the driver on loop, clock and
// user. GoogleTest creates a new fixture for each test, so time and journal start afresh. Windows
// local to a test body are destroyed before these members, while the loop still exists.
class EventLoopTest : public ::testing::Test {
  protected:
    VirtualClock clock;
    EventLoop loop{clock};
    ScriptedUser user;
    VirtualTimeDriver driver{loop, clock, &user};
    Journal journal;
};

TEST_F(EventLoopTest, PostedMessagesComeFirstThenTimersThenWriteCompletionThenData) {
    RecordingWindow w(loop, journal, "w");
    FlagPort port;
    JournalSink sink(journal);
    loop.AddSerialSource(port, sink);
    loop.SetTimer(w.Id(), 7, 10);
    loop.SetTimer(w.Id(), 8, 10);
    // Moving the clock directly dispatches nothing, so timers, port flags, messages and the idle
    // task are all pending when RunReady starts.
    clock.AdvanceTo(10);  // both timers due at once
    // Raised before writeDone but expected after it in the journal, which shows that the order
    // comes from the loop and not from the test.
    port.lineEvent = true;
    port.writeDone = true;
    loop.Post(w.Id(), 100);
    loop.Post(w.Id(), 101);
    loop.PostIdleTask([&] { journal.push_back("idle"); });
    w.onTimer = [&](int id) {
        if (id == 7)
            loop.Post(w.Id(), 102);  // a message posted by a timer overtakes the next timer
    };
    driver.RunReady();
    EXPECT_EQ(journal, (Journal{"w message 100", "w message 101", "w timer 7", "w message 102",
                                "w timer 8", "write complete", "line event", "idle"}));
    // The port and sink are locals while the loop belongs to the fixture and outlives them, so the
    // registration is undone before they go.
    loop.RemoveSerialSource(port);
}

TEST_F(EventLoopTest, TimersRepeatOnVirtualTimeAndStopWhenKilled) {
    RecordingWindow w(loop, journal, "w");
    loop.SetTimer(w.Id(), 1, 1000);
    driver.RunFor(3500);
    // Ticks fall at 1000, 2000 and 3000 ms; the next would be due at 4000, past the 3500 ms run.
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(clock.NowMs(), 3500);
    EXPECT_TRUE(loop.KillTimer(w.Id(), 1));
    // The first kill already removed the timer, so the second has nothing to remove and reports
    // false.
    EXPECT_FALSE(loop.KillTimer(w.Id(), 1));
    // Runs on to 8500 ms, a span in which a surviving timer would have ticked five more times,
    // from 4000 to 8000.
    driver.RunFor(5000);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(EventLoopTest, PostingToADeadWindowDestroysThePayload) {
    int deaths = 0;
    WindowId gone;
    {
        RecordingWindow w(loop, journal, "w");
        gone = w.Id();
        loop.Post(gone, 1, 0, Box(std::make_unique<Tracked>(deaths)));  // queued, never delivered
    }
    // The window's end alone releases the queued payload; the loop has not run yet.
    EXPECT_EQ(deaths, 1);
    // A refused Post still ends with its payload destroyed, so the caller has nothing to clean up.
    EXPECT_FALSE(loop.Post(gone, 2, 0, Box(std::make_unique<Tracked>(deaths))));
    EXPECT_EQ(deaths, 2);
    RecordingWindow next(loop, journal, "next");
    EXPECT_NE(next.Id(), gone);  // identifiers are never reused
    // Runs with a live window present, to show that the message left for the old one does not
    // reach its successor.
    driver.RunReady();
    EXPECT_TRUE(journal.empty());
}

class TinyDialog : public Dialog {
  public:
    static const DialogTemplate& Template() {
        // Built once, on the first call, and kept for the rest of the program, so the reference
        // handed to the Dialog base stays valid. Being static, the function can be called before
        // the dialog object itself exists.
        static const DialogTemplate t = [] {
            DialogTemplate d;
            d.id = 9001;
            d.title = "Tiny";
            d.body = Column({Edit(1000), Buttons({OkButton(), CancelButton()})});
            return d;
        }();
        return t;
    }
    TinyDialog(EventLoop& loop, WindowId owner) : Dialog(loop, Template(), owner) {}
};

TEST_F(EventLoopTest, NestedModalLoopsKeepMessagesAndTimersFlowing) {
    RecordingWindow view(loop, journal, "view");
    loop.SetTimer(view.Id(), 5, 100);
    int result = 0;
    view.onMessage = [&](Message& m) {
        // The hook also runs for message 2, which arrives while the dialog is open; without this
        // test it would open a second dialog.
        if (m.number != 1) return;
        TinyDialog dialog(loop, view.Id());
        // Blocks this handler in a nested loop until the script presses OK, so the next journal
        // entry comes after everything dispatched meanwhile.
        result = dialog.DoModal();
        journal.push_back("dialog returned");
    };
    loop.Post(view.Id(), 1);
    // While the dialog is open the view still gets its timer ticks and messages.
    user.InDialog(9001)
        .WaitUntil("two ticks", [&](const DialogModel&) { return clock.NowMs() >= 200; })
        .Inspect([&](const DialogModel&) { loop.Post(view.Id(), 2); })
        .WaitUntil("the message arrived",
                   [&](const DialogModel&) { return journal.back() == "view message 2"; })
        .Type(1000, "15")
        .Press(kIdOk);
    // Zero means that no result has arrived yet, so this wait relies on modal results being
    // non-zero.
    driver.RunUntil([&] { return result != 0; });
    EXPECT_EQ(result, modal_result::kOk);
    EXPECT_EQ(journal, (Journal{"view message 1", "view timer 5", "view timer 5", "view message 2",
                                "dialog returned"}));
    EXPECT_TRUE(user.Finished());
}

TEST_F(EventLoopTest, DestroyingAWindowEndsTheModalsAboveItAndDeletesItLater) {
    struct View : RecordingWindow {
        View(EventLoop& l, Journal& j) : RecordingWindow(l, j, "view"), journal(j) {}
        ~View() override { journal.push_back("view deleted"); }
        // The base class keeps its own reference private, so the destructor needs this second one.
        Journal& journal;
    };
    auto owned = std::make_unique<View>(loop, journal);
    // The hooks go through this pointer because owned is emptied when the view is handed to
    // DeleteLater. It must not be used once the loop has deleted the view.
    View* view = owned.get();
    int dialogResult = 0;
    int boxResult = 0;
    // The view opens a dialog; a timer of the view opens a message box above it.
    view->onMessage = [&](Message&) {
        TinyDialog dialog(loop, view->Id());
        // Set before DoModal, which does not return until the dialog ends; the tick at 50 ms is
        // then dispatched by the dialog's own loop.
        loop.SetTimer(view->Id(), 3, 50);
        view->onTimer = [&](int) {
            // The timer repeats and the box runs a loop of its own, so a tick left active could
            // open another box above the first.
            loop.KillTimer(view->Id(), 3);
            MessageBoxRequest box{55, "Sure?", MessageBoxRequest::Icon::kQuestion,
                                  MessageBoxRequest::Buttons::kYesNo, ""};
            boxResult = ShowMessageBox(loop, view->Id(), box);
            journal.push_back("box returned");
        };
        dialogResult = dialog.DoModal();
        journal.push_back("dialog returned");
    };
    // Another window destroys the view while both modals are open, from inside their loops.
    RecordingWindow killer(loop, journal, "killer");
    killer.onTimer = [&](int) {
        loop.KillTimer(killer.Id(), 1);
        EXPECT_EQ(loop.ModalStack().size(), 2u);
        // Two hooks stored inside the view are still on the call stack here: onMessage waiting in
        // DoModal and onTimer waiting in ShowMessageBox. Immediate deletion would destroy them
        // while they run, so the loop takes ownership and deletes the view after both have
        // unwound.
        loop.DeleteLater(std::move(owned));
    };
    loop.SetTimer(killer.Id(), 1, 60);
    loop.Post(view->Id(), 1);
    user.InDialog(9001).Inspect([](const DialogModel& d) { EXPECT_TRUE(d.IsEnabled(kIdOk)); });
    user.AnswerMessageBox(55, modal_result::kYes, [] { return false; });  // never answers
    driver.RunFor(100);
    // The box offers Yes and No, so kCancel can only come from its being ended from outside.
    EXPECT_EQ(boxResult, modal_result::kCancel);
    EXPECT_EQ(dialogResult, modal_result::kCancel);
    EXPECT_TRUE(loop.ModalStack().empty());
    // Deleted only once its handlers had returned.
    EXPECT_EQ(journal, (Journal{"view message 1", "view timer 3", "killer timer 1", "box returned",
                                "dialog returned", "view deleted"}));
}

TEST_F(EventLoopTest, AnUnexpectedMessageBoxFailsTheScenarioAtOnce) {
    RecordingWindow w(loop, journal, "w");
    w.onMessage = [&](Message&) {
        MessageBoxRequest box{19, "A timeout error has occurred.  Operation aborted.",
                              MessageBoxRequest::Icon::kError, MessageBoxRequest::Buttons::kOk, ""};
        ShowMessageBox(loop, w.Id(), box);
    };
    loop.SetTimer(w.Id(), 1, 100000);  // time could pass, but an unanswered box must not wait
    loop.Post(w.Id(), 1);
    try {
        driver.RunFor(1000);
        FAIL() << "the scenario should have failed";
    } catch (const ScenarioFailure& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("message box 19"), std::string::npos) << what;
        // Time 0 shows that the failure came before the clock moved towards the timer or the end
        // of the 1000 ms run.
        EXPECT_NE(what.find("at virtual time 0 ms"), std::string::npos) << what;
    }
}

TEST_F(EventLoopTest, AnsweredMessageBoxesAndStandingAnswers) {
    RecordingWindow w(loop, journal, "w");
    std::vector<int> answers;
    w.onMessage = [&](Message& m) {
        // The message's wParam chooses the box id, so one hook can open both 169 and 137.
        MessageBoxRequest box{static_cast<int>(m.wParam), "?", MessageBoxRequest::Icon::kQuestion,
                              MessageBoxRequest::Buttons::kYesNo, ""};
        // The answer is stored when the box returns, so the vector records closing order, not
        // opening order.
        answers.push_back(ShowMessageBox(loop, w.Id(), box));
    };
    user.AnswerMessageBox(169, modal_result::kNo);
    // One standing answer serves both boxes with id 137, while the call above supplies a single
    // answer for 169.
    user.SetStandingAnswer(137, modal_result::kYes);
    loop.Post(w.Id(), 1, 169);
    loop.Post(w.Id(), 1, 137);
    loop.Post(w.Id(), 1, 137);
    driver.RunFor(1);
    // The first box's loop keeps dispatching the queue, so the later boxes open above it and are
    // answered first.
    EXPECT_EQ(answers,
              (std::vector<int>{modal_result::kYes, modal_result::kYes, modal_result::kNo}));
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(user.MessageBoxesSeen().size(), 3u);
    EXPECT_EQ(user.MessageBoxesSeen()[0].stringId, 137);
    EXPECT_EQ(user.MessageBoxesSeen()[2].stringId, 169);
    EXPECT_TRUE(user.Finished());
}

TEST_F(EventLoopTest, NothingLeftToHappenFailsInsteadOfHanging) {
    // With no timer, message or scripted step pending, nothing could ever make the condition true.
    EXPECT_THROW(driver.RunUntil([] { return false; }), ScenarioFailure);
}

TEST(DebugGuards, ModalsBelowTheFeaturesAreRefused) {
    VirtualClock clock;
    EventLoop loop(clock);
    ScriptedUser user;
    VirtualTimeDriver driver(loop, clock, &user);
    user.AnswerMessageBox(1, modal_result::kOk);
    MessageBoxRequest box{1, "x", {}, {}, ""};
    {
        // Modals are refused for as long as this guard object lives; the braces end its life
        // before the second attempt.
        BelowFeaturesScope engine;
        EXPECT_THROW(ShowMessageBox(loop, kNoWindow, box), std::logic_error);
    }
    // The one scripted answer is still available, so the refused attempt did not use it up.
    EXPECT_EQ(ShowMessageBox(loop, kNoWindow, box), modal_result::kOk);
}

TEST(DebugGuards, TheLedgerCatchesMissingAndDuplicateReplies) {
    GroupLedger ledger;
    ledger.Posted(1);
    ledger.Posted(2);
    ledger.Posted(3);
    ledger.Answered(1);
    ledger.Answered(1);
    // A discarded group counts as settled: 3 appears neither among the outstanding groups nor in
    // the audit.
    ledger.Discarded(3);
    ledger.Answered(9);
    EXPECT_EQ(ledger.Outstanding(), (std::vector<std::uint64_t>{2}));
    EXPECT_EQ(ledger.Audit(),
              "group 2 was never answered\ngroup 1 was answered twice\n"
              "group 9 was answered but never posted\n");
    GroupLedger clean;
    clean.Posted(5);
    clean.Answered(5);
    EXPECT_EQ(clean.Audit(), "");
}

}  // namespace
}  // namespace vadoreru

namespace vadoreru {
namespace {

TEST_F(EventLoopTest, AFileChoosersNameCheckCanRefuseAndKeepItOpen) {
    FileChooserRequest request;
    request.save = true;
    request.filter = "Table Files (*.tbl)|*.tbl||";
    request.defaultExtension = "tbl";
    request.initialFolder = "/tables";
    std::vector<std::string> checked;
    request.nameCheck = [&](const std::string& path) {
        checked.push_back(path);
        return path.find("bad") == std::string::npos;  // a refusal keeps the chooser open
    };
    int result = 0;
    // ShowFileChooser blocks until the chooser closes, so it is started from inside the loop,
    // where the driver can feed it answers.
    loop.PostIdleTask([&] { result = ShowFileChooser(loop, kNoWindow, request); });
    user.AnswerFileChooser("bad-name");
    user.AnswerFileChooser("sites");
    driver.RunUntil([&] { return result != 0; });
    EXPECT_EQ(result, modal_result::kOk);
    // The check receives the full path, built from folder, typed name and default extension:
    // "sites" becomes "/tables/sites.tbl". The refused first name is followed by the second answer
    // in the same chooser.
    EXPECT_EQ(checked, (std::vector<std::string>{"/tables/bad-name.tbl", "/tables/sites.tbl"}));
    EXPECT_EQ(request.chosen, "/tables/sites.tbl");
}

}  // namespace
}  // namespace vadoreru
