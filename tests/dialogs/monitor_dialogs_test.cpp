// The receiver view's monitors, the antenna tracking voltage and the temperature: asked at each
// status tick, Done taking effect at the next tick or reply, the temperature's reset, replies
// that do not read, and groups whose dialog or engine has gone.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "dialogs/session_view.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/receiver_action_support.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using testing::Lines;

bool Shows(const DialogModel& d, int id) {
    return !d.GetText(id).empty();
}

// The voltage is asked at each tick, never at once, and Done only asks the dialog to close: it
// ends at the next tick, having sent nothing more. Escape and the close box act as Done.
TEST(AntennaVoltageMonitor, AsksAtEachTickAndDoneEndsItAtTheNextTick) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "done");
        DialogRig rig({"vorrin", "", {}, {}});
        rig.Identify();
        const std::size_t mark = rig.tap->transcript.size();
        std::int64_t openedAt = -1;
        std::int64_t donePressedAt = -1;
        auto steps = rig.user.InDialog(dlg::kAntennaTrackingVoltage);
        steps
            .Inspect([&](const DialogModel& d) {
                openedAt = rig.clock.NowMs();
                EXPECT_EQ(d.GetText(ctl::kAntennaVoltageText), "");  // nothing asked yet
            })
            .WaitUntil("two readings",
                       [&](const DialogModel&) {
                           return testing::Sent(*rig.tap, mark).size() == 2 && !rig.Engine().Busy();
                       })
            .Inspect([&](const DialogModel& d) {
                EXPECT_EQ(d.GetText(ctl::kAntennaVoltageText), "4.85");
                EXPECT_TRUE(d.IsEnabled(kIdCancel));  // the buttons stay usable meanwhile
            });
        if (escape) {
            steps.Close();
        } else {
            steps.Press(kIdCancel);
        }
        steps.Inspect([&](const DialogModel&) { donePressedAt = rig.clock.NowMs(); });
        rig.user.AnswerMessageBox(0, modal_result::kOk);
        std::int64_t endedAt = -1;
        EXPECT_EQ(testing::RunThenShowBox(rig, cmd::kAntennaTrackingVoltage, &endedAt),
                  modal_result::kCancel);

        std::vector<std::int64_t> asked;
        for (const testing::WireLine& line : testing::WireLines(*rig.tap, mark)) {
            if (line.direction == '>') asked.push_back(line.atMs);
        }
        ASSERT_EQ(asked.size(), 2U) << rig.tap->transcript.substr(mark);
        EXPECT_GT(asked[0], openedAt);  // the first query waits for the first tick
        EXPECT_EQ(asked[1] - asked[0], DialogRig::kUpdateRateMs);
        // Still open after Done (the step after it ran), closed at the next tick.
        EXPECT_GT(endedAt, donePressedAt);
        EXPECT_EQ(endedAt, asked[1] + DialogRig::kUpdateRateMs);
        EXPECT_EQ(testing::Sent(*rig.tap, mark), (Lines{"MTATV\\r", "MTATV\\r"}));
    }
}

// Below 02.05.09 each reading needs maintenance mode; the value comes from the third command.
TEST(AntennaVoltageMonitor, OlderFirmwareAsksInMaintenanceMode) {
    DialogRig rig({"vorrin", "", {"firmware=02.05.08"}, {}});
    rig.Identify();
    const std::size_t mark = rig.tap->transcript.size();
    rig.user.InDialog(dlg::kAntennaTrackingVoltage)
        .WaitUntil("a reading",
                   [](const DialogModel& d) { return Shows(d, ctl::kAntennaVoltageText); })
        .Inspect(
            [](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kAntennaVoltageText), "4.85"); })
        .Press(kIdCancel);
    rig.user.AnswerMessageBox(0, modal_result::kOk);
    EXPECT_EQ(testing::RunThenShowBox(rig, cmd::kAntennaTrackingVoltage), modal_result::kCancel);
    EXPECT_EQ(testing::Sent(*rig.tap, mark),
              (Lines{"PW=0\\r", "MAINT=ON\\r", "MTATV\\r", "MAINT=OFF\\r"}));
}

// A refused or unanswered reading shows the monitor's error and ends it.
TEST(Monitors, AFailedReadingShowsTheErrorAndCloses) {
    struct Case {
        int command;
        int dialog;
        const char* fault;
        int error;
    };
    const Case cases[] = {
        {cmd::kAntennaTrackingVoltage, dlg::kAntennaTrackingVoltage, "refuse:MTATV",
         str::kCouldNotGetAntennaVoltage},
        {cmd::kTemperature, dlg::kTemperature, "refuse:MTTEMP", str::kCouldNotGetTemperature},
        {cmd::kTemperature, dlg::kTemperature, "drop:MTTEMP", str::kCouldNotGetTemperature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        DialogRig rig({"vorrin", "", {}, {c.fault}});
        rig.Identify();
        rig.user.InDialog(c.dialog).Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.IsEnabled(kIdCancel));  // the buttons stay usable while it asks
        });
        rig.user.AnswerMessageBox(c.error, modal_result::kOk);
        EXPECT_EQ(rig.Run(c.command), modal_result::kCancel);
    }
}

