// Templates of the HP GPS controls (the GPS receiver a Vorrin in HP mode drives) and of the Zemba
// output configuration. OK starts disabled in each: it waits for the receiver's answer (or, when
// recording a macro, for the defaults to be shown).
#include <string>

#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"
#include "resources/setting_template.h"

namespace vadoreru {

namespace {

DialogTemplate Make(int id, std::string title, std::vector<LayoutItem> body) {
    return TitledTemplate(id, std::move(title), Column(std::move(body)));
}

// The eight NMEA outputs, two columns of four.
LayoutItem NmeaOutputBoxes() {
    const char* names[] = {"GGA", "RMC", "VTG", "GSA", "GST", "MON-PVT", "MON-HPQ", "QUELM DP"};
    std::vector<LayoutItem> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(Row({CheckBox(ctl::kHpOutputGga + i, names[i]).Disabled(),
                            CheckBox(ctl::kHpOutputGga + 4 + i, names[4 + i]).Disabled()}));
    }
    return Grid(std::move(rows));
}

// One output row of the Zemba grid: its label and its COMMAND-port and DATA-port boxes, all
// disabled until the receiver has said what its ports carry.
LayoutItem OutputRow(int label, std::string text, int commandBox, int dataBox) {
    return Row({Label(label, std::move(text)).Disabled(), CheckBox(commandBox, "").Disabled(),
                CheckBox(dataBox, "").Disabled()});
}

}  // namespace

std::vector<DialogTemplate> HpAndOutputTemplates() {
    std::vector<DialogTemplate> all;
    all.push_back(SettingTemplate(
        dlg::kHpReceiver, "HP Receiver",
        {Group("GPS Receiver:",
               {Column(RadioButtons(
                    {ctl::kHpReceiverT4k, ctl::kHpReceiverT4k + 1, ctl::kHpReceiverT4k + 2,
                     ctl::kHpReceiverT4k + 3, ctl::kHpReceiverT4k + 4, ctl::kHpReceiverOther},
                    {"Trimble T4K", "Ashtec Z12", "Novatel OEM4", "Leica OWI", "Topcon GRIL",
                     "Other"})),
                Edit(ctl::kHpOtherNameEdit).Disabled()})}));
    all.push_back(SettingTemplate(
        dlg::kHpBitRate, "HP GPS Bit Rate",
        {Row({Label("Rate (bps):"),
              ComboList(ctl::kHpBitRateList)
                  .Items({"110", "134", "150", "200", "300", "1200", "1800", "2400", "4800", "9600",
                          "19200", "38400", "57600", "115200"})})}));
    all.push_back(SettingTemplate(
        dlg::kHpFixRate, "HP Position Fix Rate",
        {Row({Label("Rate (Hz):"), ComboList(ctl::kHpFixRateList).Items({"1", "2", "5"})})}));
    all.push_back(SettingTemplate(
        dlg::kHpOutputFormats, "HP Output Formats",
        {Group("", {Radio(ctl::kHpNmeaFormats, "NMEA Formats").GroupStart(), NmeaOutputBoxes()}),
         Group("", {Radio(ctl::kHpBinaryFormats, "Binary Formats"),
                    CheckBox(ctl::kHpOutputMonitor, "MONITOR").Disabled()}),
         CheckBox(ctl::kHpForceQ5AsQ2, "Force Q5 to Q2")}));
    all.push_back(Make(dlg::kHpVersion, "HP Version",
                       {Row({Label("HP Version:"), Edit(ctl::kHpVersionEdit).ReadOnly()}),
                        Buttons({PushButton(kIdCancel, "Done").Default().Disabled()})}));
    all.push_back(Make(
        dlg::kZembaOutputConfiguration, "Zemba Output Configuration",
        {Group(
             "Select Output Options",
             {Grid({Row({Label(""), Label("COMMAND\nPort"), Label("DATA\nPort")}),
                    OutputRow(ctl::kZembaHpCaption, "HP", ctl::kZembaCommandHp, ctl::kZembaDataHp),
                    OutputRow(ctl::kZembaVbsCaption, "VBS", ctl::kZembaCommandVbs,
                              ctl::kZembaDataVbs),
                    OutputRow(ctl::kZembaRtcmCaption, "RTCM (Ref Sites)", ctl::kZembaCommandRtcm,
                              ctl::kZembaDataRtcm),
                    OutputRow(ctl::kZembaGlonassCaption, "Glonass", ctl::kZembaCommandGlonass,
                              ctl::kZembaDataGlonass),
                    OutputRow(ctl::kZembaRawCaption, "Raw (SCF)", ctl::kZembaCommandRaw,
                              ctl::kZembaDataRaw)})}),
         Buttons(
             {PushButton(kIdOk, "Apply").Default().Disabled(), PushButton(kIdCancel, "Exit")})}));
    return all;
}

}  // namespace vadoreru
