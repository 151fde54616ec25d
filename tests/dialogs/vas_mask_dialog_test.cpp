// Select Data Types: the receiver's mask shown as two lists named from the toolkit's table, rows
// moved across several at a time, and the mask written back with its runs compressed.
#include <gtest/gtest.h>

#include "commands/codes.h"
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

// Reads one list box from top to bottom. A row's text is the three-digit type number, a tab and
// the name, so a comparison checks the order as well as the content.
Lines Rows(const DialogModel& d, int list) {
    Lines rows;
    for (int i = 0; i < d.GetCount(list); ++i)
        rows.push_back(d.GetItemText(list, i));
    return rows;
}

struct MaskRig {
    // The mask is planted in the simulated receiver through the rig's setup, so the dialog reads
    // it with an ordinary query. Names are stored for types 2, 7 and 12 only, which gives the
    // tests both named and unnamed types to work with.
    explicit MaskRig(std::string mask)
        : rig({"vorrin", "vas", {"vorrin-value=VASMASK=" + mask}, {}}) {
        // The view is given the rig's own store, and the names are in place before a test opens
        // the dialog, which takes its row texts from them.
        rig.view->SetSettingsStore(&rig.settings);
        rig.settings.SetText("VasDataTypes", "002", "Alpha");
        rig.settings.SetText("VasDataTypes", "007", "Position");
        rig.settings.SetText("VasDataTypes", "012", "Heading");
        rig.Identify();
    }
    DialogRig rig;
};

TEST(VasMaskDialog, ShowsTheMaskMovesSeveralRowsAndWritesRuns) {
    MaskRig m("2-4,9");
    m.rig.user.InDialog(dlg::kVasDataMask)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // The left list offers the types that have a name and are not in the mask: 2 is named
            // but in use, and 5 is neither named nor in use, so both are missing. The right list
            // shows the whole mask, with Unknown for types without a name.
            EXPECT_EQ(Rows(d, ctl::kVasTypesAvailable), (Lines{"007\tPosition", "012\tHeading"}));
            EXPECT_EQ(Rows(d, ctl::kVasTypesInUse),
                      (Lines{"002\tAlpha", "003\tUnknown", "004\tUnknown", "009\tUnknown"}));
            EXPECT_TRUE(d.IsEnabled(ctl::kVasRemoveTypes));
        })
        .SelectItems(ctl::kVasTypesInUse, {1, 3})  // 003 and 009
        .Press(ctl::kVasRemoveTypes)
        .DoubleClick(ctl::kVasTypesAvailable, 1)  // 007
        .Inspect([](const DialogModel& d) {
            // Types taken out of the mask stay on offer even without a name, so 003 and 009 appear
            // here as Unknown. Both lists keep ascending order after a move, which is why the
            // double-click on row 1, after 003, hit 007.
            EXPECT_EQ(Rows(d, ctl::kVasTypesAvailable),
                      (Lines{"003\tUnknown", "009\tUnknown", "012\tHeading"}));
            EXPECT_EQ(Rows(d, ctl::kVasTypesInUse),
                      (Lines{"002\tAlpha", "004\tUnknown", "007\tPosition"}));
        })
        .SelectItems(ctl::kVasTypesAvailable, {0})
        .Press(ctl::kVasAddTypes)
        .Press(kIdOk);
    EXPECT_EQ(m.rig.Run(cmd::kVasDataMask), modal_result::kOk);
    // The last step adds row 0, type 3, back to 2, 4 and 7. The set is then 2, 3, 4 and 7, and the
    // run of three is written as 2-4. Moving rows sent nothing by itself, since the lines are one
    // query and one set.
    EXPECT_EQ(m.rig.Written(), (Lines{"VASMASK\\r", "VASMASK=2-4,7\\r"}));

    // The receiver keeps what was written.
    m.rig.user.InDialog(dlg::kVasDataMask)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(Rows(d, ctl::kVasTypesInUse),
                      (Lines{"002\tAlpha", "003\tUnknown", "004\tUnknown", "007\tPosition"}));
        })
        .Press(kIdCancel);
    EXPECT_EQ(m.rig.Run(cmd::kVasDataMask), modal_result::kCancel);
}

