// The Vorrin's service identifier table editor against the simulated receiver: each edit goes out
// at once and the receiver's answer, the new table, replaces the list.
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

// Rows are returned in list order with their tabs kept, so a comparison covers the columns and the
// row order together.
Lines ListLines(const DialogModel& d) {
    Lines lines;
    for (int i = 0; i < d.GetCount(ctl::kServiceIdList); ++i)
        lines.push_back(d.GetItemText(ctl::kServiceIdList, i));
    return lines;
}

// The columns are identifier, vector, flush byte and comment. A row without a comment still ends
// in a tab. A flush byte of 0x00 does not by itself mean unknown: the third row has it with no
// comment, and only the "Discovered" rows are the unfixed ones.
const Lines kFactoryTable{"0x0A1B\t0x55AA\t0x3C\t", "0x0A2C\t0x3C3C\t0x00\tDiscovered",
                          "0x0B1D\t0x0F0F\t0x00\t", "0x0C2E\t0x6969\t0x00\tDiscovered"};

TEST(ServiceIdTable, EditsGoOutAtOnceAndTheAnsweredTableReplacesTheList) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    // The steps are queued here and play out once Run opens the dialog. After each edit the script
    // waits for Add to be enabled again, so that the next step works on the answered table and not
    // on the old one.
    rig.user.InDialog(dlg::kServiceIdTable)
        .WaitUntilEnabled(ctl::kServiceIdAdd)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(ListLines(d), kFactoryTable); })
        // A selected entry fills the fields; a comment means the flush byte is not fixed.
        .Select(ctl::kServiceIdList, 1)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetText(ctl::kServiceIdEdit), "0x0A2C");
            EXPECT_EQ(d.GetText(ctl::kInitialVectorEdit), "0x3C3C");
            // Position 0 in the radio group is kFlushByteUnknown itself, which is why the flush
            // byte field below is disabled.
            EXPECT_EQ(d.GetRadioIndex(ctl::kFlushByteUnknown), 0);
            EXPECT_FALSE(d.IsEnabled(ctl::kFlushByteEdit));
        })
        .Click(ctl::kFlushByteFixed)
        .Type(ctl::kFlushByteEdit, "7e")
        .Click(ctl::kServiceIdUpdate)
        .WaitUntilEnabled(ctl::kServiceIdAdd)
        .Type(ctl::kServiceIdEdit, "1234")
        .Type(ctl::kInitialVectorEdit, "0xABCD")
        .Click(ctl::kFlushByteUnknown)
        .Click(ctl::kServiceIdAdd)
        .WaitUntilEnabled(ctl::kServiceIdAdd)
        .Select(ctl::kServiceIdList, 0)
        .Click(ctl::kServiceIdDelete)
        .WaitUntilEnabled(ctl::kServiceIdAdd)
        .Inspect([](const DialogModel& d) {
            // The update fixed the flush byte, so "7e" shows as 0x7E and "Discovered" is gone from
            // that row. The added entry has no fixed byte and gains the comment, and 0x0A1B has
            // been deleted.
            EXPECT_EQ(ListLines(d), (Lines{"0x0A2C\t0x3C3C\t0x7E\t", "0x0B1D\t0x0F0F\t0x00\t",
                                           "0x0C2E\t0x6969\t0x00\tDiscovered",
                                           "0x1234\t0xABCD\t0x00\tDiscovered"}));
        })
        .Press(kIdCancel);
    // Cancel only closes the dialog here; the three edits have already been sent and stay in
    // force.
    EXPECT_EQ(rig.Run(cmd::kEditInmarsatServiceTable), modal_result::kCancel);
    const Lines written = rig.Written();
    // Typed values go out as 0x with upper-case digits, whether or not the prefix was typed. ADD
    // leaves out the flush byte when it is unknown, and DEL needs the identifier alone.
    const Lines edits{"MTSRVID UPD 0x0A2C 0x3C3C 0x7E\\r", "MTSRVID ADD 0x1234 0xABCD\\r",
                      "MTSRVID DEL 0x0A1B\\r"};
    // Each edit is looked up on its own, so neither their order nor the other commands written are
    // checked here.
    for (const std::string& edit : edits) {
        EXPECT_NE(std::find(written.begin(), written.end(), edit), written.end()) << edit;
    }
    EXPECT_EQ(written.front(), "MTSRVID\\r");  // a plain query from 02.05.09 on
}

