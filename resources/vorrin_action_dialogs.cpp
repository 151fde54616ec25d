// Templates of the Vorrin's monitors, reports and actions.
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"

namespace vadoreru {

namespace {

// Takes the body as it is, without wrapping it, so callers pass a finished Column that already
// holds the buttons.
DialogTemplate Make(int id, std::string title, LayoutItem body) {
    DialogTemplate d;
    d.id = id;
    d.title = std::move(title);
    d.body = std::move(body);
    return d;
}

// A question with its two buttons: the action (id 1) and Cancel.
DialogTemplate Question(int id, std::string title, std::string text, std::string action,
                        bool actionIsDefault) {
    // The buttons are named variables because which of them becomes the default is decided only
    // below, before they are put into the row.
    ControlTemplate yes = PushButton(kIdOk, std::move(action));
    ControlTemplate no = CancelButton();
    // Exactly one button becomes the default, so Enter has a defined effect whichever way the
    // question is asked.
    if (actionIsDefault) {
        yes.Default();
    } else {
        no.Default();
    }
    return Make(id, std::move(title), Column({Label(std::move(text)), Buttons({yes, no})}));
}

}  // namespace

std::vector<DialogTemplate> VorrinActionTemplates() {
    std::vector<DialogTemplate> all;
    // The middle label starts empty and receives the measured value; the caption and the unit
    // around it stay fixed.
    all.push_back(Make(dlg::kAntennaTrackingVoltage, "Antenna Tracking Voltage",
                       Column({Row({Label("Antenna Tracking Voltage:"),
                                    Label(ctl::kAntennaVoltageText, ""), Label("V")}),
                               Buttons({PushButton(kIdCancel, "Done").Default()})})));
    // Reset carries kIdOk, so code running the dialog must take OK as a request to reset and not
    // as a plain close. Done is the default, so Enter closes without resetting.
    all.push_back(Make(
        dlg::kTemperature, "Temperature",
        Column(
            {Grid({Row({Label("Current:"), Label(ctl::kTemperatureCurrent, ""), Label("Deg C")}),
                   Row({Label("Minimum:"), Label(ctl::kTemperatureMinimum, ""), Label("Deg C")}),
                   Row({Label("Maximum:"), Label(ctl::kTemperatureMaximum, ""), Label("Deg C")})}),
             Buttons({PushButton(kIdOk, "&Reset"), PushButton(kIdCancel, "Done").Default()})})));
    // Done is the only button and starts disabled, unlike in the other monitors here, so it must
    // be enabled at run time before it can be pressed.
    all.push_back(Make(dlg::kConfigurationReport, "Configuration Report",
                       Column({Label("Current Configuration:"),
                               Edit(ctl::kConfigurationEdit).MultiLine().ReadOnly().FixedPitch(),
                               Buttons({PushButton(kIdCancel, "Done").Default().Disabled()})})));
    all.push_back(Make(dlg::kSelfTestResults, "Self-Test Results",
                       Column({ListBox(ctl::kSelfTestList).FixedPitch().HorizontalScroll(),
                               Buttons({PushButton(kIdCancel, "Done").Default()})})));
    // Passing false makes Cancel the default, so pressing Enter by reflex does not restore the
    // factory settings. The two resets below pass true, and there Enter carries out the action.
    all.push_back(Question(
        dlg::kFactoryDefaults, "Factory Defaults",
        "Are you sure you want to initialise the receiver with factory defaults?", "&Yes", false));
    all.push_back(Question(dlg::kResetReceiver, "Reset Vorrin Receiver",
                           "Reset the Vorrin receiver?", "&Reset", true));
    all.push_back(Question(dlg::kClearVbsTables, "Reset VBS Information",
                           "Reset all VBS (Reference Sites and Almanac Tables) information?",
                           "&Reset", true));
    // OK is enabled from the start here, as no SettingTemplate is involved. GPS and FM exclude
    // each other; the break option is independent of both.
    all.push_back(
        Make(dlg::kProgramMode, "Internal Module Program Mode",
             Column({Group("Program Mode", {Radio(ctl::kProgramModeGps, "&GPS").GroupStart(),
                                            Radio(ctl::kProgramModeFm, "&FM")}),
                     CheckBox(ctl::kProgramModeIgnoreBreak, "&Ignore Break"),
                     Buttons({OkButton(), CancelButton()})})));
    return all;
}

}  // namespace vadoreru
