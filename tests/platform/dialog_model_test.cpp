/*
 * Drives a dialog model built from a template, with no window or event loop, and checks the state
 * it ends in and the notifications it sends. Calls fall into two families: those of the dialog's
 * logic, which change controls directly, and the User ones, which act as a person at the screen
 * would and can be refused. An observer hears of changed controls and focus, while a sink hears of
 * events the logic may react to; one recorder plays both, so a single list of strings shows their
 * common order. Most cases sit in tables whose loops build a fresh model or reset the list in use,
 * so that one case does not leak into the next.
 */
#include "platform/core/dialog_model.h"

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vadoreru {
namespace {

// Control numbers of the test dialog.
constexpr int kName = 100;    // edit, at most 5 characters
constexpr int kNotes = 101;   // read-only edit
constexpr int kFree = 102;    // edit without a limit
constexpr int kDrop = 110;    // drop-down list "Off", "On"
constexpr int kCombo = 111;   // drop-down with an edit field, "Automatic"
constexpr int kSorted = 120;  // sorted list box that reports double clicks
constexpr int kPlain = 121;   // unsorted list box
constexpr int kCheck = 130;
constexpr int kModeBox = 140;  // group box around the first radio group
constexpr int kModeA = 141;    // first radio group: A, B, (a label), C
constexpr int kModeB = 142;
constexpr int kModeC = 143;
constexpr int kPortD = 150;  // second radio group: D, E
constexpr int kPortE = 151;
constexpr int kApply = 160;
constexpr int kProgress = 170;
constexpr int kBox = 171;

// Built on the first call and then shared by const reference. Tests change only the models they
// construct from it, so a test that needs an untouched dialog simply constructs another model.
const DialogTemplate& TestTemplate() {
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.id = 9100;
        d.title = "Test";
        // The order of this tree is part of what is tested: control numbers are listed depth
        // first, and radio groups follow the same order. Moving a control means changing the list
        // in StartsFromTheTemplate as well. The label between B and C is there to show that it
        // neither ends the radio group nor takes up an index in it.
        d.body = Column({
            Row({Label("Name:"), Edit(kName).Limit(5), Edit(kNotes).ReadOnly().MultiLine(),
                 Edit(kFree)}),
            Row({ComboList(kDrop).Items({"Off", "On"}),
                 ComboEdit(kCombo).Items({"Automatic"}).Limit(4)}),
            Row({ListBox(kSorted).Sorted().DoubleClicks().FixedPitch().Items(
                     {"delta", "Alpha", "charlie"}),
                 ListBox(kPlain).Items({"delta", "Alpha"})}),
            CheckBox(kCheck, "Enable"),
            Group("Mode",
                  {Radio(kModeA, "A").GroupStart(), Radio(kModeB, "B"), Label("between"),
                   Radio(kModeC, "C")},
                  kModeBox),
            Row({Radio(kPortD, "D").GroupStart(), Radio(kPortE, "E")}),
            Row({ProgressBar(kProgress), SignalBox(kBox)}),
            Buttons({PushButton(kApply, "Apply").Disabled(), OkButton(), CancelButton()}),
        });
        return d;
    }();
    return t;
}

// Writes down what the observer and the sink hear, in order.
class Recorder final : public DialogModel::Observer, public DialogModel::Sink {
  public:
    // Observer and sink calls share this one vector, so a test can tell that a control had already
    // changed when the sink heard of the event. Two separate lists would lose that.
    std::vector<std::string> heard;

    // Observer lines put the word first ("changed 130") and sink lines put the number first ("130
    // clicked"), so the two sources stay apart in the expected lists.
    void OnControlChanged(int id) override { heard.push_back("changed " + std::to_string(id)); }
    void OnFocusChanged(int id) override { heard.push_back("focus " + std::to_string(id)); }
    void OnControlEvent(int id, ControlEvent event) override {
        // Indexed by the numeric value of the event, so these names must stay in the order of the
        // ControlEvent enumerators. An event with a value above 3 would read past the end of the
        // array.
        static const char* const kNames[] = {"clicked", "edited", "selected", "double-clicked"};
        heard.push_back(std::to_string(id) + " " + kNames[static_cast<int>(event)]);
    }
    void OnCloseRequested() override { heard.push_back("close"); }
};

class DialogModelTest : public ::testing::Test {
  protected:
    DialogModelTest() {
        // Attached only after the model has been built from its template, so filling the lists and
        // setting the initial states leaves nothing in the recorder. A test that prepares the
        // model itself clears the list before the steps it wants to judge.
        model.SetObserver(&recorder);
        model.SetSink(&recorder);
    }
    // Reads the list back through the public getters, one position at a time, so the result is the
    // order a caller of the model would see.
    std::vector<std::string> Entries(int id) const {
        std::vector<std::string> out;
        for (int i = 0; i < model.GetCount(id); ++i)
            out.push_back(model.GetItemText(id, i));
        return out;
    }

    DialogModel model{TestTemplate()};
    Recorder recorder;
};

using Heard = std::vector<std::string>;

TEST_F(DialogModelTest, StartsFromTheTemplate) {
    // The group box comes before the radio buttons it holds, and rows, columns and labels
    // contribute no number. Disabled and read-only controls are listed like the others.
    EXPECT_EQ(model.ControlIds(),
              (std::vector<int>{kName, kNotes, kFree, kDrop, kCombo, kSorted, kPlain, kCheck,
                                kModeBox, kModeA, kModeB, kModeC, kPortD, kPortE, kProgress, kBox,
                                kApply, kIdOk, kIdCancel}));
    EXPECT_EQ(model.State(kName).limit, 5);
    EXPECT_TRUE(model.State(kNotes).readOnly);
    EXPECT_TRUE(model.State(kNotes).multiLine);
    EXPECT_FALSE(model.IsEnabled(kApply));
    EXPECT_TRUE(model.IsEnabled(kIdOk));
    EXPECT_TRUE(model.State(kIdOk).defaultButton);
    EXPECT_FALSE(model.State(kIdCancel).defaultButton);
    EXPECT_EQ(model.GetText(kIdCancel), "Cancel");
    EXPECT_EQ(model.GetText(kModeBox), "Mode");
    EXPECT_TRUE(model.State(kSorted).notifyDoubleClick);
    EXPECT_TRUE(model.State(kSorted).fixedPitch);
    // The template gives "delta", "Alpha", "charlie"; the sorted box has already put them in order
    // ignoring case when the model is built. The plain box below keeps the order of its template.
    EXPECT_EQ(Entries(kSorted), (std::vector<std::string>{"Alpha", "charlie", "delta"}));
    EXPECT_EQ(Entries(kPlain), (std::vector<std::string>{"delta", "Alpha"}));
    EXPECT_EQ(model.GetCurSel(kDrop), -1);
    EXPECT_EQ(model.GetText(kDrop), "");
    EXPECT_EQ(model.GetRadioIndex(kModeA), -1);
    // With no control focused yet, the focus is reported as kIdStatic. The test of refused user
    // actions relies on this value to show that the focus did not move.
    EXPECT_EQ(model.Focus(), kIdStatic);
    EXPECT_FALSE(model.Has(kIdStatic));  // labels are not addressable
}

TEST(DialogModelTemplates, DuplicateNumbersAndNamelessRadioButtonsAreTemplateBugs) {
    struct Case {
        const char* name;
        LayoutItem body;
        bool valid;
    };
    // Duplicates have to be found across the whole tree: 7 is used by a group box and by a check
    // box inside it, 9 by controls in two different rows. Labels and the group box without a
    // number may repeat freely. Masking is accepted on a one-line edit only, not on a multi-line
    // edit or a drop-down.
    const Case cases[] = {
        {"many unnumbered labels", Column({Label("a"), Label("b"), Group("c", {Label("d")})}),
         true},
        {"two edits", Column({Edit(5), Edit(5)}), false},
        {"a group box and a control inside it", Group("g", {CheckBox(7, "x")}, 7), false},
        {"a button deep in another row", Column({Row({PushButton(9, "a")}), Buttons({Edit(9)})}),
         false},
        {"an unnumbered radio button", Column({Radio(kIdStatic, "a")}), false},
        {"entries on an edit", Column({Edit(3).Items({"x"})}), false},
        {"a masked one-line edit", Column({Edit(4).Password()}), true},
        {"a masked multi-line edit", Column({Edit(4).MultiLine().Password()}), false},
        {"a masked drop-down", Column({ComboEdit(4).Password()}), false},
    };
    for (const Case& c : cases) {
        DialogTemplate t;
        t.id = 1;
        t.body = c.body;
        if (c.valid) {
            // The check happens while the model is being constructed, so building a temporary is
            // enough to trigger it; no method has to be called afterwards.
            EXPECT_NO_THROW(DialogModel{t}) << c.name;
        } else {
            EXPECT_THROW(DialogModel{t}, std::invalid_argument) << c.name;
        }
    }
}

TEST_F(DialogModelTest, UnknownNumbersAndOperationsAControlLacksAreProgrammingErrors) {
    // A number the model does not know throws out_of_range even for the User calls, which answer
    // false when a known control refuses the action. The last case asks for kIdStatic: labels are
    // in the template but cannot be looked up.
    const std::vector<std::function<void()>> unknown = {
        [&] { model.GetText(999); },          [&] { model.SetText(999, "x"); },
        [&] { model.Enable(999, false); },    [&] { model.IsVisible(999); },
        [&] { model.SetFocus(999); },         [&] { model.GetCurSel(999); },
        [&] { model.GetRadioIndex(999); },    [&] { model.UserClick(999); },
        [&] { model.UserSetText(999, "x"); }, [&] { model.State(kIdStatic); },
    };
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        EXPECT_THROW(unknown[i](), std::out_of_range) << "case " << i;
    }
    // Here the control exists but is of the wrong kind for the operation, which gives
    // invalid_argument instead of out_of_range. Radio index calls accept only the first button of
    // a group, so kModeB fails although it is a radio button.
    const std::vector<std::function<void()>> wrongKind = {
        [&] { model.GetCheck(kName); },
        [&] { model.SetCheck(kApply, true); },
        [&] { model.AddString(kName, "x"); },
        [&] { model.GetCount(kCheck); },
        [&] { model.SetLimit(kDrop, 3); },
        [&] { model.SetFilled(kProgress, true); },
        [&] { model.SetProgressPos(kBox, 3); },
        [&] { model.GetRadioIndex(kModeB); },  // not the first button of its group
        [&] { model.SetRadioIndex(kCheck, 0); },
    };
    for (std::size_t i = 0; i < wrongKind.size(); ++i) {
        EXPECT_THROW(wrongKind[i](), std::invalid_argument) << "case " << i;
    }
    // The exceptions come before any notification, so neither the observer nor the sink hears of a
    // call that failed.
    EXPECT_TRUE(recorder.heard.empty());
}

