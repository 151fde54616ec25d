/*
 * Lets the user pick a port and its line settings. The constructor completes the port list,
 * OnInitDialog shows settings_ in the controls, and OnOK reads the controls back into a fresh
 * PortSettings that replaces settings_ only once every field has a value. A selected list position
 * doubles as an index into ports_, so the box entries and ports_ must keep the same order.
 */
#include "app/comm_config.h"

#include <algorithm>

#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {
CCommConfig::CCommConfig(EventLoop& loop, WindowId owner, PortSettings initial,
                         std::vector<PortChoice> systemPorts, std::string ownPort)
    : Dialog(loop, *FindDialogTemplate(dlg::kCommConfig), owner),
      settings_(std::move(initial)),
      ports_(std::move(systemPorts)) {
    // The port the program holds open stays on offer even if the system no longer lists it.
    const auto named = [&](const PortChoice& p) { return p.name == ownPort; };
    // An empty ownPort means there is nothing to add, and a name already listed is not added
    // twice.
    if (!ownPort.empty() && std::none_of(ports_.begin(), ports_.end(), named)) {
        ports_.push_back({ownPort, {}});
    }
}

std::string CCommConfig::EntryText(const PortChoice& port) {
    return port.description.empty() ? port.name : port.name + " - " + port.description;
}

bool CCommConfig::OnInitDialog() {
    DialogModel& c = Controls();
    for (const PortChoice& port : ports_)
        c.AddString(ctl::kPortNameBox, EntryText(port));
    // Without configured settings nothing is selected here, and the controls keep the state they
    // already have.
    if (!settings_.Configured()) return true;

    const auto listed = std::find_if(ports_.begin(), ports_.end(),
                                     [&](const PortChoice& p) { return p.name == settings_.port; });
    if (listed != ports_.end()) {
        c.SetCurSel(ctl::kPortNameBox, static_cast<int>(listed - ports_.begin()));
    } else {
        // A port outside the list goes in as plain text, which ChosenPort reads back when no entry
        // is selected.
        c.SetText(ctl::kPortNameBox, settings_.port);
    }
    c.SetCurSel(ctl::kBaudBox, settings_.baudRate);
    // Values outside the lists show as None, one stop bit and eight data bits.
    c.SetCurSel(ctl::kParityBox,
                settings_.parity >= 0 && settings_.parity <= 4 ? settings_.parity : 0);
    // The stored values are button positions, not bit counts: dataBits 0 is seven bits, 1 is
    // eight.
    c.SetRadioIndex(ctl::kDataBitsSeven, settings_.dataBits == 0 ? 0 : 1);
    c.SetRadioIndex(ctl::kStopBitsOne, settings_.stopBits == 1 ? 1 : 0);
    c.SetRadioIndex(ctl::kFlowNone,
                    settings_.flow >= 0 && settings_.flow <= 3 ? settings_.flow : 0);
    return true;
}

std::string CCommConfig::ChosenPort() const {
    const int position = Controls().GetCurSel(ctl::kPortNameBox);
    if (position >= 0 && position < static_cast<int>(ports_.size())) {
        return ports_[static_cast<std::size_t>(position)].name;
    }
    // A typed name or device path, without the blanks around it.
    const std::string typed = Controls().GetText(ctl::kPortNameBox);
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // With " COM3 " first is 1 and the last non-blank is at 4, so substr(1, 4) gives "COM3".
    return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

void CCommConfig::OnOK() {
    DialogModel& c = Controls();
    PortSettings chosen;
    chosen.port = ChosenPort();
    chosen.baudRate = c.GetCurSel(ctl::kBaudBox);
    chosen.parity = c.GetCurSel(ctl::kParityBox);
    chosen.dataBits = c.GetRadioIndex(ctl::kDataBitsSeven);
    chosen.stopBits = c.GetRadioIndex(ctl::kStopBitsOne);
    chosen.flow = c.GetRadioIndex(ctl::kFlowNone);

    struct Field {
        bool missing;
        int control;
    };
    // A negative index means no selection. The order matters: the first missing field gets the
    // focus and ends the attempt, leaving the dialog open and settings_ unchanged.
    const Field fields[] = {
        {chosen.port.empty(), ctl::kPortNameBox}, {chosen.baudRate < 0, ctl::kBaudBox},
        {chosen.parity < 0, ctl::kParityBox},     {chosen.dataBits < 0, ctl::kDataBitsSeven},
        {chosen.stopBits < 0, ctl::kStopBitsOne}, {chosen.flow < 0, ctl::kFlowNone},
    };
    for (const Field& field : fields) {
        if (!field.missing) continue;
        ShowStringMessage(Loop(), Id(), str::kValueMustBeSelected,
                          MessageBoxRequest::Icon::kWarning, MessageBoxRequest::Buttons::kOk);
        c.SetFocus(field.control);
        return;
    }
    settings_ = std::move(chosen);
    EndDialog(modal_result::kOk);
}

}  // namespace vadoreru
