// The table-driven setting dialogs, row by row: what each shows of a reply, what it writes for
// what the user chose, which group shape the firmware gets, and what a macro records. The rows
// themselves are checked by invariants rather than copied.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/codes.h"
#include "commands/command_table.h"
#include "dialogs/setting_dialog.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/dialogs/answering_view.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

using testing::AnsweringView;
using testing::DialogRig;
using testing::Replies;
using Lines = std::vector<std::string>;
using Act = std::function<void(ScriptedUser::DialogSteps&)>;

// Throws because a googletest ASSERT cannot be used in a function that returns a value; the
// exception fails the calling test before a null row is dereferenced.
const SettingRow& RowOf(int command) {
    const SettingRow* row = FindSettingRow(command);
    if (row == nullptr) throw std::logic_error("no row");
    return *row;
}

// A row that lists words has one for each button; otherwise its keywords are counted. The test of
// the templates holds this number against the buttons really present in the group.
int ButtonsOf(const SettingRow& row) {
    return static_cast<int>(row.words.empty() ? row.keywords.size() : row.words.size());
}

// The row's value as its control shows it: the edit's text, "#n" for the checked radio button
// (#-1 for none), "on" or "off" for a check box.
std::string Shown(const DialogModel& d, const SettingRow& row) {
    // There is no default, so a compiler that checks switches over enums can point out a new kind
    // of field. The value after the switch is for a field outside the three kinds; no test expects
    // it.
    switch (row.field) {
        case SettingRow::Field::kInteger:
            return d.GetText(row.control);
        case SettingRow::Field::kRadio:
            // row.control is the first button of its group, so the index counts from it: 0 is
            // row.control itself.
            return "#" + std::to_string(d.GetRadioIndex(row.control));
        case SettingRow::Field::kCheck:
            return d.GetCheck(row.control) ? "on" : "off";
    }
    return "?";
}

// The check runs both ways: each row must have a route and a fitting template, and each route to
// the shared dialog function must have a row. A row added on one side alone fails here without a
// dialog being run.
TEST(SettingRows, EachRowIsRoutedToTheTableAndItsTemplateHoldsItsControl) {
    for (const SettingRow& row : SettingRows()) {
        SCOPED_TRACE(MnemonicOf(row.code));
        const DialogRoute* route = FindDialogRoute(row.command);
        ASSERT_NE(route, nullptr);
        // Comparing function pointers proves that the command reaches the shared table-driven
        // dialog and not one of its own.
        EXPECT_EQ(route->run, &RunSettingDialog);
        // rfind from position 0 can match nowhere but at the start, so a result of 0 means that
        // the text begins with these words.
        EXPECT_EQ(LoadString(row.errorString).rfind("An error occurred", 0), 0U);

        const DialogTemplate* tmpl = FindDialogTemplate(row.dialog);
        ASSERT_NE(tmpl, nullptr);
        // The model is built from the template alone, so it shows the state before a receiver or a
        // macro has filled anything in.
        const DialogModel model(*tmpl);
        EXPECT_FALSE(model.IsEnabled(kIdOk));  // until the receiver has answered
        // An ASSERT, because the state of the control is read next and the rest of the checks
        // depend on it.
        ASSERT_TRUE(model.Has(row.control));
        const ControlState& control = model.State(row.control);
        switch (row.field) {
            case SettingRow::Field::kInteger:
                EXPECT_EQ(control.kind, ControlKind::kEdit);
                // A macro starts from the default, and OK checks the limits; a default outside
                // them would be refused even if the user changed nothing.
                EXPECT_GE(row.defaultValue, row.limits.low);
                EXPECT_LE(row.defaultValue, row.limits.high);
                break;
            case SettingRow::Field::kCheck:
                EXPECT_EQ(control.kind, ControlKind::kCheckBox);
                break;
            case SettingRow::Field::kRadio: {
                EXPECT_EQ(control.kind, ControlKind::kRadioButton);
                // A group is known by the id of its first button. Reading a radio index from
                // row.control relies on this.
                EXPECT_EQ(control.radioGroup, row.control);  // the group starts with it
                int buttons = 0;
                // The comparison adds 1 for a radio button of this group and 0 for anything else,
                // including buttons of other groups in the same dialog.
                for (const int id : model.ControlIds()) {
                    buttons += model.State(id).kind == ControlKind::kRadioButton &&
                               model.State(id).radioGroup == row.control;
                }
                EXPECT_EQ(buttons, ButtonsOf(row));
                // Button indexes count from 0, so in a group of two the highest default or
                // fallback is 1.
                EXPECT_LT(row.defaultButton, buttons);
                EXPECT_LT(row.fallback, buttons);
                // There may be more buttons than keywords but not the reverse, so a keyword that
                // matches has a button to check.
                EXPECT_LE(static_cast<int>(row.keywords.size()), buttons);
                break;
            }
        }
    }
    // The other direction: RunSettingDialog has to find a row for whatever command is routed to
    // it. Routes to other functions are skipped.
    for (const DialogRoute& route : DialogRoutes()) {
        if (route.run == &RunSettingDialog) {
            EXPECT_NE(FindSettingRow(route.command), nullptr);
        }
    }
}