// Each refusal leaves the dialog open with its fields as they were, so the script goes back to it
// and corrects one thing at a time. The last Add therefore sends the identifier and vector typed a
// step earlier.
TEST(ServiceIdTable, MisuseIsRefusedBeforeAnythingIsSent) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.InDialog(dlg::kServiceIdTable).Click(ctl::kServiceIdUpdate);
    rig.user.AnswerMessageBox(str::kNoItemSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kServiceIdTable).Click(ctl::kServiceIdDelete);
    rig.user.AnswerMessageBox(str::kNoItemSelected, modal_result::kOk);
    // Entries are read as hexadecimal, so 10000 is 0x10000, one more than four digits can hold.
    rig.user.InDialog(dlg::kServiceIdTable)
        .Type(ctl::kServiceIdEdit, "10000")
        .Click(ctl::kServiceIdAdd);
    rig.user.AnswerMessageBox(str::kValueOutOfRange, modal_result::kOk);
    // Both values are valid now, but neither flush byte button has been chosen, and that alone
    // stops the Add.
    rig.user.InDialog(dlg::kServiceIdTable)
        .Type(ctl::kServiceIdEdit, "0x0102")
        .Type(ctl::kInitialVectorEdit, "0304")
        .Click(ctl::kServiceIdAdd);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kServiceIdTable)
        .Click(ctl::kFlushByteFixed)
        .Type(ctl::kFlushByteEdit, "5")
        .Click(ctl::kServiceIdAdd);
    // With a macro view the accepted Add ends the dialog with kOk, so the script needs no closing
    // step.
    EXPECT_EQ(rig.Run(cmd::kEditInmarsatServiceTable, macro.get()), modal_result::kOk);
    // An assertion that stops the test, because the next line indexes the first recorded group.
    ASSERT_EQ(macro->Recorded().size(), 1U);
    EXPECT_EQ(testing::Describe(*macro->Recorded()[0]),
              (Lines{"PW =0", "MAINT =ON", "MTSRVID  ADD 0x0102 0x0304 0x05", "MAINT =OFF"}));
}

// The receiver is never identified here, and Add is usable without any wait.
TEST(ServiceIdTable, AMacroStartsFromTheBuiltInEntries) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.InDialog(dlg::kServiceIdTable)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetCount(ctl::kServiceIdList), 4);
            EXPECT_TRUE(d.IsEnabled(ctl::kServiceIdAdd));
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kEditInmarsatServiceTable, macro.get()), modal_result::kCancel);
    EXPECT_TRUE(macro->Recorded().empty());
}

TEST(ServiceIdTable, ATableWithAStrayLineOrCutOffIsRefused) {
    // In turn: a good row followed by a line that is no entry, a last row without its carriage
    // return, and a row lacking its flush byte. One bad row refuses the whole table, good rows
    // included.
    const std::string tables[] = {
        "0A1B 55AA 3C\rIdentifier Vector Flush Comment\r",
        "0A1B 55AA 3C\r0A2C 3C3C",
        "0A1B 55AA\r",
    };
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        DialogRig rig({"vorrin", "", {}, {}});
        // Family and firmware are set by hand in place of Identify, since the view below answers
        // the table query itself with the text under test.
        rig.doc->familyCode = family::kVorrin;
        rig.doc->firmwareVersion = "02.13.03";
        AnsweringView view(rig.loop, Replies({{vorrin::kServiceTable, table}}), rig.doc.get());
        rig.user.AnswerMessageBox(str::kCouldNotGetEditServiceIdTable, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kEditInmarsatServiceTable, &view), modal_result::kCancel);
    }
}

}  // namespace
}  // namespace vadoreru
