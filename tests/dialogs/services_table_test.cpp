// The Vorrin's services table editor against the simulated receiver and against odd answers.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "commands/wire_text.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/answering_view.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

using testing::AnsweringView;
using testing::DialogRig;
using testing::Replies;
using Lines = std::vector<std::string>;

// Matching a prefix lets a test pin the fields it knows exactly and leave the rest of a sent line
// open. An empty list gives false.
bool WroteLineStartingWith(const Lines& written, const std::string& start) {
    for (const std::string& line : written) {
        if (line.starts_with(start)) return true;
    }
    return false;
}

// A table of n services, each line ended by a carriage return.
std::string TableOf(int n) {
    // The heading line is not an entry: TableOf(30) has 31 lines, and the list is expected to hold
    // 30.
    std::string table = "ID Frequency SymRate Latitude Longitude Description\r";
    // Counting from 1 gives numbers and frequencies that differ from entry to entry: 01 at
    // 1540005000, 02 at 1540010000, up to 31 at 1540155000, which still fits an int. With n = 0
    // the heading stands alone.
    for (int i = 1; i <= n; ++i)
        table += FormatC("%02d %d 2438 0.0 0.1 Service %d\r", i, 1540000000 + i * 5000, i);
    return table;
}

// The whole conversation is scripted first and played when Run opens the dialog. After Save,
// Update and Delete the script waits for Add New to be enabled again, which marks the point where
// the answered table is on show; inspecting sooner could see the old list.
TEST(ServicesTable, AddUpdateAndDeleteGoOutAtOnceAndTheAnsweredTableIsShown) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kServicesTable)
        .WaitUntilEnabled(ctl::kServiceAddNew)
        .Inspect([](const DialogModel& d) {
            // An ASSERT inside a lambda leaves that lambda alone, so it guards the item lookup
            // below but does not stop the script.
            ASSERT_EQ(d.GetCount(ctl::kServicesList), 6);
            // The columns are joined by tabs. The longitude is a hundredth of a second short of 15
            // degrees 30 minutes, so the comparison pins the conversion from the receiver's number
            // down to its last shown digit.
            EXPECT_EQ(d.GetItemText(ctl::kServicesList, 0),
                      "01\t1545065000\t2438\t0* 0' 0.00\"\t-15* 29' 59.99\"\tAORE (AORE beam)");
            EXPECT_FALSE(d.IsEnabled(ctl::kServiceSave));
        })
        .Click(ctl::kServiceAddNew)
        .Inspect([](const DialogModel& d) {
            // Add New opens the number field and Save and disables itself until the entry has been
            // saved.
            EXPECT_TRUE(d.IsEnabled(ctl::kServiceNumberEdit));
            EXPECT_TRUE(d.IsEnabled(ctl::kServiceSave));
            EXPECT_FALSE(d.IsEnabled(ctl::kServiceAddNew));
        })
        .Type(ctl::kServiceNumberEdit, "7")
        .Type(ctl::kServiceFrequencyEdit, "1537440000")
        .Click(ctl::kServiceRate1219)
        .Type(ctl::kServiceLatitudeEdit, "0* 0' 0.00\"")
        .Type(ctl::kServiceLongitudeEdit, "-15* 30' 0.00\"")
        .Type(ctl::kServiceDescriptionEdit, "AORE global beam")
        .Click(ctl::kServiceSave)
        .WaitUntilEnabled(ctl::kServiceAddNew)
        .Inspect([](const DialogModel& d) {
            // Six entries plus the added one. The number field is locked again, since a number can
            // be typed just while adding.
            ASSERT_EQ(d.GetCount(ctl::kServicesList), 7);
            EXPECT_FALSE(d.IsEnabled(ctl::kServiceNumberEdit));
        })
        // A selected entry fills the fields from its columns.
        .Select(ctl::kServicesList, 2)
        .Inspect([](const DialogModel& d) {
            // The number keeps the leading zero of its column here, yet the update below sends it
            // as 3.
            EXPECT_EQ(d.GetText(ctl::kServiceNumberEdit), "03");
            EXPECT_EQ(d.GetText(ctl::kServiceFrequencyEdit), "1545150000");
            // The index counts from the first button of the group, so 2 is the third rate, the
            // 2438 seen in the update that is sent.
            EXPECT_EQ(d.GetRadioIndex(ctl::kServiceRate609), 2);
            EXPECT_EQ(d.GetText(ctl::kServiceDescriptionEdit), "IOR (IOR beam)");
        })
        .Type(ctl::kServiceDescriptionEdit, "Indian Ocean")
        .Click(ctl::kServiceUpdate)
        .WaitUntilEnabled(ctl::kServiceAddNew)
        .Select(ctl::kServicesList, 0)
        .Click(ctl::kServiceDelete)
        .WaitUntilEnabled(ctl::kServiceAddNew)
        .Inspect([](const DialogModel& d) {
            // Deleting the first entry moves the others up by one: service 3 goes from index 2 to
            // 1. The added service is at index 4 while the last index is 5, so a new entry is not
            // simply put at the end.
            ASSERT_EQ(d.GetCount(ctl::kServicesList), 6);
            EXPECT_TRUE(d.GetItemText(ctl::kServicesList, 1).ends_with("\tIndian Ocean"));
            EXPECT_TRUE(d.GetItemText(ctl::kServicesList, 4).ends_with("\tAORE global beam"));
        })
        .Press(kIdCancel);
    // Cancel merely closes the dialog; the three edits had already gone out when their buttons
    // were clicked.
    EXPECT_EQ(rig.Run(cmd::kEditServicesTable), modal_result::kCancel);
    const Lines written = rig.Written();
    // Written shows a carriage return as a backslash and an r, hence the doubled backslash in the
    // expected texts.
    EXPECT_EQ(written.front(), "MTSERVICE\\r");
    // Angles are typed in degrees and sent in radians: -15 degrees 30 minutes is -15.5 * pi / 180
    // = -0.27052603405912. The extra space before the latitude stands where a minus sign would.
    EXPECT_TRUE(
        WroteLineStartingWith(written,
                              "MTSERVICE ADD 7 1537440000 1219  0.00000000000000 -0.27052603405912 "
                              "\"AORE global beam\"\\r"));
    // The match stops before the coordinates, which have been through the degree text and back.
    // The new description is checked in the list instead.
    EXPECT_TRUE(WroteLineStartingWith(written, "MTSERVICE UPD 3 1545150000 2438 "));
    // A deletion names both the number and the frequency of the entry.
    EXPECT_TRUE(WroteLineStartingWith(written, "MTSERVICE DEL 1 1545065000\\r"));
}