// Every row against the simulated receiver: it reads the receiver's value, and OK writes that
// value back, so the dialog shows the same the next time.
TEST(SettingRows, EveryRowReadsTheReceiverAndWritesItsValueBackUnchanged) {
    // One rig serves all the rows, so the simulated receiver keeps its state between the two runs
    // of a row; with a fresh rig the second run could not show that the written value was kept.
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    for (const SettingRow& row : SettingRows()) {
        const std::string mnemonic(MnemonicOf(row.code));
        SCOPED_TRACE(mnemonic);
        // The inspecting lambdas hold references to these strings and run later, inside Run, so
        // the strings have to outlive the script.
        std::string first;
        std::string again;
        rig.user.InDialog(row.dialog)
            .WaitUntilEnabled(kIdOk)
            .Inspect([&](const DialogModel& d) { first = Shown(d, row); })
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(row.command), modal_result::kOk);
        // The lines are those of the latest run: the second run of the previous row also sent a
        // query, and it is not counted among the two expected here.
        const Lines written = rig.Written();
        ASSERT_EQ(written.size(), 2U);
        EXPECT_EQ(written[0], mnemonic + "\\r");
        // The value differs from row to row and is left open here; comparing what is shown before
        // and after checks it instead.
        EXPECT_EQ(written[1].rfind(mnemonic + "=", 0), 0U);
        rig.user.InDialog(row.dialog)
            .WaitUntilEnabled(kIdOk)
            .Inspect([&](const DialogModel& d) { again = Shown(d, row); })
            .Press(kIdCancel);
        // Cancel on the second run reads the value without writing it again.
        EXPECT_EQ(rig.Run(row.command), modal_result::kCancel);
        EXPECT_EQ(again, first);
    }
}

struct ReplyCase {
    int command;
    std::string reply;  // the value the receiver answers, as the engine hands it on
    std::string shown;  // see Shown; "" for an answer that cannot be read
};

// Radio answers are matched exactly or ignoring case, as each row says; a number must scan.
TEST(SettingRows, EachAnswerShowsInTheRowsControl) {
    // Two kinds of failure are told apart. An unknown radio word still opens the dialog, with the
    // row's fallback button or with none checked (#-1), while a number that does not scan brings
    // up the row's error box. The pairs that differ in case show the rule of the row: "scf" is
    // found as #2, but "dms" misses DMS and falls to #1, and "on" leaves the fan's box off.
    const ReplyCase cases[] = {
        {cmd::kMaskAngle, "15", "15"},
        {cmd::kMaskAngle, "abc", ""},
        {cmd::kAuxiliaryPortOutput, "EXTGPS", "#3"},
        {cmd::kAuxiliaryPortOutput, "scf", "#2"},
        {cmd::kDataPortOutput, "ertcm", "#1"},
        {cmd::kDisplayPositionFormat, "DMS", "#0"},
        {cmd::kDisplayPositionFormat, "dms", "#1"},  // anything but DMS is DM
        {cmd::kExternalRtcmSourceMode, "ONLY", "#3"},
        {cmd::kExternalRtcmSourceMode, "primary", "#-1"},
        {cmd::kExternalRtcmSourceTimeout, "32", "32"},
        {cmd::kExternalRtcmSourceTimeout, "soon", ""},
        {cmd::kReacquisitionDelay, "long", "#3"},
        {cmd::kReacquisitionDelay, "NEVER", "#-1"},
        {cmd::kFanControl, "ON", "on"},
        {cmd::kFanControl, "on", "off"},
        {cmd::kHeightDisplay, "ON", "on"},
        {cmd::kHeightDisplay, "OFF", "off"},
    };
    for (const ReplyCase& c : cases) {
        const SettingRow& row = RowOf(c.command);
        SCOPED_TRACE(std::string(MnemonicOf(row.code)) + " " + c.reply);
        DialogRig rig({"vorrin", "", {}, {}});
        // The reply is keyed by the row's own code, so the dialog gets it only if it asks with
        // that command.
        AnsweringView view(rig.loop, Replies({{row.code, c.reply}}));
        std::string shown;
        // An unreadable answer leads to the error box and no dialog steps. The text then stays
        // empty, which is what such a case expects, so both paths share the comparison at the end.
        if (c.shown.empty()) {
            rig.user.AnswerMessageBox(row.errorString, modal_result::kOk);
        } else {
            rig.user.InDialog(row.dialog)
                .WaitUntilEnabled(kIdOk)
                .Inspect([&](const DialogModel& d) { shown = Shown(d, row); })
                .Press(kIdCancel);
        }
        // Both paths end in Cancel: pressed in the dialog, or returned after the error box.
        EXPECT_EQ(rig.Run(row.command, &view), modal_result::kCancel);
        EXPECT_EQ(shown, c.shown);
    }
}