TEST(DialogModelRadio, GroupsStartAtTheMarkedButtonInTemplateOrder) {
    struct Case {
        const char* name;
        LayoutItem body;
        std::vector<std::pair<int, int>> groups;  // button → first button of its group
    };
    // Only the sequence of radio buttons and their start marks decides the groups; the nesting
    // does not. In the last case the buttons come in the order 1, 2, 3, 4 with marks on 1 and 3,
    // so button 4 joins the group of 3 although it stands outside both group boxes.
    const Case cases[] = {
        {"marked starts",
         Column({Radio(1, "a").GroupStart(), Radio(2, "b"), Radio(3, "c").GroupStart(),
                 Radio(4, "d")}),
         {{1, 1}, {2, 1}, {3, 3}, {4, 3}}},
        {"an unmarked first button starts its own group",
         Column({Radio(1, "a"), Radio(2, "b"), Radio(3, "c").GroupStart()}),
         {{1, 1}, {2, 1}, {3, 3}}},
        {"other controls between buttons do not end a group",
         Column({Radio(1, "a").GroupStart(), Edit(5), Group("g", {Radio(2, "b")}), Radio(3, "c")}),
         {{1, 1}, {2, 1}, {3, 1}}},
        {"group boxes count in depth-first order",
         Column({Group("g", {Radio(1, "a").GroupStart(), Radio(2, "b")}),
                 Group("h", {Radio(3, "c").GroupStart()}), Radio(4, "d")}),
         {{1, 1}, {2, 1}, {3, 3}, {4, 3}}},
    };
    for (const Case& c : cases) {
        DialogTemplate t;
        t.body = c.body;
        const DialogModel model(t);
        for (auto [button, first] : c.groups) {
            EXPECT_EQ(model.State(button).radioGroup, first) << c.name << ", button " << button;
        }
    }
}