TEST(ServicesTable, AFullTableTakesNoNewEntry) {
    struct Case {
        int entries;
        bool accepted;
    };
    // 30 is the highest count that still leaves room for one more entry; 31 is a full table.
    for (const Case c : {Case{30, true}, Case{31, false}}) {
        SCOPED_TRACE(c.entries);
        DialogRig rig({"vorrin", "", {}, {}});
        // Identify is not run here, so the family and firmware it would otherwise supply are set
        // by hand before the dialog opens.
        rig.doc->familyCode = family::kVorrin;
        rig.doc->firmwareVersion = "02.13.03";
        AnsweringView view(rig.loop, Replies({{vorrin::kUplinkServiceTable, TableOf(c.entries)}}),
                           rig.doc.get());
        rig.user.InDialog(dlg::kServicesTable)
            .WaitUntilEnabled(ctl::kServiceAddNew)
            .Click(ctl::kServiceAddNew);
        // Script steps are in the order they happen, so the box has to stand between the click
        // that raises it and the next steps in the same dialog.
        if (!c.accepted) rig.user.AnswerMessageBox(str::kTableFull, modal_result::kOk);
        rig.user.InDialog(dlg::kServicesTable)
            .Inspect([&](const DialogModel& d) {
                // A refused Add New leaves Save disabled. The count is unchanged in both cases,
                // because Add New by itself puts nothing in the list.
                EXPECT_EQ(d.IsEnabled(ctl::kServiceSave), c.accepted);
                EXPECT_EQ(d.GetCount(ctl::kServicesList), c.entries);
            })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kEditServicesTable, &view), modal_result::kCancel);
        // One answered query, the table itself: neither Add New nor Cancel asks the receiver for
        // anything.
        EXPECT_EQ(view.answered.size(), 1U);
    }
}

TEST(ServicesTable, ATableWhoseLastLineIsCutOffIsRefused) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.doc->familyCode = family::kVorrin;
    rig.doc->firmwareVersion = "02.13.03";
    std::string table = TableOf(3);
    // Without its final carriage return the last line still looks complete, but nothing shows that
    // its description did not go on, so the whole table is refused rather than shown with a
    // doubtful entry.
    table.pop_back();
    AnsweringView view(rig.loop, Replies({{vorrin::kUplinkServiceTable, table}}), rig.doc.get());
    rig.user.AnswerMessageBox(str::kCouldNotGetEditServiceTable, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kEditServicesTable, &view), modal_result::kCancel);
}

