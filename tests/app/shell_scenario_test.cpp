/*
 * Plays whole user sessions against the application shell and checks what the user would see and
 * what ends up in the settings. A test puts values into settings_, starts the application, queues
 * the answers for dialogs and message boxes in user_, and then invokes a menu command. The order
 * matters: a command runs its dialog to the end before Invoke returns, so the answers have to be
 * queued first. Restart brings the application up again on the settings of the earlier run, which
 * is how the tests see whether a choice was kept.
 */
#include <gtest/gtest.h>

#include "app/app_settings.h"
#include "commands/vrn_cmd.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/app/shell_fixture.h"

namespace vadoreru {
namespace {

// Inside vadoreru a plain testing:: means the project's own namespace, so gtest's base class has
// to be named from the global scope with a leading ::.
class ShellTest : public ::testing::Test, public testing::ShellFixture {};

// Gives the raw text of a value in the main section, or nullopt when the key was never written.
// The tests rely on that difference: EXPECT_FALSE(Stored(...)) says that nothing was stored, not
// that a zero was.
std::optional<std::string> Stored(const SettingsStore& s, const char* key) {
    return s.Read(settings::kMain, key);
}

TEST_F(ShellTest, FirstStartWithoutSettingsUsesTheDefaults) {
    Start();
    EXPECT_EQ(App().UpdateRate(), 2000);
    // All bits set is the value used when neither half of the word is stored, so the three
    // confirmations start out ticked.
    EXPECT_EQ(App().PreferenceWord(), 0xFFFFFFFFu);
    const DialogModel& bar = Frame().ReceiverTypeBar();
    EXPECT_EQ(bar.GetCurSel(ctl::kFamilyBox), 0);
    EXPECT_EQ(bar.GetItemText(ctl::kFamilyBox, 0), "Automatic");
    EXPECT_EQ(Frame().GetChosenFamily(), family::kNone);
    EXPECT_EQ(Frame().Menus().Installed().id, 2);
    EXPECT_EQ(Frame().StatusText(), "Ready");
    EXPECT_EQ(shows_, 1);
    // Reading the unchanged choice stores nothing.
    EXPECT_FALSE(Stored(settings_, settings::kDefaultFamily));
    EXPECT_FALSE(Stored(settings_, settings::kUpdateRate));
}

TEST_F(ShellTest, EachReceiverTypeGivesItsFamilyAndIsStoredWhenNextRead) {
    struct Case {
        int position;
        const char* text;
        int family;
    };
    // Automatic comes last because the bar starts at position 0 and reading an unchanged choice
    // stores nothing. As the first row it would fail: no value would be stored where "0" is
    // expected. Positions 3 and 4 share one family, so the stored value has to be the position,
    // not the family.
    const Case cases[] = {
        {1, "Vorrin Family", family::kVorrin},    {2, "Zemba Family", family::kZemba},
        {3, "Ostrel MkIII", family::kOstrelMkIV}, {4, "Ostrel MkIV", family::kOstrelMkIV},
        {5, "Ostrel MkV", family::kOstrelMkV},    {0, "Automatic", family::kNone}};
    Start();
    DialogModel& bar = Frame().ReceiverTypeBar();
    ASSERT_EQ(bar.GetCount(ctl::kFamilyBox), 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bar.GetItemText(ctl::kFamilyBox, c.position), c.text);
        // Empty in the first round and the previous row's position afterwards, for instance "1"
        // while row 2 is tested.
        const std::optional<std::string> before = Stored(settings_, settings::kDefaultFamily);
        ASSERT_TRUE(bar.UserSelect(ctl::kFamilyBox, c.position));
        // Picking an entry alone writes nothing; the next read does.
        EXPECT_EQ(Stored(settings_, settings::kDefaultFamily), before);
        EXPECT_EQ(Frame().GetChosenFamily(), c.family);
        EXPECT_EQ(Stored(settings_, settings::kDefaultFamily), std::to_string(c.position));
    }
}

TEST_F(ShellTest, ZembaChosenIsShownOnTheNextStart) {
    Start();
    Frame().ReceiverTypeBar().UserSelect(ctl::kFamilyBox, 2);
    // This read is also the step that stores position 2. Without it the restart would find no
    // stored choice and show Automatic again.
    EXPECT_EQ(Frame().GetChosenFamily(), family::kZemba);
    Restart();
    EXPECT_EQ(Frame().ReceiverTypeBar().GetCurSel(ctl::kFamilyBox), 2);
    EXPECT_EQ(Frame().ReceiverTypeBar().GetText(ctl::kFamilyBox), "Zemba Family");
    EXPECT_EQ(Frame().GetChosenFamily(), family::kZemba);
}

TEST_F(ShellTest, StoredPositionOutsideTheListGivesNoSelectionAndStays) {
    // The list has six entries, 0 to 5, so 6 is the first position past its end, 9 lies well
    // outside and -1 is below it.
    for (int stored : {9, 6, -1}) {
        SCOPED_TRACE(stored);
        settings_.SetInt(settings::kMain, settings::kDefaultFamily, stored);
        Restart();
        EXPECT_EQ(Frame().ReceiverTypeBar().GetCurSel(ctl::kFamilyBox), -1);
        EXPECT_EQ(Frame().GetChosenFamily(), family::kNone);
        // The read above found no selection and must not write that back, or a value the list
        // cannot show would be lost on the first poll of the bar.
        EXPECT_EQ(Stored(settings_, settings::kDefaultFamily), std::to_string(stored));
    }
    // Until the user picks an entry.
    Frame().ReceiverTypeBar().UserSelect(ctl::kFamilyBox, 1);
    EXPECT_EQ(Frame().GetChosenFamily(), family::kVorrin);
    EXPECT_EQ(Stored(settings_, settings::kDefaultFamily), "1");
}

TEST_F(ShellTest, TypedTextCountsAsAutomaticAndWritesNothing) {
    settings_.SetInt(settings::kMain, settings::kDefaultFamily, 4);
    Start();
    ASSERT_EQ(Frame().GetChosenFamily(), family::kOstrelMkIV);
    // The typed text equals the entry at position 5 letter for letter. It still counts as no
    // selection, so the family falls back to none and the stored 4 stays.
    ASSERT_TRUE(Frame().ReceiverTypeBar().UserSetText(ctl::kFamilyBox, "Ostrel MkV"));
    EXPECT_EQ(Frame().GetChosenFamily(), family::kNone);
    EXPECT_EQ(Stored(settings_, settings::kDefaultFamily), "4");
}

TEST_F(ShellTest, UpdateRateAcceptsOneToSixtyFiveSeconds) {
    struct Case {
        const char* typed;
        bool accepted;
        int rateMs;
    };
    // 1 and 65 are the ends of the accepted range, with 0 and 66 just outside. Spaces around the
    // number are allowed, trailing letters are not, and 99999999999 does not fit a 32-bit int. The
    // rate of 0 in refused rows is not compared with anything.
    const Case cases[] = {{"1", true, 1000}, {"65", true, 65000}, {" 7 ", true, 7000},
                          {"0", false, 0},   {"66", false, 0},    {"-5", false, 0},
                          {"", false, 0},    {"3x", false, 0},    {"99999999999", false, 0}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each row starts from the rate the previous one left: after "65" the dialog must open
        // with 65, and a refused row must still leave 65000 behind.
        const int before = App().UpdateRate();
        auto steps = user_.InDialog(dlg::kUpdateRate);
        steps.Inspect([before](const DialogModel& m) {
            EXPECT_EQ(m.GetText(ctl::kUpdateRateEdit), std::to_string(before / 1000));
        });
        steps.Type(ctl::kUpdateRateEdit, c.typed).Press(kIdOk);
        // A refused entry does not end the dialog. The script therefore needs two more steps, one
        // to close the message and one to cancel the dialog, or Invoke would run out of answers.
        if (!c.accepted) {
            user_.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
            user_.InDialog(dlg::kUpdateRate).Press(kIdCancel);
        }
        ASSERT_EQ(Invoke(cmd::kChangeUpdateRate), MenuBar::Outcome::kDone);
        EXPECT_TRUE(user_.Finished()) << user_.NextStep();
        EXPECT_EQ(App().UpdateRate(), c.accepted ? c.rateMs : before);
        if (!c.accepted) {
            // Stops the test here if no box was shown, since back() on an empty list is undefined.
            ASSERT_FALSE(user_.MessageBoxesSeen().empty());
            EXPECT_EQ(user_.MessageBoxesSeen().back().text, "Enter an integer between 1 and 65.");
        }
    }
    // The rate is kept when the program ends, not when the dialog closes.
    EXPECT_FALSE(Stored(settings_, settings::kUpdateRate));
}

TEST_F(ShellTest, PreferencesChangeOnlyTheThreeConfirmationBits) {
    struct Case {
        std::uint32_t stored;
        bool switchBox, download, swap;  // the boxes the user leaves ticked
        std::uint32_t expected;
    };
    // Bit 1 is the software switch, 2 the download and 4 the port swap. In the first row only the
    // download stays ticked, so the last digit goes from F (1111) to A (1010). The third row sets
    // 1 and 4 and gives 5. The upper digits must come through untouched.
    const Case cases[] = {
        {0xFFFFFFFFu, false, true, false, 0xFFFFFFFAu},
        {0xA5A5A5A0u, false, true, false, 0xA5A5A5A2u},
        {0x00000000u, true, false, true, 0x00000005u},
        {0x12340007u, false, false, false, 0x12340000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The word is stored as two 16-bit halves and is loaded at start-up, so it has to be
        // written before the restart.
        settings_.SetSplit32(settings::kMain, settings::kPreferencesLo, settings::kPreferencesHi,
                             c.stored);
        Restart();
        auto steps = user_.InDialog(dlg::kPreferences);
        steps.Inspect([&c](const DialogModel& m) {
            EXPECT_EQ(m.GetCheck(ctl::kConfirmSoftwareSwitch), (c.stored & 1) != 0);
            EXPECT_EQ(m.GetCheck(ctl::kConfirmSoftwareDownload), (c.stored & 2) != 0);
            EXPECT_EQ(m.GetCheck(ctl::kConfirmPortSwap), (c.stored & 4) != 0);
        });
        const std::pair<int, bool> wanted[] = {{ctl::kConfirmSoftwareSwitch, c.switchBox},
                                               {ctl::kConfirmSoftwareDownload, c.download},
                                               {ctl::kConfirmPortSwap, c.swap}};
        // Walks through 1, 2 and 4 in the same order as the boxes in wanted. A click toggles a
        // box, so only boxes that differ from the stored bit are clicked: 0x12340007 with nothing
        // ticked takes three clicks, 0xA5A5A5A0 with the download ticked takes one.
        std::uint32_t bit = 1;
        for (auto [box, ticked] : wanted) {
            if (((c.stored & bit) != 0) != ticked) steps.Click(box);
            bit <<= 1;
        }
        steps.Press(kIdOk);
        ASSERT_EQ(Invoke(cmd::kEditPreferences), MenuBar::Outcome::kDone);
        EXPECT_EQ(App().PreferenceWord(), c.expected);
        // The fallback of -1 cannot be mistaken for a stored half, which lies between 0 and 65535.
        // For 0x12340000 the halves are 0 and 0x1234.
        EXPECT_EQ(settings_.GetInt(settings::kMain, settings::kPreferencesLo, -1),
                  static_cast<int>(c.expected & 0xFFFF));
        EXPECT_EQ(settings_.GetInt(settings::kMain, settings::kPreferencesHi, -1),
                  static_cast<int>(c.expected >> 16));
    }
}

TEST_F(ShellTest, CancelledPreferencesChangeNothing) {
    Start();
    user_.InDialog(dlg::kPreferences).Click(ctl::kConfirmPortSwap).Press(kIdCancel);
    Invoke(cmd::kEditPreferences);
    EXPECT_EQ(App().PreferenceWord(), 0xFFFFFFFFu);
    EXPECT_FALSE(Stored(settings_, settings::kPreferencesLo));
}

TEST_F(ShellTest, ExitAsksFirstAndKeepsTheUpdateRateOnYes) {
    // A stored rate that differs from both the default and the new one lets the test tell "not
    // written yet" (5000) from "written on exit" (9000).
    settings_.SetInt(settings::kMain, settings::kUpdateRate, 5000);
    Start();
    user_.InDialog(dlg::kUpdateRate).Type(ctl::kUpdateRateEdit, "9").Press(kIdOk);
    Invoke(cmd::kChangeUpdateRate);

    user_.AnswerMessageBox(str::kConfirmQuit, modal_result::kNo);
    ASSERT_EQ(Invoke(cmd::kExit), MenuBar::Outcome::kDone);
    EXPECT_FALSE(Frame().Closed());
    EXPECT_FALSE(loop_.QuitRequested());
    EXPECT_EQ(Stored(settings_, settings::kUpdateRate), "5000");
    // Refers to the latest box and is read before the next question is asked, while it is still
    // the last one.
    const MessageBoxRequest& asked = user_.MessageBoxesSeen().back();
    EXPECT_EQ(asked.text, "Are you sure you want to quit Toolkit?");
    EXPECT_EQ(asked.icon, MessageBoxRequest::Icon::kQuestion);
    EXPECT_EQ(asked.buttons, MessageBoxRequest::Buttons::kYesNo);

    user_.AnswerMessageBox(str::kConfirmQuit, modal_result::kYes);
    Invoke(cmd::kExit);
    EXPECT_TRUE(Frame().Closed());
    EXPECT_TRUE(loop_.QuitRequested());
    EXPECT_EQ(Stored(settings_, settings::kUpdateRate), "9000");
}

TEST_F(ShellTest, ClosingByOtherMeansKeepsTheUpdateRateWithoutAsking) {
    Start();
    user_.InDialog(dlg::kUpdateRate).Type(ctl::kUpdateRateEdit, "65").Press(kIdOk);
    Invoke(cmd::kChangeUpdateRate);
    const std::size_t boxes = user_.MessageBoxesSeen().size();
    // Goes past the Exit command and with it the question, yet the rate must still be written, as
    // closing the frame is what ends the program here.
    Frame().Close();
    EXPECT_EQ(user_.MessageBoxesSeen().size(), boxes);
    EXPECT_EQ(Stored(settings_, settings::kUpdateRate), "65000");
    Restart();
    EXPECT_EQ(App().UpdateRate(), 65000);
}

TEST_F(ShellTest, MenuTwoOffersTheShellCommandsWithTheirPrompts) {
    struct Case {
        int command;
        bool enabled;
        const char* prompt;
    };
    // A null prompt means that only the presence and the enabled state of the command are checked.
    const Case cases[] = {
        {cmd::kChangeUpdateRate, true,
         "Changes the rate at which the Receiver Status screen is updated."},
        {cmd::kEditPreferences, true, "Edit Preferences"},
        {cmd::kExit, true, "Quit the application; prompts to save documents"},
        {cmd::kAbout, true, nullptr},
        {cmd::kViewStatusBar, true, "Show or hide the status bar"},
        // File New makes a macro.
        {cmd::kFileNew, true, "Create a new document"},
        {cmd::kFileOpen, true, nullptr},
    };
    Start();
    const MenuBar& menus = Frame().Menus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::optional<MenuEntry> entry = menus.FindEntry(c.command);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->enabled, c.enabled);
        if (c.prompt) {
            EXPECT_EQ(menus.PromptFor(c.command), c.prompt);
        }
    }
    EXPECT_EQ(menus.ReadyPrompt(), "Ready");
}

