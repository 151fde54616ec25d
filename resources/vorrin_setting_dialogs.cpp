// Templates of the Vorrin's setting dialogs. OK starts disabled in each: it waits for the
// receiver's answer (or, when recording a macro, for the defaults to be shown).
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"
#include "resources/setting_template.h"

namespace vadoreru {

namespace {

// A titled radio group whose buttons are numbered from firstId on (or by ids).
LayoutItem RadioGroup(std::string title, const std::vector<int>& ids,
                      const std::vector<std::string>& texts) {
    // Texts are matched to ids by index, so both lists need the same length; a missing text would
    // be read past the end.
    std::vector<LayoutItem> buttons = RadioButtons(ids, texts);
    return Group(std::move(title), std::move(buttons));
}

// Gives count consecutive ids: Run(ctl::kAuxOutputNone, 4) yields that id and the three after it.
// It fits only controls numbered without gaps and in the order of their texts, so renumbering them
// moves a label to another setting. A count of 0 gives an empty list.
std::vector<int> Run(int first, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

}  // namespace

std::vector<DialogTemplate> VorrinSettingTemplates() {
    std::vector<DialogTemplate> all;
    // No body here has buttons of its own: SettingTemplate appends the disabled OK and Cancel to
    // each, so adding them here would show them twice.
    all.push_back(
        SettingTemplate(dlg::kMinimumMaskAngle, "Minimum Mask Angle",
                        {Label("Default is 5 degrees"),
                         Row({Label("&Angle:"), Edit(ctl::kMaskAngleEdit), Label("degrees")})}));
    all.push_back(SettingTemplate(
        dlg::kAutoscan, "Autoscan",
        {CheckBox(ctl::kAutoscanEnabled, "Autoscan &Enabled"),
         Grid({Row({Label("Wait &Lock:"), Edit(ctl::kAutoscanWaitLock), Label("seconds")}),
               Row({Label("Wait &Scan:"), Edit(ctl::kAutoscanWaitScan), Label("seconds")})}),
         Label("Defaults are enabled, 60 and 30 seconds.")}));
    // The position in the list ties each text to its id: "&SCF" is third, so it belongs to
    // kAuxOutputNone + 2. A new type must be inserted at the same place in the ids and in the
    // texts.
    all.push_back(SettingTemplate(dlg::kAuxiliaryOutput, "Selectable Output for Auxiliary Port",
                                  {RadioGroup("Output Type", Run(ctl::kAuxOutputNone, 4),
                                              {"&None", "&ERTCM", "&SCF", "E&xt-GPS"})}));
    // Has its own run of ids, separate from the auxiliary port's, though two of the texts are the
    // same.
    all.push_back(SettingTemplate(
        dlg::kDataOutput, "Selectable Output for Data Port",
        {RadioGroup("Output Type", Run(ctl::kDataOutputNmea, 3), {"&NMEA", "&ERTCM", "&SCF"})}));
    // The ids are listed one by one, so they need not be consecutive as they must be for Run.
    all.push_back(SettingTemplate(
        dlg::kDisplayPositionFormat, "Display Position Format",
        {RadioGroup("Position Format", {ctl::kPositionFormatDms, ctl::kPositionFormatDm},
                    {"DMS (DD MM SS.SS)", "DM (DD MM.MMMM)"})}));
    all.push_back(SettingTemplate(dlg::kExternalRtcmMode, "External RTCM Source Mode",
                                  {RadioGroup("ES Mode", Run(ctl::kExternalModeOff, 4),
                                              {"O&ff", "&Primary", "&Secondary", "&Only"})}));
    // The range of 1 to 32 is only told to the user. The template puts no limit on the field, so
    // the code that reads it has to deal with other values.
    all.push_back(SettingTemplate(
        dlg::kExternalRtcmTimeout, "External Source Switch Timeout",
        {Row({Label("&Timeout:"), Edit(ctl::kExternalTimeoutEdit), Label("seconds")}),
         Label("Default is 15 seconds (1 to 32).")}));
    all.push_back(
        SettingTemplate(dlg::kReacquisitionDelay, "Reaquisition Delay",
                        {RadioGroup("Delay", Run(ctl::kReacquisitionNone, 4),
                                    {"&None", "&Short", "&Medium", "&Long"}),
                         Label("Default is Medium but None should be used in aircraft.")}));
    // Two check boxes instead of radios, as the terminators can be combined: CR, LF, both or
    // neither.
    all.push_back(SettingTemplate(dlg::kRtcmTermination, "RTCM Termination",
                                  {Group("Terminators", {CheckBox(ctl::kTerminatorCr, "&CR"),
                                                         CheckBox(ctl::kTerminatorLf, "&LF")}),
                                   Label("Default is CR and LF.")}));
    // The five rates are listed by id and matched by position with their texts. The digits 1 and 2
    // already serve as access keys for 1 Hz and 2 Hz, so 10 Hz and 20 Hz both use their 0.
    all.push_back(SettingTemplate(dlg::kFixRate, "GPS Position Fix Rate",
                                  {RadioGroup("Position Fix Rate",
                                              {ctl::kFixRate1Hz, ctl::kFixRate2Hz, ctl::kFixRate5Hz,
                                               ctl::kFixRate10Hz, ctl::kFixRate20Hz},
                                              {"&1 Hz", "&2 Hz", "&5 Hz", "1&0 Hz", "2&0 Hz"})}));
    all.push_back(SettingTemplate(dlg::kFanControl, "Fan Operation",
                                  {CheckBox(ctl::kFanEnabled, "Fan &Operation Enabled")}));
    // Start and stop are separate temperatures so that the fan does not switch to and fro around a
    // single one: with the defaults it starts at 65.0 and stops at 55.0. The range in the label is
    // advice to the user; the fields themselves do not enforce it, nor that start lies above stop.
    all.push_back(SettingTemplate(
        dlg::kFanSetPoints, "Fan Set Points",
        {Grid({Row({Label("Fan &Start:"), Edit(ctl::kFanStartEdit), Label("Deg C")}),
               Row({Label("Fan S&top:"), Edit(ctl::kFanStopEdit), Label("Deg C")})}),
         Label("Defaults are 65.0 and 55.0 Deg C (0 to 80).")}));
    all.push_back(
        SettingTemplate(dlg::kHeightDisplay, "Height Display",
                        {CheckBox(ctl::kHeightDisplayEnabled, "&Height Display Enabled")}));
    all.push_back(SettingTemplate(dlg::kGpsType, "GPS Type",
                                  {Row({Label("GPS &Type:"), Edit(ctl::kGpsTypeEdit)}),
                                   Label("The receiver is reset after the type is set.")}));
    // The five device types take consecutive ids, so "Other" is kGpsDeviceFirst + 4. The four
    // lines are independent check boxes, and the template does not tie them to the device type:
    // all of them are enabled whichever type is chosen, and any link between the two has to be
    // made at run time.
    all.push_back(SettingTemplate(
        dlg::kGpsInterfaceLines, "GPS Interface Control Lines",
        {RadioGroup("Device Type", Run(ctl::kGpsDeviceFirst, 5),
                    {"Disabled or External GPS (Rev. F or later)",
                     "Trimble SK8 Lassen, Rockwell Jupiter 12", "Marconi Allstar 12",
                     "Ashtec G12, Trimble DSM 12, DCI FM", "Other - Check to Set (1)"}),
         Group(
             "Interface Lines",
             {Row({CheckBox(ctl::kGpsLine1, "Line &1"), CheckBox(ctl::kGpsLine2, "Line &2"),
                   CheckBox(ctl::kGpsLine3, "Line &3"), CheckBox(ctl::kGpsLine4, "Line &4")})})}));
    // Off is the first of three consecutive ids, so Deere is kCanbusOff + 1 and Claas is
    // kCanbusOff + 2.
    all.push_back(SettingTemplate(
        dlg::kCanbusMode, "Set CANBUS Mode",
        {RadioGroup("CANBUS Mode", Run(ctl::kCanbusOff, 3), {"&Off", "&Deere", "&Claas"})}));
    // The interval field is enabled whether or not the box is checked, as the template sets no
    // dependence between them.
    all.push_back(SettingTemplate(
        dlg::kRtcmType3, "RTCM Type 3 Message Output",
        {CheckBox(ctl::kRtcm3Enabled, "&Enable RTCM Type 3"),
         Row({Label("Message &Interval:"), Edit(ctl::kRtcm3IntervalEdit), Label("seconds")})}));
    return all;
}

}  // namespace vadoreru
