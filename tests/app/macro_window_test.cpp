// The macro window in the application: File New, editing by hand, recording from the menus, Save,
// Open, Close with its question, the recent-file list and printing, on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/codes.h"
#include "commands/command_table.h"
#include "dialogs/macros/mac_view.h"
#include "dialogs/macros/macro_window_document.h"
#include "macros/macro_document.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/app/shell_fixture.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru {
namespace {

using Lines = std::vector<std::string>;

// The position of a command in the macro command dialog's drop-down list.
int EntryOf(int code) {
    // The code must be in the command list, because the lookup result is dereferenced unchecked.
    return *FindMacroCommand(code);
}

// Each test works on the active macro window through the helpers below. They look the window up
// anew on every call, so they follow a window that was just opened, or closed and opened again.
class MacroWindowTest : public ::testing::Test, public testing::ShellFixture {
  protected:
    MacroWindowTest() { Start(); }
    ~MacroWindowTest() override {
        // Checked here for each test, so a test that queues steps nobody consumes fails without
        // having to ask by itself.
        EXPECT_TRUE(user_.Finished()) << "left over: " << user_.NextStep();
    }

    CVrnMacView& NewMacro() {
        EXPECT_EQ(Invoke(cmd::kFileNew), MenuBar::Outcome::kDone);
        return ActiveMacro();
    }
    CVrnMacView& ActiveMacro() {
        ChildFrame* active = Frame().ChildFrames().Active();
        auto* view = active ? dynamic_cast<CVrnMacView*>(active->ActiveView()) : nullptr;
        // An ASSERT cannot be used in a function that returns a value, and there is no view to
        // refer to. The exception ends the test as a failure instead.
        if (view == nullptr) throw std::runtime_error("no macro window is active");
        return *view;
    }
    Document& ActiveDocument() { return *ActiveMacro().GetDocument(); }
    DialogModel& Form() { return *ActiveMacro().Form(); }

    // Fills the window with commands whose lines are "A1", "A2", … (user commands show their
    // payload alone).
    void Fill(int count) {
        // Appends straight to the command box, past the menu commands. This leaves the document
        // unmodified and no line selected, which the cases for moves and for a selection of -1
        // build on.
        for (int i = 1; i <= count; ++i) {
            ActiveMacro().CommandBox().AppendCommand(std::make_unique<CVrnCmd>(
                family::kVorrin, code::kUserCommand, true, "A" + std::to_string(i)));
        }
    }
    // Reads the lines from the list control, so the tests compare what the user sees and not the
    // stored commands.
    Lines Shown() {
        Lines lines;
        for (int i = 0; i < Form().GetCount(ctl::kMacroCommandList); ++i)
            lines.push_back(Form().GetItemText(ctl::kMacroCommandList, i));
        return lines;
    }
    int Selection() { return ActiveMacro().Selection(); }
    void SelectLine(int line) { Form().UserSelect(ctl::kMacroCommandList, line); }
    // Only queues the steps; call it before the menu command that opens the dialog.
    void ChooseInCommandDialog(int code, std::string parameters) {
        user_.InDialog(dlg::kMacroCommand)
            .Select(ctl::kMacroCommandName, EntryOf(code))
            .Type(ctl::kMacroCommandParameters, std::move(parameters))
            .Press(kIdOk);
    }
};

TEST_F(MacroWindowTest, FileNewOpensAnEmptyMacroWindowWithTheMacroMenu) {
    CVrnMacView& view = NewMacro();
    EXPECT_EQ(ActiveDocument().Title(), "Vorrin Macro1");
    EXPECT_EQ(view.CommandBox().Count(), 0);
    EXPECT_EQ(Form().GetText(ctl::kMacroTitleEdit), "");
    EXPECT_FALSE(ActiveDocument().IsModified());
    const CommandState add = Frame().Menus().QueryState(cmd::kMacroAdd);
    EXPECT_TRUE(add.enabled);
    // The configuration dialogs record here; the commands that need a receiver are unavailable.
    EXPECT_TRUE(Frame().Menus().QueryState(cmd::kMaskAngle).enabled);
    EXPECT_FALSE(Frame().Menus().QueryState(cmd::kPlayMacro).enabled);
    EXPECT_TRUE(Frame().Menus().QueryState(cmd::kFileSave).enabled);
}

TEST_F(MacroWindowTest, AddInsertsBeforeTheSelectedLineUnlessItIsTheLast) {
    struct Case {
        int selected;
        Lines after;
        int newLine;
    };
    // With A2 (index 1) selected, the new line takes index 1 and A2 moves down. With the last line
    // (index 4) or nothing (-1) selected, it goes to the end, at index 5.
    const Case cases[] = {
        {1, {"A1", "MTANGLE=15", "A2", "A3", "A4", "A5"}, 1},
        {4, {"A1", "A2", "A3", "A4", "A5", "MTANGLE=15"}, 5},
        {-1, {"A1", "A2", "A3", "A4", "A5", "MTANGLE=15"}, 5},
    };
    for (const Case& c : cases) {
        // Each case opens a window of its own, so neither lines nor the modified flag carry over
        // from the case before.
        NewMacro();
        Fill(5);
        if (c.selected >= 0) SelectLine(c.selected);
        ChooseInCommandDialog(vorrin::kMaskAngle, "=15");
        Invoke(cmd::kMacroAdd);
        EXPECT_EQ(Shown(), c.after) << "selected " << c.selected;
        EXPECT_EQ(Selection(), c.newLine);
        EXPECT_TRUE(ActiveDocument().IsModified());
        const CVrnCmd* added = ActiveMacro().CommandBox().CommandAt(c.newLine);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->familyMask, family::kVorrin);
        EXPECT_TRUE(added->hasPayload);
    }
}