TEST(VasMaskDialog, NothingSelectedIsRefusedAndAnEmptyListWritesZero) {
    // A mask of 0 stands for no type in use, so the three named types are all on offer.
    MaskRig m("0");
    m.rig.user.InDialog(dlg::kVasDataMask)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetCount(ctl::kVasTypesAvailable), 3);
            EXPECT_EQ(d.GetCount(ctl::kVasTypesInUse), 0);
        })
        .Press(ctl::kVasRemoveTypes);
    m.rig.user.AnswerMessageBox(str::kNoItemSelected, modal_result::kOk);
    // After the message the dialog is still open, with the focus on the list that lacked a
    // selection.
    m.rig.user.InDialog(dlg::kVasDataMask)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kVasTypesInUse); })
        .Press(kIdOk);
    EXPECT_EQ(m.rig.Run(cmd::kVasDataMask), modal_result::kOk);
    // An empty set is written as 0, the same form the receiver used for it, and not as an empty
    // value.
    EXPECT_EQ(m.rig.Written(), (Lines{"VASMASK\\r", "VASMASK=0\\r"}));
}

// A mask that does not read (0 is no type) fails with the dialog's message; a backwards range
// marks nothing and is accepted.
TEST(VasMaskDialog, AnswersOutsideTheTypesFail) {
    struct Case {
        const char* reply;
        int result;
        // Compared only when the dialog opens; the failing rows carry -1 as a filler.
        int inUse;
    };
    // The rows cover a bad number inside a list, a backwards range, plain text, an empty answer,
    // which counts as no types, and the full range, where 1-255 gives 255 rows.
    const Case cases[] = {{"0,5", modal_result::kCancel, -1},
                          {"5-3", modal_result::kOk, 0},
                          {"x", modal_result::kCancel, -1},
                          {"", modal_result::kOk, 0},
                          {"1-255", modal_result::kOk, 255}};
    for (const Case& c : cases) {
        DialogRig rig({"vorrin", "", {}, {}});
        AnsweringView view(rig.loop, Replies({{vorrin::kVasMask, c.reply}}));
        if (c.result == modal_result::kCancel) {
            // An answer that cannot be read ends the command before the user can act in the
            // dialog, so only the message box is scripted.
            rig.user.AnswerMessageBox(str::kCouldNotGetSetVasDataMask, modal_result::kOk);
        } else {
            // Copied to a local so that the lambda can capture the number by value; the queued
            // step runs later, inside Run.
            const int inUse = c.inUse;
            rig.user.InDialog(dlg::kVasDataMask)
                .WaitUntilEnabled(kIdOk)
                .Inspect([inUse](const DialogModel& d) {
                    EXPECT_EQ(d.GetCount(ctl::kVasTypesInUse), inUse);
                })
                .Press(kIdOk);
        }
        EXPECT_EQ(rig.Run(cmd::kVasDataMask, &view), c.result) << c.reply;
    }
}

TEST(VasMaskDialog, RecordingStartsFromNoTypeAndRecordsTheSet) {
    MaskRig m("0");
    auto macro = m.rig.MacroView();
    // The macro view is separate from the rig's own view and must be given the store too. Without
    // the stored names, the rows selected below would not be on offer.
    macro->SetSettingsStore(&m.rig.settings);
    m.rig.user.InDialog(dlg::kVasDataMask)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // Recording reads no mask, so the set starts empty: there is something to add and
            // nothing to remove.
            EXPECT_TRUE(d.IsEnabled(ctl::kVasAddTypes));
            EXPECT_FALSE(d.IsEnabled(ctl::kVasRemoveTypes));
        })
        .SelectItems(ctl::kVasTypesAvailable, {0, 1})
        .Press(ctl::kVasAddTypes)
        .Press(kIdOk);
    EXPECT_EQ(m.rig.Run(cmd::kVasDataMask, macro.get()), modal_result::kOk);
    EXPECT_TRUE(m.rig.Written().empty());
    ASSERT_EQ(macro->Recorded().size(), 1U);
    // Rows 0 and 1 are types 2 and 7. They are not neighbours, so they are recorded as two numbers
    // and not as a range.
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), (Lines{"VASMASK =2,7"}));
}

}  // namespace
}  // namespace vadoreru
