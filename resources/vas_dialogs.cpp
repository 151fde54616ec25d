// Templates of the value-added services' dialogs. OK starts disabled where there is one: it
// waits for the receiver's answer (or, when recording a macro, for the defaults to be shown).
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"
#include "resources/setting_template.h"

namespace vadoreru {

namespace {

// ids and texts must have the same length: RadioButtons runs over ids and takes the text at the
// same index, so a shorter texts would be read past its end. The inner Row puts the buttons side
// by side instead of one below the other.
LayoutItem RadioRow(std::string title, const std::vector<int>& ids,
                    const std::vector<std::string>& texts) {
    std::vector<LayoutItem> buttons = RadioButtons(ids, texts);
    return Group(std::move(title), {Row(std::move(buttons))});
}

// For dialogs that need other buttons than the disabled OK and Cancel which SettingTemplate
// appends. The button row is added after the body, so it ends up at the bottom of the column.
DialogTemplate WithButtons(int id, std::string title, std::vector<LayoutItem> body,
                           LayoutItem buttons) {
    body.push_back(std::move(buttons));
    DialogTemplate d;
    d.id = id;
    d.title = std::move(title);
    d.body = Column(std::move(body));
    return d;
}

}  // namespace

std::vector<DialogTemplate> VasTemplates() {
    std::vector<DialogTemplate> all;
    all.push_back(SettingTemplate(
        dlg::kVasBuffering, "VAS Buffering",
        {RadioRow("VAS Buffering", {ctl::kVasBufferingOff, ctl::kVasBufferingOn}, {"Off", "On"})}));
    // Ids and texts are matched by position, so both lists must be changed together: the third id,
    // kVasRate1200, gets the third text, "1200".
    all.push_back(SettingTemplate(
        dlg::kVasDataRate, "VAS Data Rate (bps)",
        {RadioRow("Data Rate:",
                  {ctl::kVasRate300, ctl::kVasRate600, ctl::kVasRate1200, ctl::kVasRate2400},
                  {"300", "600", "1200", "2400"})}));
    all.push_back(
        SettingTemplate(dlg::kVasTimeout, "Set Timeout",
                        {Row({Label("Timeout (Secs, 0 is Off):"), Edit(ctl::kVasTimeoutEdit)})}));
    // Yes and No carry the ids of OK and Cancel, so the caller tests the result like that of any
    // other dialog. Yes is the default button.
    all.push_back(
        WithButtons(dlg::kVasClear, "Clear Logged Data",
                    {Label("Are you sure you want to clear any stored data?")},
                    Buttons({PushButton(kIdOk, "Yes").Default(), PushButton(kIdCancel, "No")})));
    all.push_back(WithButtons(dlg::kVasStatus, "VAS Status",
                              {Row({Label("One Shot Status:"), Label(ctl::kVasStatusText, "")})},
                              Buttons({PushButton(kIdCancel, "Done")})));
    // Both lists come from this one lambda, so they keep the same options and heading. Sorted
    // means that a new item goes to its sorted place, not to the end, so an index remembered from
    // before an insertion may no longer fit.
    const auto typeList = [](std::string title, int id) {
        return Column(
            {Label(std::move(title)), Label("Type:\tDescription:"),
             ListBox(id).Sorted().MultiSelect().DoubleClicks().FixedPitch().HorizontalScroll()});
    };
    // Add and Remove start disabled, like the OK that SettingTemplate appends, so each has to be
    // enabled at run time before it can be used.
    all.push_back(SettingTemplate(
        dlg::kVasDataMask, "Select Data Types",
        {Row({typeList("Types Available:", ctl::kVasTypesAvailable),
              Column({PushButton(ctl::kVasAddTypes, "&Add -->").Disabled(),
                      PushButton(ctl::kVasRemoveTypes, "<-- &Remove").Disabled()}),
              typeList("Types In Use:", ctl::kVasTypesInUse)}),
         Label("Multiple items can be selected by holding the SHIFT key to select groups of items "
               "or selecting individual items by using the CTRL key")}));
    // Unlike the lists of the mask dialog this one has no MultiSelect, so Modify and Delete have a
    // single selected entry to work on. Descriptions are limited to 40 characters. There is no OK:
    // Save is a separate button and Done carries kIdCancel. Done is underlined at its "o" because
    // Delete already uses the "D".
    all.push_back(WithButtons(
        dlg::kVasDataTypeNames, "VAS Data Types",
        {Label("Type:\tDescription:"),
         ListBox(ctl::kVasTypeNameList).Sorted().FixedPitch().HorizontalScroll(),
         Grid({Row({Label("Type Number:"), Edit(ctl::kVasTypeNumberEdit)}),
               Row({Label("Description:"), Edit(ctl::kVasDescriptionEdit).Limit(40)})})},
        Buttons({PushButton(ctl::kVasAddTypeName, "&Add"),
                 PushButton(ctl::kVasModifyTypeName, "&Modify"),
                 PushButton(ctl::kVasDeleteTypeName, "&Delete"),
                 PushButton(ctl::kVasSaveTypeNames, "&Save"), PushButton(kIdCancel, "D&one")})));
    return all;
}

}  // namespace vadoreru