TEST_F(MacroWindowTest, TheCommandDialogWantsACommandAndCancelAddsNothing) {
    NewMacro();
    // Parameters without a chosen command are refused. The Cancel queued after the message box
    // shows that the dialog stayed open.
    user_.InDialog(dlg::kMacroCommand).Type(ctl::kMacroCommandParameters, "=1").Press(kIdOk);
    user_.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    user_.InDialog(dlg::kMacroCommand).Press(kIdCancel);
    Invoke(cmd::kMacroAdd);
    EXPECT_EQ(ActiveMacro().CommandBox().Count(), 0);
    EXPECT_FALSE(ActiveDocument().IsModified());

    // A table download is shown as its file name alone.
    ChooseInCommandDialog(code::kVbsTablesDownload, "site.tbl");
    Invoke(cmd::kMacroAdd);
    EXPECT_EQ(Shown(), Lines{"site.tbl"});
}

TEST_F(MacroWindowTest, EditRenewsTheLineAndRefusesWhatItCannotShow) {
    NewMacro();
    ActiveMacro().CommandBox().AppendCommand(
        std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kReset));
    // 46 stands for a code that the command list does not hold, which the second edit below must
    // refuse.
    ActiveMacro().CommandBox().AppendCommand(std::make_unique<CVrnCmd>(family::kVorrin, 46));
    // Nothing selected.
    user_.AnswerMessageBox(str::kNoCommandSelected, modal_result::kOk);
    Invoke(cmd::kMacroEdit);
    // A code the command list does not hold can be moved and deleted, not edited.
    SelectLine(1);
    user_.AnswerMessageBox(str::kInvalidMacroCommand, modal_result::kOk);
    Invoke(cmd::kMacroEdit);
    // A double-click edits; the dialog shows the command chosen and its parameters.
    user_.InDialog(dlg::kMacroCommand)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetCurSel(ctl::kMacroCommandName), EntryOf(vorrin::kReset));
            EXPECT_EQ(d.GetText(ctl::kMacroCommandParameters), "");
        })
        .Select(ctl::kMacroCommandName, EntryOf(vorrin::kAutoscan))
        .Type(ctl::kMacroCommandParameters, "=ON")
        .Press(kIdOk);
    Form().UserDoubleClick(ctl::kMacroCommandList, 0);
    ASSERT_EQ(Shown().size(), 2u);
    const CVrnCmd* edited = ActiveMacro().CommandBox().CommandAt(0);
    EXPECT_EQ(edited->code, vorrin::kAutoscan);
    // The command was built without a payload; the parameters typed in the dialog must have given
    // it one.
    EXPECT_TRUE(edited->hasPayload);
    EXPECT_EQ(Shown()[0].substr(Shown()[0].size() - 3), "=ON");
    EXPECT_EQ(Selection(), 0);
    EXPECT_TRUE(ActiveDocument().IsModified());
}

TEST_F(MacroWindowTest, DeleteSelectsTheLineThatTakesItsPlace) {
    NewMacro();
    // With nothing selected, Delete answers with a message only.
    user_.AnswerMessageBox(str::kNoCommandSelected, modal_result::kOk);
    Invoke(cmd::kMacroDelete);
    Fill(3);
    SelectLine(2);
    Invoke(cmd::kMacroDelete);
    EXPECT_EQ(Shown(), (Lines{"A1", "A2"}));
    EXPECT_EQ(Selection(), 1);
    SelectLine(0);
    Form().UserClick(ctl::kMacroRemoveButton);
    EXPECT_EQ(Shown(), Lines{"A2"});
    EXPECT_EQ(Selection(), 0);
    Invoke(cmd::kMacroDelete);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Selection(), -1);
}

