// The VBS/VRC settings (VBS parameters, the manual position, the VRC cell) and the VBS/VRC status
// monitor, against the simulated receivers of each family and against odd answers.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "dialogs/vorrin/vbs_status_flags.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/answering_view.h"
#include "tests/dialogs/dialog_rig.h"
#include "tests/dialogs/receiver_action_support.h"

namespace vadoreru {
namespace {

using testing::AnsweringView;
using testing::DialogRig;
using testing::Replies;
using Lines = std::vector<std::string>;

// ---- VBS parameters ----

TEST(VbsParameters, ReadsTheThreeValuesAndWritesThemRoundedToTenths) {
    // The two runs share a rig, so the second one shows what the simulated receiver kept from the
    // first.
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kVbsParameters)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // The simulated receiver's starting values. The exponent and the distance are shown
            // with one decimal, the number of sites as an integer.
            EXPECT_EQ(d.GetText(ctl::kVbsExponentEdit), "1.0");
            EXPECT_EQ(d.GetText(ctl::kVbsMinimumDistanceEdit), "400.0");
            EXPECT_EQ(d.GetText(ctl::kVbsMaximumSitesEdit), "31");
        })
        .Type(ctl::kVbsExponentEdit, "1.26")
        .Type(ctl::kVbsMinimumDistanceEdit, "100000")
        .Type(ctl::kVbsMaximumSitesEdit, " 1 ")
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kVbsParameters), modal_result::kOk);
    // The dialog asks for its three values in turn and sends the three sets in the same order. On
    // the way 1.26 is rounded to 1.3, 100000 gains its decimal, and the spaces around the 1 are
    // dropped. 100000 is also the upper limit, so the limit itself is accepted.
    EXPECT_EQ(rig.Written(),
              (Lines{"VBSEXPONENT\\r", "VBSDISTANCE\\r", "VBSMAXSITES\\r", "VBSEXPONENT=1.3\\r",
                     "VBSDISTANCE=100000.0\\r", "VBSMAXSITES=1\\r"}));

    rig.user.InDialog(dlg::kVbsParameters)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // The rounded value comes back, not the 1.26 that was typed.
            EXPECT_EQ(d.GetText(ctl::kVbsExponentEdit), "1.3");
            EXPECT_EQ(d.GetText(ctl::kVbsMinimumDistanceEdit), "100000.0");
            EXPECT_EQ(d.GetText(ctl::kVbsMaximumSitesEdit), "1");
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kVbsParameters), modal_result::kCancel);
}

// Each field outside its limits is refused where it was typed, and nothing is sent.
TEST(VbsParameters, ValuesOutsideTheirLimitsAreRefusedWhereTyped) {
    // The rows lie just outside the limits: 0.4 and 3.6 around 0.5 to 3.5, 0.9 and 100000.1 around
    // 1 to 100000, 0 and 32 around 1 to 31. Text that does not read as the wanted kind of number
    // gets a message without a range, as "one" does for the exponent and 2.5 does for the sites.
    const struct {
        int control;
        const char* typed;
        int messageId;
        const char* message;
    } cases[] = {
        {ctl::kVbsExponentEdit, "0.4", str::kEnterNumberInRange,
         "Enter a number between 0.5 and 3.5."},
        {ctl::kVbsExponentEdit, "3.6", str::kEnterNumberInRange,
         "Enter a number between 0.5 and 3.5."},
        {ctl::kVbsExponentEdit, "one", str::kEnterNumber, "Enter a number."},
        {ctl::kVbsMinimumDistanceEdit, "0.9", str::kEnterNumberInRange,
         "Enter a number between 1 and 100000."},
        {ctl::kVbsMinimumDistanceEdit, "100000.1", str::kEnterNumberInRange,
         "Enter a number between 1 and 100000."},
        {ctl::kVbsMaximumSitesEdit, "0", str::kEnterIntegerInRange,
         "Enter an integer between 1 and 31."},
        {ctl::kVbsMaximumSitesEdit, "32", str::kEnterIntegerInRange,
         "Enter an integer between 1 and 31."},
        {ctl::kVbsMaximumSitesEdit, "2.5", str::kEnterInteger, "Enter an integer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogRig rig({"vorrin", "", {}, {}});
        rig.Identify();
        // The other two fields keep the valid values just read, so the one typed here is the one
        // that causes the refusal.
        rig.user.InDialog(dlg::kVbsParameters)
            .WaitUntilEnabled(kIdOk)
            .Type(c.control, c.typed)
            .Press(kIdOk);
        rig.user.AnswerMessageBox(c.messageId, modal_result::kOk);
        // The dialog survives the refusal with the focus on the offending field, and Cancel then
        // ends it.
        rig.user.InDialog(dlg::kVbsParameters)
            .Inspect([&](const DialogModel& d) { EXPECT_EQ(d.Focus(), c.control); })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kVbsParameters), modal_result::kCancel);
        // Three lines are the three opening queries. A fourth would mean that a set went out
        // before all the fields had been checked.
        EXPECT_EQ(rig.Written().size(), 3U);
        // Exactly one box is expected, so a field is not reported twice. Its full text is compared
        // because the same message id serves fields with different limits.
        ASSERT_EQ(rig.user.MessageBoxesSeen().size(), 1U);
        EXPECT_EQ(rig.user.MessageBoxesSeen()[0].text, c.message);
    }
}

