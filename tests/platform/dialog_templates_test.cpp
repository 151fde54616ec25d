#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/dialog_model.h"
#include "platform/core/dialog_template.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"

namespace vadoreru {
namespace {

TEST(DialogTemplateFormat, ControlsAreListedDepthFirstWithTheirGroupBoxes) {
    DialogTemplate t;
    t.body = Column({
        Label("a"),
        Group("outer",
              {Edit(10), Grid({Row({Label(11, "x"), Group("inner", {CheckBox(13, "y")}, 12)})}),
               Stretch()},
              20),
        Buttons({OkButton(), CancelButton()}),
    });
    std::vector<int> ids;
    for (const ControlTemplate* c : t.Controls())
        ids.push_back(c->id);
    EXPECT_EQ(ids, (std::vector<int>{kIdStatic, 20, 10, 11, 12, 13, kIdOk, kIdCancel}));

    ASSERT_NE(t.FindControl(12), nullptr);
    EXPECT_EQ(t.FindControl(12)->kind, ControlKind::kGroupBox);
    EXPECT_EQ(t.FindControl(12)->text, "inner");
    EXPECT_EQ(t.FindControl(13)->text, "y");
    EXPECT_TRUE(t.FindControl(kIdOk)->defaultButton);
    EXPECT_EQ(t.FindControl(kIdCancel)->text, "Cancel");
    EXPECT_EQ(t.FindControl(99), nullptr);
    EXPECT_EQ(t.FindControl(kIdStatic), nullptr);  // labels are not addressable
}

TEST(DialogTemplates, EveryTemplateIsFoundByItsNumberAndUsesEachNumberOnce) {
    ASSERT_FALSE(AllDialogTemplates().empty());
    for (const DialogTemplate& t : AllDialogTemplates()) {
        EXPECT_EQ(FindDialogTemplate(t.id), &t);
        std::set<int> seen;
        for (const ControlTemplate* c : t.Controls()) {
            if (c->id == kIdStatic) continue;
            EXPECT_TRUE(seen.insert(c->id).second) << "dialog " << t.id << ", control " << c->id;
        }
        EXPECT_NO_THROW(DialogModel{t}) << "dialog " << t.id;
    }
    for (int unknown : {0, -1, 5, 137, 100000})
        EXPECT_EQ(FindDialogTemplate(unknown), nullptr);
}

// Every named control: the template that holds it, the number it must have, and how it starts.
struct NamedControl {
    const char* name;  // as in control_ids.h
    int id;
    int dialog;
    int number;
    ControlKind kind;
    const char* text;
    bool hidden;
};
#define NAMED(constant, ...)                  \
    NamedControl {                            \
#constant, ctl::constant, __VA_ARGS__ \
    }

constexpr ControlKind kText = ControlKind::kStatic;
constexpr bool kShown = false;
constexpr bool kHidden = true;

const NamedControl kNamedControls[] = {
    // The status form starts as it shows while no receiver is identified.
    NAMED(kSerialNumberText, dlg::kReceiverStatusForm, 1033, kText, "", kShown),
    NAMED(kGpsTypeLabel, dlg::kReceiverStatusForm, 1808, kText, "GPS Type:", kHidden),
    NAMED(kGpsTypeText, dlg::kReceiverStatusForm, 1606, kText, "", kHidden),
    NAMED(kModelLabel, dlg::kReceiverStatusForm, 1807, kText, "Model:", kHidden),
    NAMED(kModelText, dlg::kReceiverStatusForm, 1336, kText, "", kHidden),
    NAMED(kModelOptionsLabel, dlg::kReceiverStatusForm, 1806, kText, "Model Options:", kHidden),
    NAMED(kModelOptionsText, dlg::kReceiverStatusForm, 1607, kText, "", kHidden),
    NAMED(kDataMemoryLabel, dlg::kReceiverStatusForm, 1805, kText, "Data Memory:", kHidden),
    NAMED(kDataMemoryText, dlg::kReceiverStatusForm, 1613, kText, "", kHidden),
    NAMED(kSoftwareVersionLabel, dlg::kReceiverStatusForm, 1804, kText,
          "Software Version:", kHidden),
    NAMED(kSoftwareVersionText, dlg::kReceiverStatusForm, 1044, kText, "", kHidden),
    NAMED(kFirmwareVersionLabel, dlg::kReceiverStatusForm, 1866, kText,
          "Software Version:", kShown),
    NAMED(kFirmwareVersionText, dlg::kReceiverStatusForm, 1036, kText, "", kShown),
    NAMED(kSecondVersionLabel, dlg::kReceiverStatusForm, 1830, kText, "DSP Version:", kShown),
    NAMED(kSecondVersionText, dlg::kReceiverStatusForm, 1037, kText, "", kShown),
    NAMED(kDetectorModeLabel, dlg::kReceiverStatusForm, 1803, kText, "Detector Mode:", kHidden),
    NAMED(kDetectorModeText, dlg::kReceiverStatusForm, 1038, kText, "", kHidden),
    NAMED(kReceiverClockText, dlg::kReceiverStatusForm, 1039, kText, "", kShown),
    NAMED(kDataStatusLabel, dlg::kReceiverStatusForm, 1802, kText, "Data Status:", kShown),
    NAMED(kDataStatusText, dlg::kReceiverStatusForm, 1045, kText, "", kShown),
    NAMED(kActualFrequencyText, dlg::kReceiverStatusForm, 1040, kText, "", kShown),
    NAMED(kSignalPowerLabel, dlg::kReceiverStatusForm, 1832, kText, "Signal Power:", kShown),
    NAMED(kSignalPowerText, dlg::kReceiverStatusForm, 1041, kText, "", kShown),
    NAMED(kServiceIdText, dlg::kReceiverStatusForm, 1043, kText, "", kShown),
    NAMED(kFirstSignalQualityBox, dlg::kReceiverStatusForm, 1050, ControlKind::kSignalBox, "",
          kShown),
    NAMED(kReceiverConfigurationGroup, dlg::kReceiverStatusForm, 1800, ControlKind::kGroupBox,
          "Receiver Configuration:", kShown),
    NAMED(kRefreshButton, dlg::kReceiverStatusForm, 1580, ControlKind::kPushButton, "&Refresh",
          kShown),
    NAMED(kSetPortButton, dlg::kReceiverStatusForm, 1579, ControlKind::kPushButton, "Set &Port",
          kShown),
    NAMED(kFamilyBox, dlg::kReceiverTypeBar, 1873, ControlKind::kComboEdit, "", kShown),
    NAMED(kMaskAngleEdit, dlg::kMinimumMaskAngle, 1369, ControlKind::kEdit, "", kShown),
    NAMED(kAboutProductVersion, dlg::kAbout, 1001, kText, "", kShown),
    NAMED(kAboutLegalNotice, dlg::kAbout, 1002, kText, "", kShown),
    NAMED(kAboutName, dlg::kAbout, 1003, kText, "", kShown),
    NAMED(kAboutAuthor, dlg::kAbout, 1516, kText, "", kShown),
    NAMED(kUpdateRateEdit, dlg::kUpdateRate, 1236, ControlKind::kEdit, "", kShown),
    NAMED(kConfirmSoftwareSwitch, dlg::kPreferences, 1100, ControlKind::kCheckBox,
          "Software Switch", kShown),
    NAMED(kConfirmSoftwareDownload, dlg::kPreferences, 1101, ControlKind::kCheckBox,
          "Software Download", kShown),
    NAMED(kConfirmPortSwap, dlg::kPreferences, 1102, ControlKind::kCheckBox,
          "Command and Auxiliary Port Swap", kShown),
    NAMED(kPortNameBox, dlg::kCommConfig, 1012, ControlKind::kComboEdit, "", kShown),
    NAMED(kBaudBox, dlg::kCommConfig, 1015, ControlKind::kComboList, "", kShown),
    NAMED(kParityBox, dlg::kCommConfig, 1031, ControlKind::kComboList, "", kShown),
    NAMED(kFlowNone, dlg::kCommConfig, 1027, ControlKind::kRadioButton, "None", kShown),
    NAMED(kFlowSoftware, dlg::kCommConfig, 1028, ControlKind::kRadioButton, "Software (Xon/Xoff)",
          kShown),
    NAMED(kFlowHardware, dlg::kCommConfig, 1029, ControlKind::kRadioButton, "Hardware (Cts/Rts)",
          kShown),
    NAMED(kFlowBoth, dlg::kCommConfig, 1030, ControlKind::kRadioButton, "Hardware && Software",
          kShown),
    NAMED(kStopBitsOne, dlg::kCommConfig, 1025, ControlKind::kRadioButton, "1", kShown),
    NAMED(kStopBitsTwo, dlg::kCommConfig, 1026, ControlKind::kRadioButton, "2", kShown),
    NAMED(kDataBitsSeven, dlg::kCommConfig, 1023, ControlKind::kRadioButton, "7", kShown),
    NAMED(kDataBitsEight, dlg::kCommConfig, 1024, ControlKind::kRadioButton, "8", kShown),
    NAMED(kAccessCodeEdit, dlg::kAccessCodeQuestion, 61762, ControlKind::kEdit, "", kShown),
    NAMED(kAccessCodeQuestionText, dlg::kAccessCodeQuestion, 61763, kText, "", kShown),
    NAMED(kRememberAccessCode, dlg::kAccessCodeQuestion, 61764, ControlKind::kCheckBox,
          "&Remember this code for this receiver", kShown),
    NAMED(kAccessCodeForReceiver, dlg::kAccessCodeOptions, 61765, ControlKind::kRadioButton,
          "This &receiver", kShown),
    NAMED(kAccessCodeForDefault, dlg::kAccessCodeOptions, 61766, ControlKind::kRadioButton,
          "&Default code (every receiver without its own)", kShown),
    NAMED(kAccessCodeReceiverState, dlg::kAccessCodeOptions, 61767, kText, "", kShown),
    NAMED(kAccessCodeDefaultState, dlg::kAccessCodeOptions, 61768, kText, "", kShown),
    NAMED(kForgetReceiverAccessCode, dlg::kAccessCodeOptions, 61769, ControlKind::kCheckBox,
          "&Forget this receiver's own code (the default applies again)", kShown),
};

// Constants of control_ids.h that are no control numbers.
const std::set<std::string> kNotControls = {"kSignalQualityBoxCount"};

TEST(DialogTemplates, EveryNamedControlIsInItsTemplateWithItsNumberAndText) {
    for (const NamedControl& n : kNamedControls) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(n.id, n.number);
        const DialogTemplate* t = FindDialogTemplate(n.dialog);
        ASSERT_NE(t, nullptr);
        const ControlTemplate* c = t->FindControl(n.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, n.kind);
        EXPECT_EQ(c->text, n.text);
        EXPECT_EQ(c->startsHidden, n.hidden);
        EXPECT_FALSE(c->startsDisabled);
    }
}

TEST(DialogTemplates, TheTableAboveNamesEveryConstantOfTheHeader) {
    std::ifstream header(VADORERU_SOURCE_DIR "/resources/control_ids.h");
    ASSERT_TRUE(header.good());
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    const std::regex constant(R"(inline constexpr int (k\w+) =)");
    std::set<std::string> inTable;
    for (const NamedControl& n : kNamedControls)
        inTable.insert(n.name);
    int found = 0;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), constant);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        ++found;
        EXPECT_TRUE(inTable.contains(name) || kNotControls.contains(name))
            << name << " is in control_ids.h but no test says which template holds it";
    }
    EXPECT_GT(found, 0);
}

