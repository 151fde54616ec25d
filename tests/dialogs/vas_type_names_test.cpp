// The VAS data types' names: the editor's list, its refusals, and what Save leaves in the store.
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using Lines = std::vector<std::string>;

// Collects the editor's rows in display order, each a three-digit number, a tab and the name, so
// that comparisons also check the sorting.
Lines Rows(const DialogModel& d) {
    Lines rows;
    for (int i = 0; i < d.GetCount(ctl::kVasTypeNameList); ++i)
        rows.push_back(d.GetItemText(ctl::kVasTypeNameList, i));
    return rows;
}

// Starts the editor with two named types, 7 and 12, leaving a gap in which a new row can show that
// it is sorted into place.
struct NamesRig {
    NamesRig() {
        rig.view->SetSettingsStore(&rig.settings);
        rig.settings.SetText("VasDataTypes", "007", "Position");
        rig.settings.SetText("VasDataTypes", "012", "Heading");
    }
    // The initializer runs before the constructor's body, so the view and the store used there
    // already exist.
    DialogRig rig{{"vorrin", "vas", {}, {}}};
};

// One long visit to a single dialog: the later InDialog calls continue it after a message box or a
// break in the chain, and Run at the end plays the whole script. The steps depend on one another,
// since the rows left by one edit are what the next one works on.
TEST(VasTypeNames, EditsAreRefusedWithTheirMessagesAndSavedOnRequest) {
    NamesRig n;
    auto& user = n.rig.user;
    user.InDialog(dlg::kVasDataTypeNames)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(Rows(d), (Lines{"007\tPosition", "012\tHeading"}));
            EXPECT_TRUE(d.IsEnabled(ctl::kVasAddTypeName));
            // With no row selected there is nothing to modify, and with no change made there is
            // nothing to save.
            EXPECT_FALSE(d.IsEnabled(ctl::kVasModifyTypeName));
            EXPECT_FALSE(d.IsEnabled(ctl::kVasSaveTypeNames));
        })
        .Type(ctl::kVasTypeNumberEdit, "9")
        .Press(ctl::kVasAddTypeName);  // no description
    user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    // The number typed before the refusal is still in its edit, so adding the description is
    // enough for the second attempt.
    user.InDialog(dlg::kVasDataTypeNames)
        .Type(ctl::kVasDescriptionEdit, "Speed")
        .Press(ctl::kVasAddTypeName)
        .Inspect([](const DialogModel& d) {
            // The typed 9 is shown as 009 and lands between 007 and 012. A successful add clears
            // the number edit, ready for the next type, and the changed table turns Save on.
            EXPECT_EQ(Rows(d), (Lines{"007\tPosition", "009\tSpeed", "012\tHeading"}));
            EXPECT_EQ(d.GetText(ctl::kVasTypeNumberEdit), "");
            EXPECT_TRUE(d.IsEnabled(ctl::kVasSaveTypeNames));
        })
        .Type(ctl::kVasTypeNumberEdit, "12")  // selects its row
        .Inspect([](const DialogModel& d) {
            // A number that has a row brings up that row's description and swaps the buttons:
            // Modify becomes possible and Add does not.
            EXPECT_EQ(d.GetText(ctl::kVasDescriptionEdit), "Heading");
            EXPECT_TRUE(d.IsEnabled(ctl::kVasModifyTypeName));
            EXPECT_FALSE(d.IsEnabled(ctl::kVasAddTypeName));
        })
        .Type(ctl::kVasDescriptionEdit, "True Heading")
        .Press(ctl::kVasModifyTypeName)
        .Type(ctl::kVasTypeNumberEdit, "7")
        .Press(ctl::kVasDeleteTypeName)
        // A number without a row leaves nothing to change or delete.
        .Type(ctl::kVasTypeNumberEdit, "40")
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.IsEnabled(ctl::kVasDeleteTypeName));
            EXPECT_FALSE(d.IsEnabled(ctl::kVasModifyTypeName));
            EXPECT_EQ(d.GetText(ctl::kVasDescriptionEdit), "");
        });
    user.InDialog(dlg::kVasDataTypeNames)
        .Type(ctl::kVasTypeNumberEdit, "9")
        .Type(ctl::kVasDescriptionEdit, "Again")
        // A type that has its row is selected: it cannot be added twice.
        .Inspect([](const DialogModel& d) { EXPECT_FALSE(d.IsEnabled(ctl::kVasAddTypeName)); })
        .Inspect([](const DialogModel& d) {
            // What the edits leave: 7 deleted, 9 added, 12 renamed. The description typed for 9
            // just above has not touched its row, because no button was pressed.
            EXPECT_EQ(Rows(d), (Lines{"009\tSpeed", "012\tTrue Heading"}));
        })
        .Press(kIdCancel);
    // Closing with unsaved changes asks first, and Yes saves them. The command still reports
    // kCancel, so the result does not tell whether the table was saved.
    user.AnswerMessageBox(str::kSaveModifiedVasTable, modal_result::kYes);
    EXPECT_EQ(n.rig.Run(cmd::kEditVasDataTypes), modal_result::kCancel);

    const SettingsStore& s = n.rig.settings;
    // Saving also has to remove deleted types from the store; otherwise the old name for 7 would
    // still be read here.
    EXPECT_EQ(s.GetText("VasDataTypes", "007"), "");
    EXPECT_EQ(s.GetText("VasDataTypes", "009"), "Speed");
    EXPECT_EQ(s.GetText("VasDataTypes", "012"), "True Heading");
}

TEST(VasTypeNames, DoneWithoutSavingKeepsTheStore) {
    NamesRig n;
    n.rig.user.InDialog(dlg::kVasDataTypeNames)
        .Type(ctl::kVasTypeNumberEdit, "7")
        .Press(ctl::kVasDeleteTypeName)
        .Press(kIdCancel);
    // No drops the edits, so the deletion of 7 lives and dies with the dialog and the stored name
    // survives.
    n.rig.user.AnswerMessageBox(str::kSaveModifiedVasTable, modal_result::kNo);
    EXPECT_EQ(n.rig.Run(cmd::kEditVasDataTypes), modal_result::kCancel);
    EXPECT_EQ(n.rig.settings.GetText("VasDataTypes", "007"), "Position");
    // Unmodified, Done asks nothing.
    n.rig.user.InDialog(dlg::kVasDataTypeNames).Press(kIdCancel);
    // No message box answer is queued for this second visit, as the table opens afresh from the
    // store and counts as unmodified.
    EXPECT_EQ(n.rig.Run(cmd::kEditVasDataTypes), modal_result::kCancel);
}

}  // namespace
}  // namespace vadoreru