// A refusal of any of the three, and an answer that is no number, end the dialog with its message.
TEST(VbsParameters, ARefusalOrAnUnreadableAnswerEndsWithTheMessage) {
    {
        // The number after the # picks the occurrence to refuse. The first VBSMAXSITES is the
        // query, which has to succeed for OK to be enabled, and the second is the set. Being the
        // last of the three sets, it shows that a late refusal still fails the command.
        DialogRig rig({"vorrin", "", {}, {"refuse:VBSMAXSITES#2"}});
        rig.Identify();
        rig.user.InDialog(dlg::kVbsParameters).WaitUntilEnabled(kIdOk).Press(kIdOk);
        rig.user.AnswerMessageBox(str::kCouldNotGetSetVbsParameters, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kVbsParameters), modal_result::kCancel);
    }
    // The unreadable distance sits between two good answers, so one bad value out of the three is
    // enough to fail the reading. An empty answer counts as unreadable too.
    for (const char* distance : {"far", ""}) {
        SCOPED_TRACE(distance);
        DialogRig rig({"vorrin", "", {}, {}});
        AnsweringView view(rig.loop, Replies({{vorrin::kVbsExponent, "1.5"},
                                              {vorrin::kVbsMinimumDistance, distance},
                                              {vorrin::kVbsMaximumSites, "7"}}));
        // The dialog ends by itself while reading, so the script holds no step for it.
        rig.user.AnswerMessageBox(str::kCouldNotGetSetVbsParameters, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kVbsParameters, &view), modal_result::kCancel);
    }
}

TEST(VbsParameters, RecordingShowsTheDefaultsAndRecordsTheThreeSets) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.InDialog(dlg::kVbsParameters)
        .Inspect([](const DialogModel& d) {
            // OK is enabled at once because nothing is read while recording. The fields hold the
            // dialog's own defaults, which match the simulated receiver's starting values.
            EXPECT_TRUE(d.IsEnabled(kIdOk));
            EXPECT_EQ(d.GetText(ctl::kVbsExponentEdit), "1.0");
            EXPECT_EQ(d.GetText(ctl::kVbsMinimumDistanceEdit), "400.0");
            EXPECT_EQ(d.GetText(ctl::kVbsMaximumSitesEdit), "31");
        })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kVbsParameters, macro.get()), modal_result::kOk);
    // The three sets form one recorded entry, described as three lines in the order used for
    // sending.
    ASSERT_EQ(macro->Recorded().size(), 1U);
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]),
              (Lines{"VBSEXPONENT =1.0", "VBSDISTANCE =400.0", "VBSMAXSITES =31"}));
}

// ---- Manual VBS/VRC position ----