struct SetCase {
    int command;
    // Applied after OK has become enabled and before it is pressed, so it works on a dialog
    // already filled with the receiver's value.
    Act act;
    Lines written;  // the query and the set on the standard receiver (plain forms)
};

TEST(SettingRows, WhatTheUserChoosesIsWhatTheReceiverIsTold) {
    // Buttons are addressed as the first id of the group plus an offset, which relies on
    // consecutive ids: kAuxOutputNone + 3 is the fourth button, the same #3 that an EXTGPS answer
    // checks.
    const SetCase cases[] = {
        {cmd::kMaskAngle,
         [](auto& s) { s.Type(ctl::kMaskAngleEdit, "0"); },
         {"MTANGLE\\r", "MTANGLE=0\\r"}},
        {cmd::kAuxiliaryPortOutput,
         [](auto& s) { s.Click(ctl::kAuxOutputNone + 3); },
         {"AO\\r", "AO=EXTGPS\\r"}},
        {cmd::kDataPortOutput,
         [](auto& s) { s.Click(ctl::kDataOutputNmea + 1); },
         {"DO\\r", "DO=ERTCM\\r"}},
        {cmd::kDisplayPositionFormat,
         [](auto& s) { s.Click(ctl::kPositionFormatDm); },
         {"DISPPOSFMT\\r", "DISPPOSFMT=DM\\r"}},
        {cmd::kExternalRtcmSourceMode,
         [](auto& s) { s.Click(ctl::kExternalModeOff + 2); },
         {"FM\\r", "FM=SECONDARY\\r"}},
        {cmd::kExternalRtcmSourceTimeout,
         [](auto& s) { s.Type(ctl::kExternalTimeoutEdit, "1"); },
         {"FMTIMEOUT\\r", "FMTIMEOUT=1\\r"}},
        {cmd::kReacquisitionDelay,
         [](auto& s) { s.Click(ctl::kReacquisitionNone); },
         {"MTREACDELAY\\r", "MTREACDELAY=NONE\\r"}},
        {cmd::kFanControl,
         [](auto& s) { s.Click(ctl::kFanEnabled); },
         {"FANCONTROL\\r", "FANCONTROL=ON\\r"}},
        {cmd::kHeightDisplay,
         [](auto& s) { s.Click(ctl::kHeightDisplayEnabled); },
         {"MTHEIGHT\\r", "MTHEIGHT=ON\\r"}},
    };
    // The rig is shared, which is sound because each case changes a setting of its own and expects
    // exactly its own two lines.
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    for (const SetCase& c : cases) {
        const SettingRow& row = RowOf(c.command);
        SCOPED_TRACE(MnemonicOf(row.code));
        // The steps are kept in a variable so that the case's action can be added between the wait
        // and OK.
        auto steps = rig.user.InDialog(row.dialog).WaitUntilEnabled(kIdOk);
        c.act(steps);
        steps.Press(kIdOk);
        EXPECT_EQ(rig.Run(c.command), modal_result::kOk);
        EXPECT_EQ(rig.Written(), c.written);
        // Only the auxiliary output changes what the status window shows.
        EXPECT_EQ(rig.Engine().PollPhase(), row.readsStatusAgain ? 0 : 3);
        // Lets a restarted poll finish and the engine fall idle; otherwise the next case would
        // start in the middle of it and its phase check could fail.
        rig.RunUntil([&] { return rig.Engine().PollPhase() == 3 && !rig.Engine().Busy(); });
    }
}

