// The dialog verb's command line: changes, answers and routes as typed, and whether a request
// fits a dialog's controls before anything is done in it.
#include "cli/dialog_request.h"

#include <gtest/gtest.h>

#include "dialogs/dialog_routes.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"

namespace vadoreru {
namespace {

// Checks the text and template side of a dialog request without opening a dialog.
// ParseDialogChange, ParseAnswer and ResolveDialogRoute turn typed strings into values, and
// CheckRequestFits holds a finished DialogRequest against a DialogTemplate. Refusals are text: a
// caller's error string for changes and routes, a returned reason for the fit, where an empty
// string means that it fits. The tests share no state, so they can run in any order.
TEST(DialogChangeParsing, TakesIdsAndTextsAndRefusesWhatIsNotOne) {
    struct Case {
        const char* option;
        const char* value;
        bool ok;
        int control;
        const char* text;  // the text kept, or a part of the error
    };
    // The "=" decides for --set: "1369=" is a valid change to empty text, while "1369" alone is
    // refused. --check and --uncheck take the whole value as the number, so "1675=ON" fails
    // instead of being split. The number must be bare digits that fit an int: a sign, a leading
    // space and 99999999999 are refused.
    const Case cases[] = {
        {"--set", "1369=15", true, 1369, "15"},
        {"--set", "1369=", true, 1369, ""},
        {"--set", "1601=\"A=B\" C", true, 1601, "\"A=B\" C"},  // only the first "=" splits
        {"--choose", "1337=Line 2", true, 1337, "Line 2"},
        {"--check", "1675", true, 1675, ""},
        {"--uncheck", "1675", true, 1675, ""},
        {"--set", "1369", false, 0, "give ID=TEXT"},
        {"--set", "angle=15", false, 0, "\"angle\" is not a control number"},
        {"--check", "-1", false, 0, "is not a control number"},
        {"--check", "1675=ON", false, 0, "is not a control number"},
        {"--uncheck", "99999999999", false, 0, "is not a control number"},
        {"--choose", " 12=x", false, 0, "is not a control number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        std::string error;
        const std::optional<DialogChange> change = ParseDialogChange(c.option, c.value, error);
        // This must be an ASSERT, because the accepted branch dereferences change.
        ASSERT_EQ(change.has_value(), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(change->control, c.control);
            EXPECT_EQ(change->text, c.text);
            // Describe gives back what was typed, so "1369=" keeps its "=" although the text is
            // empty, and "--check 1675" gains none.
            EXPECT_EQ(change->Describe(), std::string(c.option) + " " + c.value);
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
            // rfind with position 0 can match only at the start, so this demands that the message
            // begins with the option.
            EXPECT_EQ(error.rfind(c.option, 0), 0u) << error;
        }
    }
}

// Answer names are case-sensitive: "yes" parses and "Yes" does not. Routes are compared as
// pointers, so number and name must lead to the very same table entry.
TEST(DialogChangeParsing, AnswersAndRoutesByNumberOrName) {
    EXPECT_EQ(ParseAnswer("yes"), modal_result::kYes);
    EXPECT_EQ(ParseAnswer("cancel"), modal_result::kCancel);
    EXPECT_EQ(ParseAnswer("Yes"), std::nullopt);
    EXPECT_EQ(AnswerName(modal_result::kNo), "no");

    std::string error;
    EXPECT_EQ(ResolveDialogRoute("32816", error), FindDialogRoute(cmd::kMaskAngle));
    EXPECT_EQ(ResolveDialogRoute("mask-angle", error), FindDialogRoute(cmd::kMaskAngle));
    for (const char* unknown : {"99999", "mask_angle", "", "+32816"}) {
        SCOPED_TRACE(unknown);
        // Cleared for each row, or the message left by the row before could satisfy the "--list"
        // check.
        error.clear();
        EXPECT_EQ(ResolveDialogRoute(unknown, error), nullptr);
        EXPECT_NE(error.find("--list"), std::string::npos) << error;
    }
    // Every readable name leads back to its own command.
    for (const DialogRoute& route : DialogRoutes())
        EXPECT_EQ(ResolveDialogRoute(route.name, error), &route) << route.name;
}

TEST(DialogChangeParsing, TextsLoseTheirMnemonicMarks) {
    EXPECT_EQ(StripMnemonics("&Angle:"), "Angle:");
    // The doubled mark becomes one literal "&", then the single one before "Time" is dropped.
    EXPECT_EQ(StripMnemonics("Date && &Time"), "Date & Time");
    // A tab ends the text, so the shortcut after it goes too.
    EXPECT_EQ(StripMnemonics("&New\tCtrl+N"), "New");
    EXPECT_EQ(StripMnemonics("trailing&"), "trailing");
}

// Every mismatch is found from the template alone, before a step is taken.
TEST(DialogRequestFit, NamesTheControlAndWhatItIs) {
    const DialogTemplate* angle = FindDialogTemplate(dlg::kMinimumMaskAngle);
    const DialogTemplate* aux = FindDialogTemplate(dlg::kAuxiliaryOutput);
    const DialogTemplate* fan = FindDialogTemplate(dlg::kFanControl);
    // The rows below dereference these pointers, so a template that is not found has to stop the
    // test here.
    ASSERT_TRUE(angle && aux && fan);
    const auto change = [](DialogChange::Kind kind, int id, std::string text = {}) {
        return DialogChange{kind, id, std::move(text)};
    };
    using K = DialogChange::Kind;
    struct Case {
        const DialogTemplate* tmpl;
        std::vector<DialogChange> changes;
        std::optional<int> press;
        const char* said;  // empty: fits
    };
    // A radio button can be checked but not unchecked, while a check box takes both. An id can be
    // refused in two ways: the dialog lacks it (4242, 3), or it has it as the wrong kind, as with
    // 1369, an edit box that cannot be pressed. The last two rows also fix how the message names
    // the option, the control and the dialog.
    const Case cases[] = {
        {angle, {change(K::kSet, ctl::kMaskAngleEdit, "15")}, std::nullopt, ""},
        {angle, {}, kIdCancel, ""},
        {aux, {change(K::kCheck, ctl::kAuxOutputNone + 2)}, std::nullopt, ""},
        {fan, {change(K::kUncheck, ctl::kFanEnabled)}, std::nullopt, ""},
        {angle, {change(K::kCheck, ctl::kMaskAngleEdit)}, std::nullopt, "is an edit box"},
        {angle, {change(K::kSet, 4242, "1")}, std::nullopt, "has no control 4242"},
        {aux, {change(K::kUncheck, ctl::kAuxOutputNone)}, std::nullopt, "is a radio button"},
        {aux, {change(K::kSet, ctl::kAuxOutputNone, "x")}, std::nullopt, "is a radio button"},
        {fan, {change(K::kChoose, ctl::kFanEnabled, "x")}, std::nullopt, "is a check box"},
        {angle, {}, ctl::kMaskAngleEdit, "--press 1369: control 1369 of dialog 136 is an edit box"},
        {angle, {}, 3, "--press 3: dialog 136 (\"Minimum Mask Angle\") has no control 3"},
    };
    for (const Case& c : cases) {
        DialogRequest request;
        request.changes = c.changes;
        request.press = c.press;
        const std::string why = CheckRequestFits(*c.tmpl, request);
        SCOPED_TRACE(why);
        // Empty needs its own branch: find("") succeeds on any string, so the check below would
        // pass a refused request.
        if (*c.said == 0) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.said), std::string::npos);
        }
    }
}

// A request without a press means OK, and OK is known by its id, not its caption: the button
// labelled "&Reset" counts because it carries kIdOk. With only kIdCancel present, the request must
// name a button, and the message lists those there are, with their marks stripped.
TEST(DialogRequestFit, ADialogWithoutOkAsksWhichButton) {
    DialogTemplate monitor;
    monitor.id = 42;
    monitor.title = "Temperature";
    monitor.body = Column({Label("Current:"), Label(7, ""),
                           Buttons({PushButton(kIdOk, "&Reset"), PushButton(kIdCancel, "Done")})});
    // The copy keeps id 42 and the title, which the expected message repeats.
    DialogTemplate done = monitor;
    done.body = Column({Buttons({PushButton(kIdCancel, "&Done")})});
    EXPECT_EQ(CheckRequestFits(monitor, {}), "");
    EXPECT_EQ(CheckRequestFits(done, {}),
              "dialog 42 (\"Temperature\") has no OK button: name the one to press with --press "
              "ID (its buttons: 2 Done)");
    DialogRequest pressDone;
    pressDone.press = kIdCancel;
    EXPECT_EQ(CheckRequestFits(done, pressDone), "");
}

}  // namespace
}  // namespace vadoreru