TEST(ManualPosition, AVorrinShowsItsPositionAndTakesTheNewOne) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kManualVbsPosition)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // The position read is 51 degrees 28 minutes 40.44 seconds North and 0 degrees, 5.40
            // seconds West. The radio indexes count from the North and East buttons, so 0 means
            // North or East and 1 means South or West.
            EXPECT_EQ(d.GetText(ctl::kLatitudeDegreesEdit), "51");
            EXPECT_EQ(d.GetText(ctl::kLatitudeMinutesEdit), "28");
            EXPECT_EQ(d.GetText(ctl::kLatitudeSecondsEdit), "40.44");
            EXPECT_EQ(d.GetRadioIndex(ctl::kLatitudeNorth), 0);
            EXPECT_EQ(d.GetText(ctl::kLongitudeDegreesEdit), "0");
            EXPECT_EQ(d.GetText(ctl::kLongitudeSecondsEdit), "5.40");
            EXPECT_EQ(d.GetRadioIndex(ctl::kLongitudeEast), 1);
        })
        .Type(ctl::kLatitudeDegreesEdit, "33")
        .Type(ctl::kLatitudeMinutesEdit, "52")
        .Type(ctl::kLatitudeSecondsEdit, "4.5")
        .Click(ctl::kLatitudeSouth)
        .Type(ctl::kLongitudeDegreesEdit, "151")
        .Type(ctl::kLongitudeMinutesEdit, "12")
        .Type(ctl::kLongitudeSecondsEdit, "59.9")
        .Click(ctl::kLongitudeEast)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kManualVbsPosition), modal_result::kOk);
    // Degrees and minutes go out as integers and seconds with six decimals, followed by the letter
    // of the hemisphere, latitude before longitude. The test changes both hemispheres, so a letter
    // left over from the reading would show.
    EXPECT_EQ(rig.Written(), (Lines{"VBSPOS\\r", "VBSPOS=33,52,4.500000,S,151,12,59.900000,E\\r"}));
    rig.user.InDialog(dlg::kManualVbsPosition)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // Seconds are shown with two decimals however many were sent, so 4.500000 reads 4.50.
            EXPECT_EQ(d.GetText(ctl::kLatitudeSecondsEdit), "4.50");
            EXPECT_EQ(d.GetRadioIndex(ctl::kLatitudeNorth), 1);
            EXPECT_EQ(d.GetText(ctl::kLongitudeDegreesEdit), "151");
            EXPECT_EQ(d.GetRadioIndex(ctl::kLongitudeEast), 0);
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kManualVbsPosition), modal_result::kCancel);
}

// Seven items (no longitude letter) read as East; fewer, or an unreadable answer, fail.
TEST(ManualPosition, AnswersOfSevenItemsAreEastAndShorterOnesFail) {
    {
        DialogRig rig({"vorrin", "", {}, {}});
        // The test skips Identify, so it sets the family itself. The answering view is given this
        // document, and the form of the position depends on the receiver's family.
        rig.doc->familyCode = family::kVorrin;
        // Three numbers and a letter for the latitude, then three numbers for the longitude: seven
        // items, with the closing letter left out.
        AnsweringView view(rig.loop, Replies({{vorrin::kManualPosition, "51,30,30.0,N,0,7,15.0"}}),
                           rig.doc.get());
        rig.user.InDialog(dlg::kManualVbsPosition)
            .WaitUntilEnabled(kIdOk)
            .Inspect([](const DialogModel& d) {
                EXPECT_EQ(d.GetText(ctl::kLatitudeSecondsEdit), "30.00");
                EXPECT_EQ(d.GetText(ctl::kLongitudeMinutesEdit), "7");
                // Index 0 is East, the reading chosen when the letter is missing.
                EXPECT_EQ(d.GetRadioIndex(ctl::kLongitudeEast), 0);
            })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kManualVbsPosition, &view), modal_result::kCancel);
    }
    // Four items hold a latitude alone, the empty answer holds nothing, and the last is text. All
    // three end with the same message before the user can do anything.
    for (const char* reply : {"51,30,30.0,N", "", "position unknown"}) {
        SCOPED_TRACE(reply);
        DialogRig rig({"vorrin", "", {}, {}});
        rig.doc->familyCode = family::kVorrin;
        AnsweringView view(rig.loop, Replies({{vorrin::kManualPosition, reply}}), rig.doc.get());
        rig.user.AnswerMessageBox(str::kCouldNotGetSetManualVbsPosition, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kManualVbsPosition, &view), modal_result::kCancel);
    }
}