TEST_F(DialogModelTest, CheckingARadioButtonUnchecksTheRestOfItsGroupOnly) {
    // The second group gets its choice first, so that the later changes to the first group would
    // show up here if they reached too far.
    model.SetRadioIndex(kPortD, 1);
    model.SetRadioIndex(kModeA, 2);  // the label between B and C does not count
    EXPECT_TRUE(model.GetCheck(kModeC));
    EXPECT_EQ(model.GetRadioIndex(kPortD), 1);

    model.SetCheck(kModeA, true);
    EXPECT_EQ(model.GetRadioIndex(kModeA), 0);
    EXPECT_FALSE(model.GetCheck(kModeC));

    recorder.heard.clear();
    EXPECT_TRUE(model.UserClick(kModeB));
    EXPECT_EQ(model.GetRadioIndex(kModeA), 1);
    // Button A (141) was checked before the click on B (142). The focus moves first, then A is
    // reported as it loses its mark, then B as it gains it, and the sink hears the click last,
    // when the group is already consistent.
    EXPECT_EQ(recorder.heard, (Heard{"focus 142", "changed 141", "changed 142", "142 clicked"}));
    EXPECT_EQ(model.GetRadioIndex(kPortD), 1);  // the other group is untouched

    recorder.heard.clear();
    EXPECT_TRUE(model.UserClick(kModeB));  // clicking the checked button again still tells
    EXPECT_EQ(recorder.heard, (Heard{"142 clicked"}));

    // Out-of-range positions change nothing; -1 unchecks the whole group.
    for (int bad : {3, -2, 100})
        model.SetRadioIndex(kModeA, bad);
    EXPECT_EQ(model.GetRadioIndex(kModeA), 1);
    model.SetRadioIndex(kModeA, -1);
    EXPECT_EQ(model.GetRadioIndex(kModeA), -1);
    // Unchecking the checked button does not pass the mark to another one: the second group goes
    // from index 1 to -1.
    model.SetCheck(kPortE, false);
    EXPECT_EQ(model.GetRadioIndex(kPortD), -1);
}