// The controls that stand in one row of a layout, in order.
void CollectRows(const LayoutItem& item, std::vector<std::vector<const ControlTemplate*>>& rows) {
    if (item.kind == LayoutItem::Kind::kRow) {
        std::vector<const ControlTemplate*> row;
        std::function<void(const LayoutItem&)> add = [&](const LayoutItem& i) {
            if (i.kind == LayoutItem::Kind::kControl) row.push_back(&i.control);
            for (const LayoutItem& child : i.children)
                add(child);
        };
        add(item);
        rows.push_back(row);
    }
    for (const LayoutItem& child : item.children)
        CollectRows(child, rows);
}

// The controls of the row that begins with the label; empty when there is none.
std::vector<int> RowAfterLabel(const DialogTemplate& t, int labelId, const std::string& label) {
    std::vector<std::vector<const ControlTemplate*>> rows;
    CollectRows(t.body, rows);
    for (const auto& row : rows) {
        if (row.empty() || row[0]->id != labelId || row[0]->text != label) continue;
        std::vector<int> ids;
        for (std::size_t i = 1; i < row.size(); ++i)
            ids.push_back(row[i]->id);
        return ids;
    }
    return {};
}

TEST(DialogTemplates, EachLabelStandsBesideItsValue) {
    struct Line {
        int dialog;
        int labelId;
        const char* label;
        std::vector<int> values;
    };
    const int form = dlg::kReceiverStatusForm;
    const Line lines[] = {
        {form, kIdStatic, "Serial Number:", {ctl::kSerialNumberText}},
        {form, ctl::kGpsTypeLabel, "GPS Type:", {ctl::kGpsTypeText}},
        {form, ctl::kModelLabel, "Model:", {ctl::kModelText}},
        {form, ctl::kModelOptionsLabel, "Model Options:", {ctl::kModelOptionsText}},
        {form, ctl::kDataMemoryLabel, "Data Memory:", {ctl::kDataMemoryText}},
        {form, ctl::kSoftwareVersionLabel, "Software Version:", {ctl::kSoftwareVersionText}},
        {form, ctl::kFirmwareVersionLabel, "Software Version:", {ctl::kFirmwareVersionText}},
        {form, ctl::kSecondVersionLabel, "DSP Version:", {ctl::kSecondVersionText}},
        {form, ctl::kDetectorModeLabel, "Detector Mode:", {ctl::kDetectorModeText}},
        {form, kIdStatic, "Date && Time:", {ctl::kReceiverClockText}},
        {form, ctl::kDataStatusLabel, "Data Status:", {ctl::kDataStatusText}},
        {form, kIdStatic, "Actual Frequency:", {ctl::kActualFrequencyText}},
        {form, ctl::kSignalPowerLabel, "Signal Power:", {ctl::kSignalPowerText}},
        {form, kIdStatic, "Service Identifier:", {ctl::kServiceIdText}},
        {form, kIdStatic, "Signal Quality:", {1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057}},
        {dlg::kReceiverTypeBar, kIdStatic, "Receiver Type:", {ctl::kFamilyBox}},
    };
    for (const Line& line : lines) {
        const DialogTemplate* t = FindDialogTemplate(line.dialog);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(RowAfterLabel(*t, line.labelId, line.label), line.values) << line.label;
    }
}