// Degrees, minutes and seconds are limited each, and a coordinate at its highest degree takes no
// minutes or seconds beyond it: 90 degrees and 1 minute of latitude lies past the pole.
TEST(ManualPosition, CoordinatesPastThePoleOrTheDateLineAreRefused) {
    // The upper limit in the message depends on what was typed. For latitude degrees, 91 is
    // checked against 90, but 256 is already stopped by a wider check up to 255. The seconds stop
    // at 59.9, so 59.95 is refused. With the degrees at their highest, the range for minutes and
    // seconds shrinks to 0 and the message says so.
    const struct {
        int control;  // where the value is typed and the focus goes back
        const char* typed;
        const char* message;
        int degreesControl;  // set to its highest degree first, or 0
    } cases[] = {
        {ctl::kLatitudeDegreesEdit, "91", "Enter an integer between 0 and 90.", 0},
        {ctl::kLatitudeDegreesEdit, "256", "Enter an integer between 0 and 255.", 0},
        {ctl::kLatitudeMinutesEdit, "60", "Enter an integer between 0 and 59.", 0},
        {ctl::kLatitudeSecondsEdit, "59.95", "Enter a number between 0 and 59.9.", 0},
        {ctl::kLongitudeDegreesEdit, "181", "Enter an integer between 0 and 180.", 0},
        {ctl::kLatitudeMinutesEdit, "59", "Enter an integer between 0 and 0.",
         ctl::kLatitudeDegreesEdit},
        {ctl::kLatitudeSecondsEdit, "0.1", "Enter a number between 0 and 0.",
         ctl::kLatitudeDegreesEdit},
        {ctl::kLongitudeMinutesEdit, "30", "Enter an integer between 0 and 0.",
         ctl::kLongitudeDegreesEdit},
        {ctl::kLongitudeSecondsEdit, "1", "Enter a number between 0 and 0.",
         ctl::kLongitudeDegreesEdit},
    };
    // Finds the id of the expected box from the wording of its text, so that the table need not
    // list both. The texts for degrees and minutes begin with "Enter an integer" and those for
    // seconds with "Enter a number".
    const auto messageId = [](const char* message) {
        return std::string_view(message).starts_with("Enter an integer") ? str::kEnterIntegerInRange
                                                                         : str::kEnterNumberInRange;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogRig rig({"vorrin", "", {}, {}});
        rig.Identify();
        // The steps are kept in a variable because some rows need extra typing between the wait
        // and the final entry.
        auto steps = rig.user.InDialog(dlg::kManualVbsPosition);
        steps.WaitUntilEnabled(kIdOk);
        // At the highest degree, with the minutes and seconds read cleared.
        if (c.degreesControl == ctl::kLatitudeDegreesEdit) {
            // The receiver's position has 28 minutes and 40.44 seconds of latitude. At 90 degrees
            // those would be refused themselves, so both are set to 0 and the value typed
            // afterwards is the only one past the limit.
            steps.Type(c.degreesControl, "90")
                .Type(ctl::kLatitudeMinutesEdit, "0")
                .Type(ctl::kLatitudeSecondsEdit, "0");
        }
        if (c.degreesControl == ctl::kLongitudeDegreesEdit) {
            // The same for longitude at 180 degrees, where the seconds read from the receiver are
            // 5.40 and would otherwise be refused before the value under test.
            steps.Type(c.degreesControl, "180")
                .Type(ctl::kLongitudeMinutesEdit, "0")
                .Type(ctl::kLongitudeSecondsEdit, "0");
        }
        // Typed last so that it replaces the 0 put into the same field by the steps above.
        steps.Type(c.control, c.typed).Press(kIdOk);
        rig.user.AnswerMessageBox(messageId(c.message), modal_result::kOk);
        // The focus returns to the field at fault, not to the degrees, even where the degrees are
        // what narrowed its range.
        rig.user.InDialog(dlg::kManualVbsPosition)
            .Inspect([&](const DialogModel& d) { EXPECT_EQ(d.Focus(), c.control); })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kManualVbsPosition), modal_result::kCancel);
        // The opening query and nothing else: a refused position is not sent, and Cancel sends
        // nothing either.
        EXPECT_EQ(rig.Written(), Lines{"VBSPOS\\r"});
        ASSERT_EQ(rig.user.MessageBoxesSeen().size(), 1U);
        EXPECT_EQ(rig.user.MessageBoxesSeen()[0].text, c.message);
    }
}