TEST_F(MacroWindowTest, MovesKeepTheCommandAndItsSelection) {
    struct Case {
        int command;
        int selected;
        Lines after;
        int selectedAfter;
    };
    // A move past either end and a move without a selection leave order and selection as they
    // were. First and last shift the lines between: A3 moved first gives A3, A1, A2, A4.
    const Case cases[] = {
        {cmd::kMacroMoveUp, 2, {"A1", "A3", "A2", "A4"}, 1},
        {cmd::kMacroMoveUp, 0, {"A1", "A2", "A3", "A4"}, 0},
        {cmd::kMacroMoveDown, 1, {"A1", "A3", "A2", "A4"}, 2},
        {cmd::kMacroMoveDown, 3, {"A1", "A2", "A3", "A4"}, 3},
        {cmd::kMacroMoveFirst, 2, {"A3", "A1", "A2", "A4"}, 0},
        {cmd::kMacroMoveLast, 1, {"A1", "A3", "A4", "A2"}, 3},
        {cmd::kMacroMoveLast, -1, {"A1", "A2", "A3", "A4"}, -1},
        {cmd::kMacroMoveFirst, -1, {"A1", "A2", "A3", "A4"}, -1},
        {cmd::kMacroMoveUp, -1, {"A1", "A2", "A3", "A4"}, -1},
    };
    for (const Case& c : cases) {
        NewMacro();
        Fill(4);
        if (c.selected >= 0) SelectLine(c.selected);
        // Taken before the move, to compare object identity afterwards. With nothing selected the
        // index is -1, and the result is then not looked at.
        const CVrnCmd* moved = ActiveMacro().CommandBox().CommandAt(c.selected);
        Invoke(c.command);
        EXPECT_EQ(Shown(), c.after) << c.command << " from " << c.selected;
        EXPECT_EQ(Selection(), c.selectedAfter) << c.command << " from " << c.selected;
        // The same object moves: nothing is copied.
        if (c.selectedAfter >= 0) {
            EXPECT_EQ(ActiveMacro().CommandBox().CommandAt(c.selectedAfter), moved);
        }
        // Only a move that really changes the order may mark the document modified; otherwise
        // closing would ask about nothing.
        const bool changed = c.after != Lines{"A1", "A2", "A3", "A4"};
        EXPECT_EQ(ActiveDocument().IsModified(), changed) << c.command << " from " << c.selected;
    }
    EXPECT_TRUE(user_.MessageBoxesSeen().empty());
    // Move Down alone says that nothing is selected.
    user_.AnswerMessageBox(str::kNoCommandSelected, modal_result::kOk);
    Invoke(cmd::kMacroMoveDown);
}

TEST_F(MacroWindowTest, FixedGroupsAndDialogsRecordTheirWholeGroups) {
    NewMacro();
    Invoke(cmd::kClearVbsTables);
    driver_.RunFor(10);  // the window posts its fixed groups to itself
    EXPECT_EQ(Shown(), (Lines{"PW=0", "MAINT=ON", "MTVBS RESET", "MAINT=OFF"}));
    EXPECT_EQ(Selection(), 3);
    EXPECT_TRUE(ActiveDocument().IsModified());
    Invoke(cmd::kResetReceiver);
    driver_.RunFor(10);
    const Lines both = Shown();
    ASSERT_EQ(both.size(), 8u);
    // The second group follows the first, at indexes 4 to 7. The parentheses around the braces
    // keep their commas from splitting the macro's arguments.
    EXPECT_EQ((Lines{both.begin() + 4, both.end()}),
              (Lines{"PW=0", "MAINT=ON", "MTRESET", "EO=OFF"}));
    // A dialog opened from the window records its group and closes as after a success.
    user_.InDialog(dlg::kMinimumMaskAngle).Type(ctl::kMaskAngleEdit, "15").Press(kIdOk);
    Invoke(cmd::kMaskAngle);
    const Lines all = Shown();
    EXPECT_EQ(all.back(), "MAINT=OFF");
    // The search starts at index 8, behind the two groups of four recorded before, so only the
    // dialog's own group can satisfy it.
    EXPECT_NE(std::find(all.begin() + 8, all.end(), "MTANGLE=15"), all.end());
    EXPECT_EQ(Selection(), static_cast<int>(all.size()) - 1);
    for (int i = 0; i < ActiveMacro().CommandBox().Count(); ++i)
        EXPECT_EQ(ActiveMacro().CommandBox().CommandAt(i)->familyMask, family::kVorrin);
}

