// Templates of the dialogs for the receiver's own serial ports. OK starts disabled in each: it
// waits for the receiver's answer (or, when recording a macro, for the fields to be shown).
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"
#include "resources/setting_template.h"

namespace vadoreru {

namespace {

// The port's name is its group's title; the baud items depend on the receiver and are filled in
// when the dialog opens. "Enabled" and the output choice belong to the Ostrel's ports only.
DialogTemplate PortConfiguration() {
    return SettingTemplate(
        dlg::kPortConfiguration, "Port Configuration",
        {Group(
            "Port Name:",
            {Grid({Row({Label("&Baud Rate:"), ComboList(ctl::kPortBaudBox)}),
                   Row({Label("&Parity:"), ComboList(ctl::kPortParityBox)
                                               .Items({"None", "Odd", "Even", "Mark", "Space"})})}),
             Row({Group("&Data Bits", {Radio(ctl::kPortDataBitsSeven, "7").GroupStart(),
                                       Radio(ctl::kPortDataBitsEight, "8")}),
                  Group("&Stop Bits", {Radio(ctl::kPortStopBitsOne, "1").GroupStart(),
                                       Radio(ctl::kPortStopBitsTwo, "2")})}),
             CheckBox(ctl::kPortEnabled, "Enabled").Hidden(),
             Group("Output:",
                   {Radio(ctl::kPortOutputBroadcast, "Broadcast Messages").GroupStart().Hidden(),
                    Radio(ctl::kPortOutputDiagnostic, "Diagnostic Messages").Hidden()},
                   ctl::kPortOutputGroup)},
            ctl::kPortNameGroup)});
}

DialogTemplate PortSwap() {
    return SettingTemplate(
        dlg::kPortSwap, "Port Swap Function",
        {Label("Auxiliary and Command Port Functionality Swapping:"),
         Row({Radio(ctl::kPortSwapOff, "OFF").GroupStart(), Radio(ctl::kPortSwapOn, "ON")})});
}

}  // namespace

std::vector<DialogTemplate> PortTemplates() {
    std::vector<DialogTemplate> all;
    all.push_back(PortConfiguration());
    all.push_back(PortSwap());
    return all;
}

}  // namespace vadoreru