// The pole and the date line themselves are positions.
TEST(ManualPosition, ThePoleAndTheDateLineAreAccepted) {
    // The counterpart of the refusals: 90 and 180 degrees pass as long as the minutes and seconds
    // are 0, and "0.0" counts as 0.
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kManualVbsPosition)
        .WaitUntilEnabled(kIdOk)
        .Type(ctl::kLatitudeDegreesEdit, "90")
        .Type(ctl::kLatitudeMinutesEdit, "0")
        .Type(ctl::kLatitudeSecondsEdit, "0")
        .Type(ctl::kLongitudeDegreesEdit, "180")
        .Type(ctl::kLongitudeMinutesEdit, "0")
        .Type(ctl::kLongitudeSecondsEdit, "0.0")
        .Click(ctl::kLongitudeWest)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kManualVbsPosition), modal_result::kOk);
    // Only the last line matters here, since the opening query comes before it. West is kept at
    // 180 degrees as chosen and not turned into East.
    EXPECT_EQ(rig.Written().back(), "VBSPOS=90,0,0.000000,N,180,0,0.000000,W\\r");
}

// A Zemba is not asked; it is seeded with a GGA sentence. An Ostrel takes nothing: OK leaves the
// dialog open.
TEST(ManualPosition, AZembaGetsAGgaSentenceAndAnOstrelNothing) {
    {
        // The Zemba's fields open at zero because there is no reading to fill them. The longitude
        // degrees are not typed below and so stay 0.
        DialogRig rig({"zemba", "", {}, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kManualVbsPosition)
            .WaitUntilEnabled(kIdOk)
            .Inspect([](const DialogModel& d) {
                EXPECT_EQ(d.GetText(ctl::kLatitudeDegreesEdit), "0");
                EXPECT_EQ(d.GetText(ctl::kLongitudeSecondsEdit), "0.00");
            })
            .Type(ctl::kLatitudeDegreesEdit, "51")
            .Type(ctl::kLatitudeMinutesEdit, "30")
            .Type(ctl::kLatitudeSecondsEdit, "30")
            .Type(ctl::kLongitudeMinutesEdit, "7")
            .Type(ctl::kLongitudeSecondsEdit, "15")
            .Click(ctl::kLongitudeWest)
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kManualVbsPosition), modal_result::kOk);
        // Taken once into a local, since a further call to Written would cover only what was sent
        // after this one.
        const Lines written = rig.Written();
        // One line in all, which shows that no query went out before the sentence.
        ASSERT_EQ(written.size(), 1U);
        // GGA gives degrees and decimal minutes run together. 30 minutes 30 seconds are 30.5
        // minutes, so the latitude is 5130.500; 7 minutes 15 seconds are 7.25, so the longitude is
        // 00007.250. Calling rfind from position 0 tests for a prefix, which leaves the rest of
        // the sentence unchecked.
        EXPECT_EQ(written[0].rfind("$GPGGA,010101,5130.500,N,00007.250,W,1", 0), 0U) << written[0];
    }
    {
        // For an Ostrel, OK has no effect: the dialog stays up with OK still enabled, nothing is
        // written, and Cancel is what ends it.
        DialogRig rig({"ostrel-mkiv", "", {}, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kManualVbsPosition)
            .WaitUntilEnabled(kIdOk)
            .Press(kIdOk)
            .Inspect([](const DialogModel& d) { EXPECT_TRUE(d.IsEnabled(kIdOk)); })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kManualVbsPosition), modal_result::kCancel);
        EXPECT_TRUE(rig.Written().empty());
    }
}