TEST(SettingRows, ARadioWithNothingChosenOrANumberOutsideTheLimitsSendsNothing) {
    struct Case {
        int command;
        std::string reply;
        Act act;
        int message;
        // The text is compared as well as the id because two cases share the id: 33 is a number
        // and gets the row's limits, 1 to 32, while "x" is no number and gets 0 to 65535.
        const char* text;
    };
    // The first case needs no action: "primary" matches no button of its row, so OK meets a group
    // with nothing checked. The other two start from a valid 15 and spoil it.
    const Case cases[] = {
        {cmd::kExternalRtcmSourceMode, "primary", [](auto&) {}, str::kValueMustBeSelected,
         "A value must be selected for this field."},
        {cmd::kExternalRtcmSourceTimeout, "15",
         [](auto& s) { s.Type(ctl::kExternalTimeoutEdit, "33"); }, str::kEnterIntegerInRange,
         "Enter an integer between 1 and 32."},
        {cmd::kExternalRtcmSourceTimeout, "15",
         [](auto& s) { s.Type(ctl::kExternalTimeoutEdit, "x"); }, str::kEnterIntegerInRange,
         "Enter an integer between 0 and 65535."},
    };
    for (const Case& c : cases) {
        const SettingRow& row = RowOf(c.command);
        // The text names the case, since two of them use the same command.
        SCOPED_TRACE(c.text);
        DialogRig rig({"vorrin", "", {}, {}});
        AnsweringView view(rig.loop, Replies({{row.code, c.reply}}));
        auto steps = rig.user.InDialog(row.dialog).WaitUntilEnabled(kIdOk);
        c.act(steps);
        steps.Press(kIdOk);
        rig.user.AnswerMessageBox(c.message, modal_result::kOk);
        // The dialog is still open after the box and has to be left with Cancel; this is also why
        // Run returns kCancel although OK was pressed.
        rig.user.InDialog(row.dialog).Press(kIdCancel);
        EXPECT_EQ(rig.Run(c.command, &view), modal_result::kCancel);
        // Exactly one box, and an ASSERT because its text is read next.
        ASSERT_EQ(rig.user.MessageBoxesSeen().size(), 1U);
        EXPECT_EQ(rig.user.MessageBoxesSeen()[0].text, c.text);
        EXPECT_EQ(view.answered.size(), 1U);  // the query alone
    }
}

struct GateCase {
    int command;
    const char* firmware;
    Act act;
    std::string shownFirst;  // the factory value, read from wherever the query put it
    Lines written;
};

