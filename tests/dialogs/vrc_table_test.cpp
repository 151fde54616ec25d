// The VRC cell table editor: the table read into 31 rows, a row's columns in the edits, cells
// modified and deleted (each answered with the whole table), the checks, and the tags of its own.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/field_exchange.h"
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

constexpr int kList = ctl::kVrcCellList;

// Cells count from 1 and list rows from 0, so cell 31 is read from row 30. The text holds four
// columns with tabs between them: cell, site, latitude, longitude.
std::string Row(const DialogModel& d, int cell) {
    return d.GetItemText(kList, cell - 1);
}

TEST(VrcTable, ReadsTheCellsIntoTheirRowsAndModifiesACell) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    // The steps are only queued here; they play out once Run opens the dialog, so the script has
    // to be complete before that call.
    rig.user.InDialog(dlg::kVrcCellTable)
        .WaitUntilEnabled(ctl::kVrcModifyCell)
        .Inspect([](const DialogModel& d) {
            ASSERT_EQ(d.GetCount(kList), 31);
            // A cell with no entry in the table still has its row: the number, then three tabs
            // around empty columns.
            EXPECT_EQ(Row(d, 1), "1\t\t\t");
            EXPECT_EQ(Row(d, 3), "3\t101\t" + AngleText(0.898460) + "\t" + AngleText(-0.000026));
            // rfind with start 0 can match only at the front, so this is a prefix test that leaves
            // the angles open.
            EXPECT_EQ(Row(d, 7).rfind("7\t45\t", 0), 0U);
            EXPECT_EQ(Row(d, 31), "31\t\t\t");
        })
        .Select(kList, 3)
        .Inspect([](const DialogModel& d) {
            // Row 3 is cell 4, which is empty: its site edit stays blank, while the latitude edit
            // shows a zero angle.
            EXPECT_EQ(d.GetText(ctl::kVrcCellIdEdit), "4");
            EXPECT_EQ(d.GetText(ctl::kVrcSiteIdEdit), "");
            EXPECT_EQ(d.GetText(ctl::kVrcLatitudeEdit), "0* 0' 0.00\"");
        })
        .Type(ctl::kVrcSiteIdEdit, "77")
        .Type(ctl::kVrcLatitudeEdit, AngleText(0.5))
        .Type(ctl::kVrcLongitudeEdit, AngleText(-1.0))
        .Press(ctl::kVrcModifyCell)
        .WaitUntilEnabled(ctl::kVrcModifyCell)
        .Inspect([](const DialogModel& d) {
            // The row is compared after the button is enabled again, because the list is refilled
            // from the table that answers the change.
            EXPECT_EQ(Row(d, 4), "4\t77\t" + AngleText(0.5) + "\t" + AngleText(-1.0));
            EXPECT_EQ(d.GetText(ctl::kVrcCellIdEdit), "0");
        })
        .Select(kList, 6)
        .Press(ctl::kVrcDeleteCell)
        .WaitUntilEnabled(ctl::kVrcModifyCell)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(Row(d, 7), "7\t\t\t"); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kEditVrcTable), modal_result::kCancel);
    // PW=0 goes ahead of the read, the change and the deletion alike. Angles typed as text go out
    // as numbers with six decimals. A deletion is a change to site 0 and zero angles, here for
    // cell 7 from row 6, and lacks the trailing comma.
    EXPECT_EQ(rig.Written(),
              (Lines{"PW=0\\r", "VRC\\r", "PW=0\\r", "VRC=4,77,0.500000,-1.000000,\\r", "PW=0\\r",
                     "VRC=7,0,0,0\\r"}));
}