// A macro records the form of its family.
TEST(ManualPosition, RecordingRecordsTheMacroFamilysForm) {
    // Both rows record the untouched dialog, a position of zero that is North and East, so they
    // differ only in the form: a VBSPOS command for one family and a GGA sentence for the other.
    const struct {
        int family;
        Lines recorded;
    } cases[] = {
        {family::kVorrin, {"VBSPOS =0,0,0.000000,N,0,0,0.000000,E"}},
        {family::kZemba, {"$GPGGA,010101, 0000.000,N,00000.000,E,1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        DialogRig rig({"vorrin", "", {}, {}});
        // The family comes from the macro view and not from the rig, which is a Vorrin in both
        // rounds.
        auto macro = rig.MacroView(c.family);
        rig.user.InDialog(dlg::kManualVbsPosition)
            .Inspect([](const DialogModel& d) { EXPECT_TRUE(d.IsEnabled(kIdOk)); })
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kManualVbsPosition, macro.get()), modal_result::kOk);
        ASSERT_EQ(macro->Recorded().size(), 1U);
        EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), c.recorded);
    }
}

// ---- VRC cell selection ----

TEST(VrcCell, ShowsTheEnabledCellAndEnablesTheChosenOne) {
    // The first run selects another cell and the second checks that the receiver kept it. Cells
    // count from 1 and radio indexes from 0, so index 0 is cell 1.
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kVrcCellSelection)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetRadioIndex(ctl::kFirstVrcCellRadio), 0);
            EXPECT_EQ(d.Focus(), ctl::kFirstVrcCellRadio);
        })
        .Click(ctl::kFirstVrcCellRadio + 30)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kVrcCellSelection), modal_result::kOk);
    // The button 30 places after the first is cell 31, the last one. The expression relies on the
    // radio buttons having consecutive control ids.
    EXPECT_EQ(rig.Written(), (Lines{"CE\\r", "CE=31\\r"}));
    rig.user.InDialog(dlg::kVrcCellSelection)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetRadioIndex(ctl::kFirstVrcCellRadio), 30);
            // The focus follows the cell in use instead of resting on the first button.
            EXPECT_EQ(d.Focus(), ctl::kFirstVrcCellRadio + 30);
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kVrcCellSelection), modal_result::kCancel);
}

// Cell 0 (none) and a cell beyond the 31 check no button, and OK then writes cell 0; an answer
// that is no number fails.
TEST(VrcCell, NoCellOrAnUnknownOneChecksNothingAndWritesZero) {
    // The two values lie just outside the cells 1 to 31, one at either end. Neither counts as a
    // failure, so the dialog still opens and OK is enabled.
    for (const char* reply : {"0", "32"}) {
        SCOPED_TRACE(reply);
        DialogRig rig({"vorrin", "", {}, {}});
        AnsweringView view(rig.loop, Replies({{vorrin::kEnabledVrcCell, reply}}));
        rig.user.InDialog(dlg::kVrcCellSelection)
            .WaitUntilEnabled(kIdOk)
            .Inspect([](const DialogModel& d) {
                // -1 means that no button of the group is checked.
                EXPECT_EQ(d.GetRadioIndex(ctl::kFirstVrcCellRadio), -1);
            })
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kVrcCellSelection, &view), modal_result::kOk);
        // The view counts both requests, the query and the set. The second is the one sent by OK
        // with nothing checked, and it carries cell 0.
        ASSERT_EQ(view.answered.size(), 2U);
        EXPECT_EQ(testing::Describe(*view.answered[1]), Lines{"CE =0"});
    }
    DialogRig rig({"vorrin", "", {}, {}});
    AnsweringView view(rig.loop, Replies({{vorrin::kEnabledVrcCell, "none"}}));
    // Unlike 0 and 32, a word cannot be read as a cell, so the command ends with the message and
    // needs no dialog step.
    rig.user.AnswerMessageBox(str::kCouldNotGetSetVrcCell, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kVrcCellSelection, &view), modal_result::kCancel);
}

TEST(VrcCell, ARefusedSetEndsWithTheMessageAndRecordingPreselectsCellOne) {
    {
        // The first CE is the query and must succeed for OK to be enabled; the rule refuses the
        // second, which is the set. The command then reports kCancel although the user pressed OK.
        DialogRig rig({"vorrin", "", {}, {"refuse:CE#2"}});
        rig.Identify();
        rig.user.InDialog(dlg::kVrcCellSelection).WaitUntilEnabled(kIdOk).Press(kIdOk);
        rig.user.AnswerMessageBox(str::kCouldNotGetSetVrcCell, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kVrcCellSelection), modal_result::kCancel);
    }
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.InDialog(dlg::kVrcCellSelection)
        .Inspect([](const DialogModel& d) {
            // A macro has no receiver to ask, so OK is enabled straight away and cell 1 is checked
            // beforehand. Pressing OK without a choice therefore records CE =1 and not the 0 of an
            // unchecked group.
            EXPECT_TRUE(d.IsEnabled(kIdOk));
            EXPECT_EQ(d.GetRadioIndex(ctl::kFirstVrcCellRadio), 0);
        })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kVrcCellSelection, macro.get()), modal_result::kOk);
    ASSERT_EQ(macro->Recorded().size(), 1U);
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), Lines{"CE =1"});
}