// A table longer than the 2048 characters of a reply's text is read whole.
TEST(ServicesTable, AFullTableIsReadWhole) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.doc->familyCode = family::kVorrin;
    rig.doc->firmwareVersion = "02.13.03";
    std::string table;
    // Each line is 54 characters of numbers and spaces, 50 of description and a carriage return,
    // so 31 lines make 31 * 105 = 3255 characters. A cut at 2048 would fall inside the 20th line.
    for (int i = 1; i <= 31; ++i) {
        table += FormatC("%02d %d 4876 -0.78539816339745 2.35619449019234 %s\r", i,
                         1540000000 + i * 5000,
                         std::string(50, static_cast<char>('a' + i % 26)).c_str());
    }
    // Keeps the test meaningful: should the lines be shortened below the limit, it fails here
    // instead of passing without testing anything.
    ASSERT_GT(table.size(), 2048U);
    AnsweringView view(rig.loop, Replies({{vorrin::kUplinkServiceTable, table}}), rig.doc.get());
    rig.user.InDialog(dlg::kServicesTable)
        .WaitUntilEnabled(ctl::kServiceAddNew)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetCount(ctl::kServicesList), 31); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kEditServicesTable, &view), modal_result::kCancel);
}

// Misuse is refused before anything is recorded; a macro records exactly one edit.
TEST(ServicesTable, MisuseIsRefusedAndAMacroRecordsOneEdit) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.InDialog(dlg::kServicesTable)
        .Inspect([](const DialogModel& d) {
            // The macro view has no receiver to wait for, so the list is filled and the buttons
            // are usable from the start.
            EXPECT_EQ(d.GetCount(ctl::kServicesList), 18);
            EXPECT_TRUE(d.IsEnabled(ctl::kServiceUpdate));
        })
        .Click(ctl::kServiceDelete);
    // Delete was clicked before an entry was selected.
    rig.user.AnswerMessageBox(str::kNoItemSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kServicesTable)
        .Select(ctl::kServicesList, 0)
        .Click(ctl::kServiceAddNew)
        .Type(ctl::kServiceNumberEdit, "1")
        .Type(ctl::kServiceFrequencyEdit, "1545065000")
        .Click(ctl::kServiceRate2438)
        .Type(ctl::kServiceDescriptionEdit, "AORE")
        .Click(ctl::kServiceSave);
    // Number 1 is already taken by the selected first entry.
    rig.user.AnswerMessageBox(str::kTableEntryExists, modal_result::kOk);
    // A refusal keeps the dialog open with what was typed, so each round below corrects just the
    // fields at fault. 19 is the first number after the 18 listed, and 91 degrees is beyond a
    // pole.
    rig.user.InDialog(dlg::kServicesTable)
        .Type(ctl::kServiceNumberEdit, "19")
        .Type(ctl::kServiceLatitudeEdit, "91* 0' 0.00\"")
        .Click(ctl::kServiceSave);
    rig.user.AnswerMessageBox(str::kGeographicPositionRequired, modal_result::kOk);
    // The description is sent between double quotes, so a quote inside it would end it early.
    rig.user.InDialog(dlg::kServicesTable)
        .Type(ctl::kServiceLatitudeEdit, "-12* 30' 0.00\"")
        .Type(ctl::kServiceDescriptionEdit, "Say \"hello\"")
        .Click(ctl::kServiceSave);
    rig.user.AnswerMessageBox(str::kServiceDescriptionInvalid, modal_result::kOk);
    rig.user.InDialog(dlg::kServicesTable)
        .Type(ctl::kServiceDescriptionEdit, std::string(51, 'x'))
        .Click(ctl::kServiceSave);
    rig.user.AnswerMessageBox(str::kServiceDescriptionInvalid, modal_result::kOk);
    // 50 characters is the longest description taken; 51 was refused just before.
    rig.user.InDialog(dlg::kServicesTable)
        .Type(ctl::kServiceDescriptionEdit, std::string(50, 'x'))
        .Click(ctl::kServiceSave);
    // When recording, a successful Save also closes the dialog with OK, whereas against a receiver
    // it stays open for further edits.
    EXPECT_EQ(rig.Run(cmd::kEditServicesTable, macro.get()), modal_result::kOk);
    ASSERT_EQ(macro->Recorded().size(), 1U);
    const Lines recorded = testing::Describe(*macro->Recorded()[0]);
    ASSERT_EQ(recorded.size(), 4U);
    EXPECT_EQ(recorded[0], "PW =0");
    // Frequency and rate come from the first, refused attempt; -12.5 degrees is -0.21816615649929
    // radians, and the longitude that was not typed is zero. Describe puts a space after the
    // mnemonic, as in "PW =0", which accounts for the two spaces before ADD.
    EXPECT_EQ(recorded[2],
              "MTSERVICE  ADD 19 1545065000 2438 -0.21816615649929  0.00000000000000 \"" +
                  std::string(50, 'x') + "\"");
}

}  // namespace
}  // namespace vadoreru