// Below 02.05.09 the maintenance rows read and write inside maintenance groups; from 02.05.09 on
// they are single commands. Plain rows stay plain whatever the firmware.
TEST(SettingRows, FirmwareDecidesTheGroupShape) {
    const Lines maint{"PW=0\\r", "MAINT=ON\\r"};
    // On either side of the limit the same click gives 8 lines or 2. Below it the query and the
    // set each have a group of four: access code, maintenance on, the command, maintenance off.
    // Maintenance mode is thus left while the user is still choosing. The last two cases are plain
    // rows on old firmware and keep their two lines.
    const GateCase cases[] = {
        {cmd::kReacquisitionDelay,
         "02.05.08",
         [](auto& s) { s.Click(ctl::kReacquisitionNone); },
         "#2",
         {"PW=0\\r", "MAINT=ON\\r", "MTREACDELAY\\r", "MAINT=OFF\\r", "PW=0\\r", "MAINT=ON\\r",
          "MTREACDELAY=NONE\\r", "MAINT=OFF\\r"}},
        {cmd::kReacquisitionDelay,
         "02.05.09",
         [](auto& s) { s.Click(ctl::kReacquisitionNone); },
         "#2",
         {"MTREACDELAY\\r", "MTREACDELAY=NONE\\r"}},
        {cmd::kHeightDisplay,
         "02.05.08",
         [](auto& s) { s.Click(ctl::kHeightDisplayEnabled); },
         "off",
         {"PW=0\\r", "MAINT=ON\\r", "MTHEIGHT\\r", "MAINT=OFF\\r", "PW=0\\r", "MAINT=ON\\r",
          "MTHEIGHT=ON\\r", "MAINT=OFF\\r"}},
        {cmd::kHeightDisplay,
         "02.05.09",
         [](auto& s) { s.Click(ctl::kHeightDisplayEnabled); },
         "off",
         {"MTHEIGHT\\r", "MTHEIGHT=ON\\r"}},
        {cmd::kAuxiliaryPortOutput,
         "02.05.08",
         [](auto& s) { s.Click(ctl::kAuxOutputNone + 1); },
         "#0",
         {"AO\\r", "AO=ERTCM\\r"}},
        {cmd::kExternalRtcmSourceTimeout,
         "02.05.03",
         [](auto& s) { s.Type(ctl::kExternalTimeoutEdit, "20"); },
         "15",
         {"FMTIMEOUT\\r", "FMTIMEOUT=20\\r"}},
    };
    for (const GateCase& c : cases) {
        const SettingRow& row = RowOf(c.command);
        SCOPED_TRACE(std::string(MnemonicOf(row.code)) + " at " + c.firmware);
        // The version is given to the simulated receiver and Identify runs before the dialog
        // opens, so the group shape follows from what the receiver reports.
        DialogRig rig({"vorrin", "", {std::string("firmware=") + c.firmware}, {}});
        rig.Identify();
        std::string shown;
        auto steps = rig.user.InDialog(row.dialog)
                         .WaitUntilEnabled(kIdOk)
                         .Inspect([&](const DialogModel& d) { shown = Shown(d, row); });
        c.act(steps);
        steps.Press(kIdOk);
        EXPECT_EQ(rig.Run(c.command), modal_result::kOk);
        // In a maintenance group the answer belongs to the third command, in the plain form to the
        // first; #2 on both sides of the limit shows that the right one was read.
        EXPECT_EQ(shown, c.shownFirst);
        EXPECT_EQ(rig.Written(), c.written);
    }
}

// A macro records the row's defaults; a row that may need maintenance mode records the
// maintenance form with the access code left as 0 for the player to fill in.
TEST(SettingRows, RecordingShowsTheDefaultsAndRecordsWhatLiveModeWouldSend) {
    struct Case {
        int command;
        Lines recorded;
    };
    // Mask angle, reacquisition delay and height display record four commands, although the live
    // test above sees them write one; the recorded form does not depend on the firmware of a
    // connected receiver.
    const Case cases[] = {
        {cmd::kMaskAngle, {"PW =0", "MAINT =ON", "MTANGLE =5", "MAINT =OFF"}},
        {cmd::kAuxiliaryPortOutput, {"AO =NONE"}},
        {cmd::kDataPortOutput, {"DO =NMEA"}},
        {cmd::kDisplayPositionFormat, {"DISPPOSFMT =DMS"}},
        {cmd::kExternalRtcmSourceMode, {"FM =OFF"}},
        {cmd::kExternalRtcmSourceTimeout, {"FMTIMEOUT =15"}},
        {cmd::kReacquisitionDelay, {"PW =0", "MAINT =ON", "MTREACDELAY =SHORT", "MAINT =OFF"}},
        {cmd::kFanControl, {"FANCONTROL =OFF"}},
        {cmd::kHeightDisplay, {"PW =0", "MAINT =ON", "MTHEIGHT =OFF", "MAINT =OFF"}},
    };
    for (const SettingRow& row : SettingRows()) {
        // The cases are looked up by command, so their order need not follow the table. A pointer
        // into the array stays valid because the array outlives the loop.
        const Case* c = nullptr;
        for (const Case& each : cases) {
            if (each.command == row.command) c = &each;
        }
        // A row added without a case stops the test here and is named, instead of going unchecked.
        ASSERT_NE(c, nullptr) << "no recording case for " << MnemonicOf(row.code);
        SCOPED_TRACE(MnemonicOf(row.code));
        DialogRig rig({"vorrin", "", {}, {}});
        auto macro = rig.MacroView();
        rig.user.InDialog(row.dialog)
            .Inspect([](const DialogModel& d) { EXPECT_TRUE(d.IsEnabled(kIdOk)); })
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(row.command, macro.get()), modal_result::kOk);
        // Recording must not reach the receiver, not even with a query.
        EXPECT_TRUE(rig.Written().empty());
        ASSERT_EQ(macro->Recorded().size(), 1U);
        // The recorded group is compared command by command; Describe writes a space before the
        // equals sign, unlike the lines that are sent.
        EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), c->recorded);
    }
}

}  // namespace
}  // namespace vadoreru