// ---- VBS/VRC status ----

// Each flag is the character after its key; a key the answer lacks shows a blank.
TEST(VbsStatus, EachFlagIsTheCharacterAfterItsKey) {
    // The shown text has one character for each flag, in a fixed order that does not depend on the
    // answer. The last row swaps the front of the names, as in Fume for Time and Yes for Sites,
    // and still matches, so a key can be no longer than the shared tail, such as "me:" or "es:".
    // The characters are taken as they come and need not be Y or N.
    const struct {
        const char* reply;
        const char* shown;  // GGA GLL GSA VTG Time Almanac Sites
    } cases[] = {
        {"GGA:Y GLL:N GSA:Y VTG:Y Time:Y Alm:Y Sites:N", "YNYYYYN"},
        {"GGA:N GLL:N GSA:N VTG:N Time:N Alm:Y", "NNNNNY "},  // no "es:": Sites blank
        {"", "       "},
        {"Sites:", "       "},  // a key that ends the answer
        {"xGA:1 ALL:2 xSA:3 xTG:4 Fume:5 Film:6 Yes:7", "1234567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Checks the parsing by itself, without a dialog or a receiver, which makes short and odd
        // answers easy to try.
        const auto flags = VbsStatusFlags(c.reply);
        // The flags are copied into a string so that blanks can be compared too: a missing key
        // must give a space in its place, or the later flags would move up.
        EXPECT_EQ(std::string(flags.begin(), flags.end()), c.shown);
    }
}

TEST(VbsStatus, ShowsTheReceiversFlagsAtEachTickUntilDone) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    // The monitor opens before it has a reading, so its first field starts empty. The script then
    // waits for the text to change instead of waiting for a button, because Cancel can be pressed
    // from the start.
    rig.user.InDialog(dlg::kVbsStatus)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kVbsStatusGga), ""); })
        .WaitUntil("a reading",
                   [](const DialogModel& d) { return !d.GetText(ctl::kVbsStatusGga).empty(); })
        .Inspect([](const DialogModel& d) {
            // Checks four of the seven fields, with an N among the Ys, so that a flag shown in the
            // wrong field is likely to be noticed.
            EXPECT_EQ(d.GetText(ctl::kVbsStatusGga), "Y");
            EXPECT_EQ(d.GetText(ctl::kVbsStatusGll), "N");
            EXPECT_EQ(d.GetText(ctl::kVbsStatusAlmanac), "Y");
            EXPECT_EQ(d.GetText(ctl::kVbsStatusSites), "Y");
        })
        .Press(kIdCancel);
    // Done takes effect at the next tick; the box below keeps the script busy meanwhile.
    rig.user.AnswerMessageBox(0, modal_result::kOk);
    // The monitor has no OK, so ending it with Done gives kCancel also after good readings.
    EXPECT_EQ(testing::RunThenShowBox(rig, cmd::kVbsStatusFlags), modal_result::kCancel);
}

TEST(VbsStatus, ARefusalEndsWithTheMessage) {
    DialogRig rig({"vorrin", "", {}, {"refuse:VS"}});
    rig.Identify();
    // The dialog is up and can be closed before the first answer arrives, which sets it apart from
    // the settings dialogs that wait for a reading. The refusal then ends it without the user
    // pressing anything.
    rig.user.InDialog(dlg::kVbsStatus).Inspect([](const DialogModel& d) {
        EXPECT_TRUE(d.IsEnabled(kIdCancel));
    });
    rig.user.AnswerMessageBox(str::kCouldNotGetVbsStatusFlags, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kVbsStatusFlags), modal_result::kCancel);
}

}  // namespace
}  // namespace vadoreru