TEST_F(MacroWindowTest, SaveWritesTheEditedMacroAndOpenReadsItBack) {
    const TempFolder dir;
    const std::string path = dir / "line3.mac";
    NewMacro();
    Fill(2);
    Invoke(cmd::kClearVbsTables);
    driver_.RunFor(10);
    Form().UserSetText(ctl::kMacroTitleEdit, "A title longer than thirty characters");
    // The typed title has 37 characters; the edit keeps the first 30, up to "cha".
    EXPECT_EQ(Form().GetText(ctl::kMacroTitleEdit).size(), 30u);
    user_.AnswerFileChooser(path);
    Invoke(cmd::kFileSave);
    EXPECT_FALSE(ActiveDocument().IsModified());
    EXPECT_EQ(ActiveDocument().Title(), "line3.mac");

    // Loads the file into a separate document, so the check sees what was written to disk and not
    // what the window still holds.
    CVrnMacDoc saved;
    ASSERT_TRUE(LoadMacroFile(path, saved));
    EXPECT_EQ(saved.title, "A title longer than thirty cha");
    EXPECT_EQ(saved.familyNumber, kNewMacroFamilyNumber);
    // Two lines from Fill and four from the recorded group.
    ASSERT_EQ(saved.commands.GetCount(), 6u);

    // Closed and opened again from the recent-file list: the same lines and title.
    const Lines before = Shown();
    Invoke(cmd::kFileClose);
    EXPECT_EQ(Frame().ChildFrames().Active(), nullptr);
    EXPECT_EQ(Invoke(cmd::kRecentFile1), MenuBar::Outcome::kDone);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Form().GetText(ctl::kMacroTitleEdit), "A title longer than thirty cha");
    EXPECT_FALSE(ActiveDocument().IsModified());
}

TEST_F(MacroWindowTest, ClosingAskedAboutChangesOfTheListAndOfTheTitle) {
    NewMacro();
    Form().UserSetText(ctl::kMacroTitleEdit, "Renamed");
    EXPECT_TRUE(ActiveDocument().IsModified());
    // Changing the title alone is enough to bring up the question, and Cancel must leave the
    // window open.
    user_.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kCancel);
    Invoke(cmd::kFileClose);
    ASSERT_NE(Frame().ChildFrames().Active(), nullptr);
    // The main window's close asks too; Cancel keeps the program running.
    user_.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kCancel);
    Frame().Close();
    EXPECT_FALSE(Frame().Closed());
    // No discards the change and lets the main window close.
    user_.AnswerMessageBox(str::kSaveChangesQuestion, modal_result::kNo);
    Frame().Close();
    EXPECT_TRUE(Frame().Closed());
}

TEST_F(MacroWindowTest, AnUpdateKeepsTheEditsOfAModifiedMacro) {
    NewMacro();
    Fill(2);
    ActiveMacro().CommandBox().DeleteCommand(0);
    // The modified flag decides the outcome of an update: while it is set the window keeps its own
    // lines, and once it is cleared the document's content replaces them.
    ActiveDocument().SetModified(true);
    ActiveDocument().UpdateAllViews(nullptr);
    EXPECT_EQ(Shown(), Lines{"A2"});
    // A saved document is taken again.
    auto& macro = dynamic_cast<MacroDocument&>(ActiveDocument());
    macro.Macro().title = "From the file";
    macro.SetModified(false);
    macro.UpdateAllViews(nullptr);
    // The filled lines were never saved into the document, whose command list is still empty, so
    // taking it again clears the window.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Form().GetText(ctl::kMacroTitleEdit), "From the file");
}

TEST_F(MacroWindowTest, PrintPutsTheTitleFamilyAndNumberedLinesOnPaper) {
    NewMacro();
    Invoke(cmd::kClearVbsTables);
    // The fixed group arrives through a posted message, so printing without this run would find no
    // commands.
    driver_.RunFor(10);
    Form().UserSetText(ctl::kMacroTitleEdit, "Site 7");
    Invoke(cmd::kFilePrint);
    ASSERT_TRUE(loop_.LastPrintJob().has_value());
    const TextPrintJob& job = *loop_.LastPrintJob();
    EXPECT_EQ(job.heading, (Lines{"Macro: Site 7", "Receiver family: Vorrin", "4 commands"}));
    // Numbers are right-aligned in four columns and followed by two blanks.
    EXPECT_EQ(job.lines,
              (Lines{"   1  PW=0", "   2  MAINT=ON", "   3  MTVBS RESET", "   4  MAINT=OFF"}));
    EXPECT_EQ(job.footer, "Vorrin Macro1");
    // The job carries the page format with its placeholders unfilled.
    EXPECT_EQ(job.pageNumberFormat, "Page %1 of %2");
}

}  // namespace
}  // namespace vadoreru