// The same steps on a drop-down list and on a drop-down with an edit field.
struct ComboCase {
    const char* name;
    // The control number is a parameter so that the same steps can run on both kinds of box. The
    // four fields below then hold the text and the selection expected of each kind, which is where
    // they differ.
    std::function<void(DialogModel&, int id)> steps;
    std::string listText;
    int listSelection;
    std::string editText;
    int editSelection;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ComboCase. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const ComboCase& c, std::ostream* out) {
    *out << c.name;
}

class ComboKinds : public DialogModelTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboKinds, TextAndSelection) {
    const ComboCase& c = GetParam();
    SCOPED_TRACE(c.name);
    // Give both boxes the same list first.
    model.ResetContent(kCombo);
    // The drop-down list already holds these two entries from the template, so only the box with
    // the edit field is emptied and refilled. From here on index 0 is "Off" and index 1 is "On" in
    // both.
    for (const char* entry : {"Off", "On"})
        model.AddString(kCombo, entry);
    c.steps(model, kDrop);
    c.steps(model, kCombo);
    EXPECT_EQ(model.GetText(kDrop), c.listText);
    EXPECT_EQ(model.GetCurSel(kDrop), c.listSelection);
    EXPECT_EQ(model.GetText(kCombo), c.editText);
    EXPECT_EQ(model.GetCurSel(kCombo), c.editSelection);
}