// The first failing check tells the user and keeps the focus there; nothing is sent.
TEST(VrcTable, ChecksTheFieldsInOrder) {
    // Row 2 is cell 3, which has site 101, so the angle cases pass the site check and reach their
    // own. The angles out of range lie one second past 90 and 180 degrees.
    const struct {
        int row;  // selected first, or -1
        int control;
        const char* typed;
        int message;
        int focus;
    } cases[] = {
        {11, 0, "", str::kEnterInteger, ctl::kVrcSiteIdEdit},  // cell 12 has no site
        {2, ctl::kVrcSiteIdEdit, "32768", str::kEnterIntegerInRange, ctl::kVrcSiteIdEdit},
        {2, ctl::kVrcLatitudeEdit, "north", str::kGeographicPositionRequired,
         ctl::kVrcLatitudeEdit},
        {2, ctl::kVrcLatitudeEdit, "90* 0' 1.00\"", str::kEnterNumberInRange,
         ctl::kVrcLatitudeEdit},
        {2, ctl::kVrcLongitudeEdit, "-180* 0' 1.00\"", str::kEnterNumberInRange,
         ctl::kVrcLongitudeEdit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogRig rig({"vorrin", "", {}, {}});
        rig.Identify();
        auto steps = rig.user.InDialog(dlg::kVrcCellTable);
        steps.WaitUntilEnabled(ctl::kVrcModifyCell).Select(kList, c.row);
        // Control 0 means nothing is typed, so the blank site that came with the row is what gets
        // checked.
        if (c.control != 0) steps.Type(c.control, c.typed);
        steps.Press(ctl::kVrcModifyCell);
        // The answer is queued between the press and the next dialog steps, in the order the
        // events occur.
        rig.user.AnswerMessageBox(c.message, modal_result::kOk);
        rig.user.InDialog(dlg::kVrcCellTable)
            .Inspect([&](const DialogModel& d) { EXPECT_EQ(d.Focus(), c.focus); })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kEditVrcTable), modal_result::kCancel);
        // Just the opening read is on the wire; a VRC= line here would mean a value went out
        // before its check.
        EXPECT_EQ(rig.Written(), (Lines{"PW=0\\r", "VRC\\r"}));
    }
}

// A line without its carriage return, or one that does not scan, fails; a cell outside the table
// replaces no row. The groups carry the editor's own tags.
TEST(VrcTable, DamagedTablesFailAndTheGroupsCarryTheirOwnTags) {
    for (const char* reply : {"3 101 0.5 -1.0\r5 77 0.5 -1.0", "3 101 0.5\r"}) {
        SCOPED_TRACE(reply);
        DialogRig rig({"vorrin", "", {}, {}});
        AnsweringView view(rig.loop, Replies({{vorrin::kVrcTable, reply}}));
        // No dialog steps are queued: after the message the dialog ends by itself with Cancel.
        rig.user.AnswerMessageBox(str::kCouldNotGetEditVrcTable, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kEditVrcTable, &view), modal_result::kCancel);
    }
    DialogRig rig({"vorrin", "", {}, {}});
    // Cells 32 and 0 lie just outside 1 to 31. The valid line for cell 9 comes last, which shows
    // that reading goes on past them.
    AnsweringView view(rig.loop, Replies({{vorrin::kVrcTable, "32 5 0 0\r0 5 0 0\r9 5 0 0\r"}}));
    rig.user.InDialog(dlg::kVrcCellTable)
        .WaitUntilEnabled(ctl::kVrcModifyCell)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetCount(kList), 31);
            EXPECT_EQ(Row(d, 9).rfind("9\t5\t", 0), 0U);
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kEditVrcTable, &view), modal_result::kCancel);
    ASSERT_EQ(view.answered.size(), 1U);
    EXPECT_EQ(view.answered[0]->tag, group_tag::kVrcTableRead);
    EXPECT_EQ(testing::Describe(*view.answered[0]), (Lines{"PW =0", "VRC"}));
}

// A refused change is a failure (it used to report success and redraw an empty table).
TEST(VrcTable, ARefusedChangeEndsWithTheMessage) {
    // The first VRC is the read, which must succeed to fill the list; the second is the deletion,
    // and that one is refused.
    DialogRig rig({"vorrin", "", {}, {"refuse:VRC#2"}});
    rig.Identify();
    rig.user.InDialog(dlg::kVrcCellTable)
        .WaitUntilEnabled(ctl::kVrcModifyCell)
        .Select(kList, 6)
        .Press(ctl::kVrcDeleteCell);
    rig.user.AnswerMessageBox(str::kCouldNotGetEditVrcTable, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kEditVrcTable), modal_result::kCancel);
    // The identification is left alone: the receiver is still known.
    EXPECT_EQ(rig.doc->familyCode, family::kVorrin);
}

TEST(VrcTable, RecordingRecordsTheFirstChange) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    // There is no wait and no Identify here: when recording, the button is enabled and the 31 rows
    // are present from the start.
    rig.user.InDialog(dlg::kVrcCellTable)
        .Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.IsEnabled(ctl::kVrcModifyCell));
            EXPECT_EQ(d.GetCount(kList), 31);
        })
        .Select(kList, 1)
        .Type(ctl::kVrcSiteIdEdit, "12")
        .Press(ctl::kVrcModifyCell);
    // The first change closes the dialog with OK, so the script needs no Cancel.
    EXPECT_EQ(rig.Run(cmd::kEditVrcTable, macro.get()), modal_result::kOk);
    ASSERT_EQ(macro->Recorded().size(), 1U);
    // Row 1 gives cell 2, and the angles left untouched are recorded as zeros.
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]),
              (Lines{"PW =0", "VRC =2,12,0.000000,0.000000,"}));
}

}  // namespace
}  // namespace vadoreru