TEST_F(ShellTest, StatusTextIsShownAtOnce) {
    Start();
    Frame().SetStatusText("Testing for Vorrin Receiver ...");
    ASSERT_FALSE(shownMessages_.empty());
    EXPECT_EQ(shownMessages_.back(), "Testing for Vorrin Receiver ...");
    Frame().SetStatusText("");
    EXPECT_EQ(shownMessages_.back(), "");
}

TEST_F(ShellTest, StatusBarCommandTogglesItsCheckMark) {
    Start();
    EXPECT_TRUE(Frame().Menus().QueryState(cmd::kViewStatusBar).checked);
    Invoke(cmd::kViewStatusBar);
    EXPECT_FALSE(Frame().Menus().QueryState(cmd::kViewStatusBar).checked);
}

TEST_F(ShellTest, AboutShowsTheVersionTexts) {
    Start();
    user_.InDialog(dlg::kAbout)
        .Inspect([](const DialogModel& m) {
            EXPECT_EQ(m.Template().title, "About Vadoreru");
            EXPECT_EQ(m.GetText(ctl::kAboutName), "Vadoreru");
            EXPECT_EQ(m.GetText(ctl::kAboutProductVersion), "1.2.3");
            EXPECT_EQ(m.GetText(ctl::kAboutAuthor), "A. Author");
            EXPECT_EQ(m.GetText(ctl::kAboutLegalNotice), "Legal text");
        })
        .Press(kIdOk);
    EXPECT_EQ(Invoke(cmd::kAbout), MenuBar::Outcome::kDone);
    EXPECT_TRUE(user_.Finished());
}

TEST_F(ShellTest, StartUpEndsWhenNoReceiverDocumentCanBeMade) {
    // Built by hand instead of through Start(), because the failing factory has to be in place
    // before InitInstance runs. The count of 1 shows that a failed document is not tried a second
    // time.
    app_ = std::make_unique<CVrnTKApp>(loop_, settings_, VersionTexts{});
    int made = 0;
    app_->SetReceiverDocumentFactory([&made] {
        ++made;
        return false;
    });
    EXPECT_FALSE(app_->InitInstance(FrameHooks{}));
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace vadoreru