// A drop-down list shows the text of its chosen entry and nothing else, so its text and selection
// move together. A box with an edit field keeps a text of its own: setting it to "On" leaves the
// selection at -1, and "oN" stays as written, whereas the list finds entry 1 and shows "On".
INSTANTIATE_TEST_SUITE_P(
    DialogModel, ComboKinds,
    ::testing::Values(
        ComboCase{"SetText of an entry", [](DialogModel& m, int id) { m.SetText(id, "On"); }, "On",
                  1, "On", -1},
        ComboCase{"SetText ignores case when it looks for the entry",
                  [](DialogModel& m, int id) { m.SetText(id, "oN"); }, "On", 1, "oN", -1},
        ComboCase{"SetText of a text that is no entry",
                  [](DialogModel& m, int id) {
                      m.SetCurSel(id, 0);
                      // Both kinds lose the earlier choice of entry 0. The list has no entry to
                      // show and ends up empty, while the edit field keeps "Maybe".
                      m.SetText(id, "Maybe");
                  },
                  "", -1, "Maybe", -1},
        ComboCase{"SetCurSel shows the entry", [](DialogModel& m, int id) { m.SetCurSel(id, 1); },
                  "On", 1, "On", 1},
        ComboCase{"SetCurSel -1 clears the choice and the edit field",
                  [](DialogModel& m, int id) {
                      m.SetCurSel(id, 1);
                      m.SetCurSel(id, -1);
                  },
                  "", -1, "", -1},
        ComboCase{"the user types: only into the edit field",
                  [](DialogModel& m, int id) {
                      m.SetCurSel(id, 1);
                      // The list has no edit field, so it refuses the typing and keeps entry 1. In
                      // the other box the typed text replaces "On" and the selection falls back to
                      // -1.
                      m.UserSetText(id, "Of");
                  },
                  "On", 1, "Of", -1},
        ComboCase{"typing an entry's text is not choosing it",
                  [](DialogModel& m, int id) { m.UserSetText(id, "On"); }, "", -1, "On", -1},
        ComboCase{"the user chooses an entry",
                  [](DialogModel& m, int id) {
                      m.UserSetText(id, "xy");
                      // The entry is looked up ignoring case, so "on" finds index 1. The edit
                      // field then takes the entry's own spelling, "On", in place of the typed
                      // "xy".
                      m.UserSelectText(id, "on");
                  },
                  "On", 1, "On", 1},
        ComboCase{"deleting the chosen entry",
                  [](DialogModel& m, int id) {
                      m.SetCurSel(id, 0);
                      // The selection goes with the deleted entry, but the edit field keeps the
                      // text "Off" that choosing it had put there.
                      m.DeleteString(id, 0);
                  },
                  "", -1, "Off", -1},
        ComboCase{"deleting an entry before the chosen one",
                  [](DialogModel& m, int id) {
                      m.SetCurSel(id, 1);
                      m.DeleteString(id, 0);
                  },
                  "On", 0, "On", 0},
        ComboCase{"inserting before the chosen entry keeps it chosen",
                  [](DialogModel& m, int id) {
                      m.SetCurSel(id, 1);
                      // The selection follows the entry and not the position: "On" moves from
                      // index 1 to 2 when "Auto" goes in before it, just as it moves from 1 to 0
                      // when "Off" is deleted in the case above.
                      m.InsertString(id, 0, "Auto");
                  },
                  "On", 2, "On", 2},
        ComboCase{"emptying the box",
                  [](DialogModel& m, int id) {
                      m.SetCurSel(id, 1);
                      m.ResetContent(id);
                  },
                  "", -1, "", -1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(DialogModelTest, SortedBoxesInsertIgnoringCaseAndKeepDataWithItsEntry) {
    struct Case {
        std::vector<std::string> added;
        std::vector<int> positions;
        std::vector<std::string> order;
    };
    // The positions are those at the time of each call. In the first case "delta" goes to 0,
    // "Alpha" before it to 0, "charlie" between them to 1, and "Bravo" between "Alpha" and
    // "charlie" to 1. In the last case "10" precedes "9" because texts are compared by character,
    // not as numbers, and "_x" precedes "a" and "Z", as a comparison in lower case gives.
    const Case cases[] = {
        {{"delta", "Alpha", "charlie", "Bravo"},
         {0, 0, 1, 1},
         {"Alpha", "Bravo", "charlie", "delta"}},
        {{"b", "B", "a", "b"}, {0, 1, 0, 3}, {"a", "b", "B", "b"}},  // equal texts: in added order
        {{"Z", "a", "_x", "10", "9"}, {0, 0, 0, 0, 1}, {"10", "9", "_x", "a", "Z"}},
    };
    for (const Case& c : cases) {
        model.ResetContent(kSorted);
        std::vector<int> positions;
        for (std::size_t i = 0; i < c.added.size(); ++i) {
            const int at = model.AddString(kSorted, c.added[i]);
            positions.push_back(at);
            // The data starts at 1 because GetItemData answers 0 for a position that does not
            // exist, so a lost value cannot pass for that of the first entry.
            model.SetItemData(kSorted, at, static_cast<std::intptr_t>(i + 1));
        }
        EXPECT_EQ(positions, c.positions) << c.added[0];
        EXPECT_EQ(Entries(kSorted), c.order) << c.added[0];
        for (std::size_t i = 0; i < c.added.size(); ++i) {
            const std::intptr_t data = model.GetItemData(kSorted, static_cast<int>(i));
            // Subtracting 1 leads back to the text the data was attached to. In the first case
            // entry 0 is "Alpha" with data 2, and added[1] is "Alpha" too; data left behind by a
            // later insertion would name another text.
            EXPECT_EQ(c.added[data - 1], c.order[i]) << "data of entry " << i;
        }
    }
    // Unsorted boxes append; InsertString puts an entry where asked, even in a sorted box.
    EXPECT_EQ(model.AddString(kPlain, "Bravo"), 2);
    EXPECT_EQ(model.InsertString(kSorted, 0, "zulu"), 0);
    // For InsertString -1 means the end of the list. The plain box holds three entries by now, so
    // the new one lands at 3.
    EXPECT_EQ(model.InsertString(kPlain, -1, "aa"), 3);
    EXPECT_EQ(Entries(kPlain), (std::vector<std::string>{"delta", "Alpha", "Bravo", "aa"}));
    // Exact means the whole text, still ignoring case: "ALPHA" finds the entry, the mere beginning
    // "Alph" does not.
    EXPECT_EQ(model.FindStringExact(kPlain, "ALPHA"), 1);
    EXPECT_EQ(model.FindStringExact(kPlain, "Alph"), -1);
}

TEST_F(DialogModelTest, TheLimitStopsTheUserButNotTheLogic) {
    struct Case {
        int id;
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {kName, "abcdefgh", "abcde"},
        {kName, "abc", "abc"},
        {kName, "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC",  // six umlauts
         "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6"},                // five: none cut in half
        {kCombo, "Automatic", "Auto"},
        {kFree, std::string(3000, 'x'), std::string(3000, 'x')},
    };
    for (const Case& c : cases) {
        // Typing too much is not a refusal: the call still returns true and keeps what fits. The
        // limit counts characters and not bytes, so five of the six umlauts stay, which is 10 of
        // 12 bytes in UTF-8.
        EXPECT_TRUE(model.UserSetText(c.id, c.typed));
        EXPECT_EQ(model.GetText(c.id), c.kept) << c.typed;
    }
    model.SetText(kName, "the whole text");
    EXPECT_EQ(model.GetText(kName), "the whole text");
    model.SetLimit(kName, 3);  // a new limit leaves the text as it is
    EXPECT_EQ(model.GetText(kName), "the whole text");
    model.UserSetText(kName, "1234");
    EXPECT_EQ(model.GetText(kName), "123");
    model.SetLimit(kName, 0);  // no limit
    model.UserSetText(kName, "123456789");
    EXPECT_EQ(model.GetText(kName), "123456789");
}

TEST_F(DialogModelTest, UserActionsAUserCouldNotPerformAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(DialogModel&)> setup;
        std::function<bool(DialogModel&)> act;
    };
    // Each act addresses a control that exists, so the answer is false and not an exception, even
    // where the control is of the wrong kind, such as typing into a button. A null setup means
    // that the template's own state is already enough for the refusal.
    const Case cases[] = {
        {"type into a disabled edit", [](DialogModel& m) { m.Enable(kFree, false); },
         [](DialogModel& m) { return m.UserSetText(kFree, "x"); }},
        {"type into a hidden edit", [](DialogModel& m) { m.Show(kFree, false); },
         [](DialogModel& m) { return m.UserSetText(kFree, "x"); }},
        {"type into a read-only edit", nullptr,
         [](DialogModel& m) { return m.UserSetText(kNotes, "x"); }},
        {"type into a drop-down list", nullptr,
         [](DialogModel& m) { return m.UserSetText(kDrop, "On"); }},
        {"type into a button", nullptr, [](DialogModel& m) { return m.UserSetText(kIdOk, "x"); }},
        {"press a disabled button", nullptr, [](DialogModel& m) { return m.UserClick(kApply); }},
        {"tick a hidden check box", [](DialogModel& m) { m.Show(kCheck, false); },
         [](DialogModel& m) { return m.UserClick(kCheck); }},
        {"click a radio button in a disabled group box",
         [](DialogModel& m) { m.Enable(kModeBox, false); },
         [](DialogModel& m) { return m.UserClick(kModeC); }},
        {"click a radio button in a hidden group box",
         [](DialogModel& m) { m.Show(kModeBox, false); },
         [](DialogModel& m) { return m.UserClick(kModeA); }},
        {"click a signal box", nullptr, [](DialogModel& m) { return m.UserClick(kBox); }},
        {"click a group box", nullptr, [](DialogModel& m) { return m.UserClick(kModeBox); }},
        {"choose in a disabled list", [](DialogModel& m) { m.Enable(kPlain, false); },
         [](DialogModel& m) { return m.UserSelect(kPlain, 0); }},
        {"choose past the end", nullptr, [](DialogModel& m) { return m.UserSelect(kDrop, 2); }},
        {"choose no entry", nullptr, [](DialogModel& m) { return m.UserSelect(kDrop, -1); }},
        {"choose a text that is no entry", nullptr,
         [](DialogModel& m) { return m.UserSelectText(kDrop, "Maybe"); }},
        {"choose in an edit", nullptr, [](DialogModel& m) { return m.UserSelect(kFree, 0); }},
        {"double-click a list that does not listen for it", nullptr,
         [](DialogModel& m) { return m.UserDoubleClick(kPlain, 0); }},
        {"double-click a drop-down list", nullptr,
         [](DialogModel& m) { return m.UserDoubleClick(kDrop, 0); }},
        {"double-click past the end", nullptr,
         [](DialogModel& m) { return m.UserDoubleClick(kSorted, 3); }},
        {"double-click a hidden list", [](DialogModel& m) { m.Show(kSorted, false); },
         [](DialogModel& m) { return m.UserDoubleClick(kSorted, 0); }},
    };
    for (const Case& c : cases) {
        DialogModel m(TestTemplate());
        if (c.setup) c.setup(m);
        Recorder heard;
        // The recorder is attached after the setup, because disabling or hiding a control is
        // itself a change that the observer would hear.
        m.SetObserver(&heard);
        m.SetSink(&heard);
        // Holds copies of the states taken before the action. References into the model would
        // change along with it, and the comparison below could never fail.
        std::vector<ControlState> before;
        for (int id : m.ControlIds())
            before.push_back(m.State(id));
        EXPECT_FALSE(c.act(m)) << c.name;
        EXPECT_TRUE(heard.heard.empty()) << c.name;
        EXPECT_EQ(m.Focus(), kIdStatic) << c.name;
        for (const ControlState& s : before) {
            const ControlState& now = m.State(s.id);
            EXPECT_TRUE(now.text == s.text && now.checked == s.checked &&
                        now.selection == s.selection)
                << c.name << ": control " << s.id << " changed";
        }
    }
    // A hidden group box hides what it holds from the user, not from the logic.
    DialogModel m(TestTemplate());
    m.Show(kModeBox, false);
    // The group box's state is not copied into its buttons: each keeps its own visible flag, and
    // only the User calls look at the box around it as well. Showing the box again is therefore
    // enough to make kModeC clickable.
    EXPECT_TRUE(m.IsVisible(kModeA));
    m.SetRadioIndex(kModeA, 0);
    EXPECT_EQ(m.GetRadioIndex(kModeA), 0);
    m.Show(kModeBox, true);
    EXPECT_TRUE(m.UserClick(kModeC));
}

// What the observer (the screen) and the sink (the dialog's logic) hear, and in which order.
TEST_F(DialogModelTest, ObserverAndSinkHearEveryChangeOnce) {
    struct Case {
        const char* name;
        std::function<void(DialogModel&)> act;
        Heard heard;
    };
    // A successful user action is heard as focus, then change, then event, and each of the first
    // two is left out when nothing moved. Changes made by the logic reach the observer only; the
    // sink is not told of them, so a handler that sets a control does not trigger itself.
    const Case cases[] = {
        {"tick a check box",
         [](DialogModel& m) { m.UserClick(kCheck); },
         {"focus 130", "changed 130", "130 clicked"}},
        {"untick it again",
         [](DialogModel& m) {
             m.UserClick(kCheck);
             m.UserClick(kCheck);
         },
         {"focus 130", "changed 130", "130 clicked", "changed 130", "130 clicked"}},
        {"press OK", [](DialogModel& m) { m.UserClick(kIdOk); }, {"focus 1", "1 clicked"}},
        {"type",
         [](DialogModel& m) { m.UserSetText(kFree, "abc"); },
         {"focus 102", "changed 102", "102 edited"}},
        {"type the same text again",
         [](DialogModel& m) {
             m.UserSetText(kFree, "abc");
             // Typing the text that is already there raises no event at all, unlike choosing the
             // same entry again or clicking a checked radio button, which the sink still hears.
             m.UserSetText(kFree, "abc");
         },
         {"focus 102", "changed 102", "102 edited"}},
        {"choose an entry",
         [](DialogModel& m) { m.UserSelect(kDrop, 1); },
         {"focus 110", "changed 110", "110 selected"}},
        {"choose the same entry again",
         [](DialogModel& m) {
             m.UserSelect(kDrop, 1);
             m.UserSelect(kDrop, 1);
         },
         {"focus 110", "changed 110", "110 selected", "110 selected"}},
        {"double-click an entry",
         [](DialogModel& m) { m.UserDoubleClick(kSorted, 2); },
         {"focus 120", "changed 120", "120 selected", "120 double-clicked"}},
        {"double-click the chosen entry",
         [](DialogModel& m) {
             m.SetCurSel(kSorted, 2);
             // The first change comes from the logic's SetCurSel. The double click then finds
             // entry 2 already chosen, so it only moves the focus and reports itself, without
             // another change or "selected".
             m.UserDoubleClick(kSorted, 2);
         },
         {"changed 120", "focus 120", "120 double-clicked"}},
        {"close", [](DialogModel& m) { m.UserClose(); }, {"close"}},
        {"logic: enable twice",
         [](DialogModel& m) {
             m.Enable(kApply, true);
             m.Enable(kApply, true);
         },
         {"changed 160"}},
        {"logic: the same text", [](DialogModel& m) { m.SetText(kIdOk, "OK"); }, {}},
        {"logic: focus, even where it already is",
         [](DialogModel& m) {
             m.SetFocus(kName);
             m.SetFocus(kName);
         },
         {"focus 100", "focus 100"}},
        {"logic: radio index", [](DialogModel& m) { m.SetRadioIndex(kPortD, 0); }, {"changed 150"}},
        {"logic: entries and their data",
         [](DialogModel& m) {
             m.AddString(kPlain, "x");
             m.SetItemData(kPlain, 0, 7);
             m.SetItemData(kPlain, 0, 7);
             // The three changes are the added entry at index 2, the first SetItemData and this
             // deletion. Setting the data to 7 a second time alters nothing and is not reported.
             m.DeleteString(kPlain, 2);
         },
         {"changed 121", "changed 121", "changed 121"}},
        {"logic: nothing at out-of-range positions",
         [](DialogModel& m) {
             m.SetCurSel(kPlain, 5);
             m.DeleteString(kPlain, -1);
             m.SetItemData(kPlain, 2, 1);
             // The box holds two entries, so 2 would still be a valid place to insert, at the end,
             // and 3 is the first one past it. For the data call above, 2 is already out of range.
             m.InsertString(kPlain, 3, "x");
         },
         {}},
        {"logic: progress and signal box",
         [](DialogModel& m) {
             m.SetProgressPos(kProgress, 40);
             m.SetProgressPos(kProgress, 40);
             m.SetFilled(kBox, true);
         },
         {"changed 170", "changed 171"}},
    };
    for (const Case& c : cases) {
        DialogModel m(TestTemplate());
        Recorder heard;
        m.SetObserver(&heard);
        m.SetSink(&heard);
        c.act(m);
        EXPECT_EQ(heard.heard, c.heard) << c.name;
    }
}

TEST_F(DialogModelTest, OutOfRangePositionsGiveNeutralAnswersAndChangeNothing) {
    model.SetCurSel(kPlain, 1);
    model.SetItemData(kPlain, 1, 42);
    recorder.heard.clear();
    for (int bad : {-1, 2, 1000}) {
        EXPECT_EQ(model.GetItemText(kPlain, bad), "") << bad;
        EXPECT_EQ(model.GetItemData(kPlain, bad), 0) << bad;
        model.SetItemData(kPlain, bad, 9);
        model.DeleteString(kPlain, bad);
        EXPECT_FALSE(model.UserSelect(kPlain, bad));
    }
    // This list differs from the one above because -1 and 2 mean something to InsertString: -1
    // appends, and 2 is the end of a list of two. For SetCurSel -1 would clear the selection.
    for (int bad : {-2, 3, 1000}) {
        EXPECT_EQ(model.InsertString(kPlain, bad, "x"), -1) << bad;
        model.SetCurSel(kPlain, bad);
    }
    EXPECT_EQ(Entries(kPlain), (std::vector<std::string>{"delta", "Alpha"}));
    EXPECT_EQ(model.GetCurSel(kPlain), 1);
    EXPECT_EQ(model.GetItemData(kPlain, 1), 42);
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(DialogModelTest, ProgressBarsStayInTheirRangeAndExtentsAreInCharacters) {
    // With the range at 10 to 20, a position of 25 is stored as 20 and one of 5 as 10; the bar
    // moves to the nearest end and does not ignore the call.
    model.SetProgressRange(kProgress, 10, 20);
    model.SetProgressPos(kProgress, 25);
    EXPECT_EQ(model.State(kProgress).progressPos, 20);
    model.SetProgressPos(kProgress, 5);
    EXPECT_EQ(model.State(kProgress).progressPos, 10);
    model.SetProgressPos(kProgress, 15);
    model.SetProgressRange(kProgress, 30, 20);  // an upside-down range is ignored
    EXPECT_EQ(model.State(kProgress).progressMin, 10);
    model.SetProgressRange(kProgress, 0, 12);  // the position moves into a narrower range
    EXPECT_EQ(model.State(kProgress).progressPos, 12);

    model.SetHorizontalExtent(kSorted, 80);
    EXPECT_EQ(model.State(kSorted).horizontalExtent, 80);
    model.SetHorizontalExtent(kSorted, -5);
    // A negative extent is stored as 0 and does not leave the earlier 80 in place.
    EXPECT_EQ(model.State(kSorted).horizontalExtent, 0);
}

// A batch of lines at the end of a list that keeps at most cap: the oldest go, the view and the
// selection move up with the lines they were on, and the observer hears of it once.
TEST_F(DialogModelTest, AppendingABatchDropsTheOldestAndTellsOnce) {
    // Both the view and the selection start on "Alpha" at index 1. Two old lines and three new
    // ones make five, one more than the cap of 4, so "delta" goes and both indexes drop by 1 to 0.
    model.SetTopIndex(kPlain, 1);
    model.SetCurSel(kPlain, 1);
    recorder.heard.clear();
    model.AppendStrings(kPlain, {"a", "b", "c"}, 4);
    EXPECT_EQ(Entries(kPlain), (std::vector<std::string>{"Alpha", "a", "b", "c"}));
    EXPECT_EQ(model.GetTopIndex(kPlain), 0);
    EXPECT_EQ(model.GetCurSel(kPlain), 0);
    EXPECT_EQ(recorder.heard, (Heard{"changed 121"}));
    // The selected line itself goes: nothing is selected.
    model.AppendStrings(kPlain, {"d"}, 2);
    // Four lines and one new one against a cap of 2 drop the first three, "Alpha", "a" and "b".
    // The selection was on "Alpha", so it becomes -1 and does not slide on to a line that took its
    // place.
    EXPECT_EQ(Entries(kPlain), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(model.GetCurSel(kPlain), -1);
    // Without a cap every line stays; an empty batch changes nothing.
    recorder.heard.clear();
    model.AppendStrings(kPlain, {});
    model.AppendStrings(kPlain, {"e"});
    EXPECT_EQ(Entries(kPlain), (std::vector<std::string>{"c", "d", "e"}));
    // Two calls but one notification: the empty batch is silent, and the entry "e" accounts for
    // the single change.
    EXPECT_EQ(recorder.heard, (Heard{"changed 121"}));
}

}  // namespace
}  // namespace vadoreru