TEST(DialogTemplates, ReceiverStatusFormStartsWithEmptyFramedSignalBoxes) {
    const DialogTemplate* t = FindDialogTemplate(dlg::kReceiverStatusForm);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->formView);
    const DialogModel form(*t);
    for (int i = 0; i < ctl::kSignalQualityBoxCount; ++i) {
        const ControlState& box = form.State(ctl::kFirstSignalQualityBox + i);
        EXPECT_EQ(box.kind, ControlKind::kSignalBox);
        EXPECT_FALSE(box.filled);
    }
    // The family title is built from the group box's own text.
    EXPECT_EQ(form.GetText(ctl::kReceiverConfigurationGroup), "Receiver Configuration:");
}

TEST(DialogTemplates, ReceiverTypeBarHoldsAutomaticInAnUnsortedEditableBox) {
    const DialogTemplate* t = FindDialogTemplate(dlg::kReceiverTypeBar);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->formView);
    DialogModel bar(*t);
    EXPECT_EQ(bar.GetCount(ctl::kFamilyBox), 1);
    EXPECT_EQ(bar.GetItemText(ctl::kFamilyBox, 0), "Automatic");
    EXPECT_EQ(bar.GetCurSel(ctl::kFamilyBox), -1);
    EXPECT_FALSE(bar.State(ctl::kFamilyBox).sorted);
    // Unsorted: the families keep the order they are appended in.
    for (const char* family : {"Vorrin Family", "Zemba Family", "Ostrel MkIII"}) {
        bar.AddString(ctl::kFamilyBox, family);
    }
    EXPECT_EQ(bar.GetItemText(ctl::kFamilyBox, 1), "Vorrin Family");
    EXPECT_EQ(bar.GetItemText(ctl::kFamilyBox, 3), "Ostrel MkIII");
}

TEST(DialogTemplates, MinimumMaskAngleStartsWithOkDisabled) {
    const DialogTemplate* t = FindDialogTemplate(dlg::kMinimumMaskAngle);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->title, "Minimum Mask Angle");
    EXPECT_FALSE(t->formView);
    const DialogModel dialog(*t);
    EXPECT_FALSE(dialog.IsEnabled(kIdOk));
    EXPECT_TRUE(dialog.State(kIdOk).defaultButton);
    EXPECT_TRUE(dialog.IsEnabled(kIdCancel));
    EXPECT_EQ(dialog.GetText(kIdCancel), "Cancel");
    EXPECT_EQ(dialog.State(ctl::kMaskAngleEdit).kind, ControlKind::kEdit);
    bool defaultShown = false;
    for (const ControlTemplate* c : t->Controls())
        defaultShown |= c->text == "Default is 5 degrees";
    EXPECT_TRUE(defaultShown);
}

}  // namespace
}  // namespace vadoreru
