// Templates of the channel selection dialogs. OK starts disabled: it waits for the receiver's
// answer (or, when recording a macro, for the defaults to be shown).
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"
#include "resources/setting_template.h"

namespace vadoreru {

namespace {

// Edited in place: each change goes to the receiver at once, so there is no OK.
DialogTemplate ServicesTable() {
    DialogTemplate d;
    d.id = dlg::kServicesTable;
    d.title = "Services Table";
    // The label's tabs name the list's columns in order, so a change of columns must be made in
    // both places. Number and frequency start disabled, as do all buttons but Done. Done carries
    // the cancel number and is the default, so closing the table goes the same way as cancelling
    // it. The underlined letters differ within the dialog: Longitude uses "o" because Latitude has
    // "L", and Description uses "e" because Delete has "D".
    d.body = Column({
        Label("ID\tFrequency (Hz)\tSymbol Rate\tLatitude\tLongitude\tDescription"),
        ListBox(ctl::kServicesList).HorizontalScroll(),
        Grid({Row({Label("&ID:"), Edit(ctl::kServiceNumberEdit).Disabled()}),
              Row({Label("&Frequency (Hz):"), Edit(ctl::kServiceFrequencyEdit).Disabled()}),
              Row({Label("&Latitude:"), Edit(ctl::kServiceLatitudeEdit)}),
              Row({Label("L&ongitude:"), Edit(ctl::kServiceLongitudeEdit)}),
              Row({Label("D&escription:"), Edit(ctl::kServiceDescriptionEdit)})}),
        Group(
            "Symbol Rate:",
            {Radio(ctl::kServiceRate609, "609").GroupStart(), Radio(ctl::kServiceRate1219, "1219"),
             Radio(ctl::kServiceRate2438, "2438"), Radio(ctl::kServiceRate4876, "4876")}),
        Label("All position values are in Deg* Mins' Secs\" - with Southern and Western "
              "Hemispheres negative."),
        Buttons({PushButton(ctl::kServiceDelete, "&Delete").Disabled(),
                 PushButton(ctl::kServiceUpdate, "&Update").Disabled(),
                 PushButton(ctl::kServiceAddNew, "&Add New").Disabled(),
                 PushButton(ctl::kServiceSave, "&Save").Disabled(),
                 PushButton(kIdCancel, "Done").Default()}),
    });
    return d;
}

DialogTemplate ServiceIdTable() {
    DialogTemplate d;
    d.id = dlg::kServiceIdTable;
    d.title = "Service Identifier Table";
    // Only the first flush byte radio starts a group; the second sits in a nested row, beside the
    // edit that belongs to it, and must not start one of its own. That edit is disabled at first,
    // as are the three buttons that change the table. Update is marked with "p" since "U" already
    // belongs to Unknown.
    d.body = Column({
        Label("Identifier\tInitial Vector\tFlush Byte\tComment"),
        ListBox(ctl::kServiceIdList),
        Grid({Row({Label("&Identifier:"), Edit(ctl::kServiceIdEdit)}),
              Row({Label("Initial &Vector:"), Edit(ctl::kInitialVectorEdit)})}),
        Group("Flush Byte:", {Radio(ctl::kFlushByteUnknown, "&Unknown/Discovered").GroupStart(),
                              Row({Radio(ctl::kFlushByteFixed, "&Fixed:"),
                                   Edit(ctl::kFlushByteEdit).Disabled()})}),
        Buttons({PushButton(ctl::kServiceIdDelete, "&Delete").Disabled(),
                 PushButton(ctl::kServiceIdUpdate, "U&pdate").Disabled(),
                 PushButton(ctl::kServiceIdAdd, "&Add").Disabled(), CancelButton()}),
    });
    return d;
}

}  // namespace

// Gathers the four channel dialogs. The two that choose a setting are built through
// SettingTemplate from an id, a title and their controls; the two tables are laid out above with
// their own button rows. A template built in this file reaches the caller only if it is added
// here.
std::vector<DialogTemplate> ChannelTemplates() {
    std::vector<DialogTemplate> all;
    all.push_back(SettingTemplate(dlg::kServiceSelection, "Service Selection",
                                  {Group("Select Service", {ListBox(ctl::kServiceList)})}));
    // These rate radios show the same captions as those of the services table but have their own
    // numbers, 1583 to 1586 instead of 1250 to 1253, so code written for one dialog cannot address
    // the other's.
    all.push_back(SettingTemplate(
        dlg::kFrequencyAndSymbolRate, "Frequency and Symbol Rate",
        {Row({Label("&Frequency:"), Edit(ctl::kFrequencyEdit)}),
         Group("Symbol Rate:",
               {Radio(ctl::kSymbolRate609, "609").GroupStart(), Radio(ctl::kSymbolRate1219, "1219"),
                Radio(ctl::kSymbolRate2438, "2438"), Radio(ctl::kSymbolRate4876, "4876")})}));
    all.push_back(ServicesTable());
    all.push_back(ServiceIdTable());
    return all;
}

}  // namespace vadoreru