// The temperature now, lowest and highest; Reset (" RESET", always in maintenance mode) starts
// the lowest and highest afresh; once Done was pressed, Reset closes the dialog.
TEST(TemperatureMonitor, ShowsTheReadingsAndResetStartsMinimumAndMaximumAfresh) {
    DialogRig rig({"vorrin", "", {"temperature=41"}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kTemperature)
        .WaitUntil("a reading",
                   [](const DialogModel& d) { return Shows(d, ctl::kTemperatureCurrent); })
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetText(ctl::kTemperatureCurrent), "41");
            EXPECT_EQ(d.GetText(ctl::kTemperatureMinimum), "38");
            EXPECT_EQ(d.GetText(ctl::kTemperatureMaximum), "45");
            EXPECT_TRUE(d.IsEnabled(kIdOk));
        })
        .Press(kIdOk)
        .WaitUntil("the reset reading",
                   [](const DialogModel& d) { return d.GetText(ctl::kTemperatureMinimum) == "41"; })
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kTemperatureMaximum), "41"); })
        .Press(kIdCancel)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kTemperature), modal_result::kCancel);
    const Lines sent = rig.Written();
    ASSERT_GE(sent.size(), 5U);
    EXPECT_EQ(sent[0], "MTTEMP\\r");
    EXPECT_EQ(Lines(sent.end() - 4, sent.end()),
              (Lines{"PW=0\\r", "MAINT=ON\\r", "MTTEMP RESET\\r", "MAINT=OFF\\r"}));
}

// The three values are scanned into fields of bounded size; a reply that does not give all three,
// or a value longer than a field, is no reading: message 59 and the dialog ends.
TEST(TemperatureMonitor, OnlyAReplyWithAllThreeValuesInBoundsReads) {
    struct Case {
        const char* what;
        std::string reply;
        Lines shown;  // current, minimum, maximum; none: no reading
    };
    const Case cases[] = {
        {"whole", "Temperature 41 degC (min 38 degC, max 45 degC)\r", {"41", "38", "45"}},
        {"longest values",
         "Temperature -12345678.01234 degC (min 1 degC, max 2 degC)",
         {"-12345678.01234", "1", "2"}},
        {"no maximum", "Temperature 41 degC (min 38 degC)\r", {}},
        {"a value too long", "Temperature 41 degC (min 38 degC, max 1234567890123456 degC)", {}},
        {"current too long",
         "Temperature " + std::string(200, '9') + " degC (min 38 degC, max 45 degC)",
         {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogRig rig({"vorrin", "", {}, {}});
        testing::HoldingView owner(rig.loop);
        auto steps = rig.user.InDialog(dlg::kTemperature);
        steps
            .Inspect([&](const DialogModel&) {
                rig.loop.Post(rig.loop.TopModal()->window, msg::kMonitorTick, 0);
            })
            .WaitUntil("the query is held",
                       [&](const DialogModel&) { return owner.held.size() == 1; })
            // Without a receiver the dialog asks in maintenance form: the value is the third.
            .Inspect([&](const DialogModel&) { owner.AnswerDone(2, c.reply); });
        if (!c.shown.empty()) {
            steps
                .WaitUntil("a reading",
                           [](const DialogModel& d) { return Shows(d, ctl::kTemperatureCurrent); })
                .Inspect([&](const DialogModel& d) {
                    EXPECT_EQ((Lines{d.GetText(ctl::kTemperatureCurrent),
                                     d.GetText(ctl::kTemperatureMinimum),
                                     d.GetText(ctl::kTemperatureMaximum)}),
                              c.shown);
                })
                .Press(kIdCancel);
            // (This owner has no engine: nothing would tick, so Done ends the dialog at once.)
        } else {
            rig.user.AnswerMessageBox(str::kCouldNotGetTemperature, modal_result::kOk);
        }
        EXPECT_EQ(rig.Run(cmd::kTemperature, &owner), modal_result::kCancel);
    }
}

// A monitor whose receiver goes away (its document closed, the session detached) while its query
// is out never sees a reply: the group went with the engine, the ledger stays balanced, and Done
// ends the dialog at once since no tick will come any more.
TEST(Monitors, AMonitorWhoseEngineGoesWhileItsQueryIsOutNeverSeesTheReply) {
    DialogRig rig({"vorrin", "", {}, {"slow:3000:MTATV"}});
    rig.Identify();
    auto queryOut = [&](const DialogModel&) {
        CommandEngine* engine = rig.view->GetEngine();
        const CVrnCmdArray* current = engine ? engine->CurrentGroup() : nullptr;
        return current != nullptr && current->tag == group_tag::kDialogQuery;
    };
    rig.user.InDialog(dlg::kAntennaTrackingVoltage)
        .WaitUntil("the query is out", queryOut)
        .Inspect([&](const DialogModel&) { rig.view->Session().Detach(); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kAntennaTrackingVoltage), modal_result::kCancel);
    // The answer arrives on a line nobody listens to any more.
    rig.driver.RunFor(5000);
    EXPECT_EQ(rig.ledger.Audit(), "");
}

// A dialog that ends while a group of its own is still out (Reset pressed, then Done, then Reset
// again) never sees that group's reply: it is destroyed with the dialog's window, and the group
// is still answered exactly once.
TEST(Monitors, ADialogClosedWithItsResetInFlightNeverSeesTheReply) {
    DialogRig rig({"vorrin", "", {}, {"slow:2000:MTTEMP#2"}});
    rig.Identify();
    rig.user.InDialog(dlg::kTemperature)
        .WaitUntil("a reading",
                   [](const DialogModel& d) { return Shows(d, ctl::kTemperatureCurrent); })
        .Press(kIdOk)
        .Press(kIdCancel)
        .WaitUntil("the reset is out",
                   [&](const DialogModel&) {
                       const std::string& t = rig.tap->transcript;
                       return t.find("MTTEMP RESET") != std::string::npos;
                   })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kTemperature), modal_result::kCancel);
    EXPECT_TRUE(rig.Engine().Busy());  // the reset's answer is still to come
    rig.RunUntil([&] { return !rig.Engine().Busy(); }, 10000);
    EXPECT_NE(rig.tap->transcript.find("min 41 degC, max 41 degC"), std::string::npos);
    EXPECT_EQ(rig.ledger.Audit(), "");
}

}  // namespace
}  // namespace vadoreru
