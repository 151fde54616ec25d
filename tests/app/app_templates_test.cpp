/*
 * Looks up dialog templates by id with FindDialogTemplate, finds controls in them by control id,
 * and compares the stored data with literals written out here. No dialog is opened and no state is
 * shared, so the tests can run in any order. Between them they pin control numbers, kinds and
 * texts, titles and list contents, the starts of radio groups, and the masking of access code
 * edits.
 */
#include <gtest/gtest.h>

#include "platform/core/dialog_template.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"

namespace vadoreru {
namespace {

// The application's own dialogs: each named control is in its template, with its number, kind
// and text.
TEST(AppTemplates, EveryNamedControlIsInItsTemplate) {
    // The name only labels a failure. The number repeats the control's id as a literal, so a
    // renumbered constant fails even though the template lookup by that constant would still
    // succeed.
    struct Case {
        const char* name;
        int dialog;
        int id;
        int number;
        ControlKind kind;
        const char* text;
    };
    using K = ControlKind;
    // Texts are compared raw, as the template holds them: "Hardware && Software" needs both
    // ampersands, because a single one marks a shortcut letter in dialog text.
    const Case cases[] = {
        {"kAboutProductVersion", dlg::kAbout, ctl::kAboutProductVersion, 1001, K::kStatic, ""},
        {"kAboutLegalNotice", dlg::kAbout, ctl::kAboutLegalNotice, 1002, K::kStatic, ""},
        {"kAboutName", dlg::kAbout, ctl::kAboutName, 1003, K::kStatic, ""},
        {"kAboutAuthor", dlg::kAbout, ctl::kAboutAuthor, 1516, K::kStatic, ""},
        {"kUpdateRateEdit", dlg::kUpdateRate, ctl::kUpdateRateEdit, 1236, K::kEdit, ""},
        {"kConfirmSoftwareSwitch", dlg::kPreferences, ctl::kConfirmSoftwareSwitch, 1100,
         K::kCheckBox, "Software Switch"},
        {"kConfirmSoftwareDownload", dlg::kPreferences, ctl::kConfirmSoftwareDownload, 1101,
         K::kCheckBox, "Software Download"},
        {"kConfirmPortSwap", dlg::kPreferences, ctl::kConfirmPortSwap, 1102, K::kCheckBox,
         "Command and Auxiliary Port Swap"},
        {"kPortNameBox", dlg::kCommConfig, ctl::kPortNameBox, 1012, K::kComboEdit, ""},
        {"kBaudBox", dlg::kCommConfig, ctl::kBaudBox, 1015, K::kComboList, ""},
        {"kParityBox", dlg::kCommConfig, ctl::kParityBox, 1031, K::kComboList, ""},
        {"kFlowNone", dlg::kCommConfig, ctl::kFlowNone, 1027, K::kRadioButton, "None"},
        {"kFlowSoftware", dlg::kCommConfig, ctl::kFlowSoftware, 1028, K::kRadioButton,
         "Software (Xon/Xoff)"},
        {"kFlowHardware", dlg::kCommConfig, ctl::kFlowHardware, 1029, K::kRadioButton,
         "Hardware (Cts/Rts)"},
        {"kFlowBoth", dlg::kCommConfig, ctl::kFlowBoth, 1030, K::kRadioButton,
         "Hardware && Software"},
        {"kStopBitsOne", dlg::kCommConfig, ctl::kStopBitsOne, 1025, K::kRadioButton, "1"},
        {"kStopBitsTwo", dlg::kCommConfig, ctl::kStopBitsTwo, 1026, K::kRadioButton, "2"},
        {"kDataBitsSeven", dlg::kCommConfig, ctl::kDataBitsSeven, 1023, K::kRadioButton, "7"},
        {"kDataBitsEight", dlg::kCommConfig, ctl::kDataBitsEight, 1024, K::kRadioButton, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.id, c.number);
        const DialogTemplate* t = FindDialogTemplate(c.dialog);
        // The pointer is used on the next line, so a missing template ends the whole test here;
        // the rows after it are then not checked.
        ASSERT_NE(t, nullptr);
        const ControlTemplate* control = t->FindControl(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, c.kind);
        EXPECT_EQ(control->text, c.text);
    }
}

TEST(AppTemplates, TitlesAndFixedLists) {
    EXPECT_EQ(FindDialogTemplate(dlg::kAbout)->title, "About Vadoreru");
    EXPECT_EQ(FindDialogTemplate(dlg::kCommConfig)->title, "Communications Port Configuration");
    EXPECT_EQ(FindDialogTemplate(dlg::kUpdateRate)->title, "Change Update Rate");
    EXPECT_EQ(FindDialogTemplate(dlg::kPreferences)->title, "Preferences");
    const DialogTemplate& comm = *FindDialogTemplate(dlg::kCommConfig);
    // Order counts as much as content, because selections are made by position: index 0 is "150",
    // index 6 is "9600", and index 10 is the one entry "57600, 38400, 9600", whose commas belong
    // to its text.
    EXPECT_EQ(comm.FindControl(ctl::kBaudBox)->items,
              (std::vector<std::string>{"150", "300", "600", "1200", "2400", "4800", "9600",
                                        "19200", "38400", "57600", "57600, 38400, 9600"}));
    EXPECT_EQ(comm.FindControl(ctl::kParityBox)->items,
              (std::vector<std::string>{"None", "Odd", "Even", "Mark", "Space"}));
    // Radio groups start at the first button of each.
    for (int first : {ctl::kFlowNone, ctl::kStopBitsOne, ctl::kDataBitsSeven}) {
        EXPECT_TRUE(comm.FindControl(first)->groupStart) << first;
    }
}

// The access code is a secret: every edit it is typed into shows a mask.
TEST(AppTemplates, AccessCodesAreTypedIntoMaskedEditsOnly) {
    for (int dialog : {dlg::kAccessCodeQuestion, dlg::kAccessCodeOptions}) {
        SCOPED_TRACE(dialog);
        const DialogTemplate* t = FindDialogTemplate(dialog);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->title, "Maintenance Access Code");
        // Without this check the loop below would also pass for a dialog that has no edit at all.
        ASSERT_NE(t->FindControl(ctl::kAccessCodeEdit), nullptr);
        for (const ControlTemplate* c : t->Controls()) {
            // Goes by kind rather than by id, so a further edit added to either dialog without a
            // mask fails too, and its id is printed.
            if (c->kind == ControlKind::kEdit) {
                EXPECT_TRUE(c->password) << c->id;
            }
        }
    }
}

}  // namespace
}  // namespace vadoreru
