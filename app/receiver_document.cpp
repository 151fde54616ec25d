#include "app/receiver_document.h"

#include "resources/command_ids.h"

namespace vadoreru {

CReceiverDocument::CReceiverDocument(std::unique_ptr<SerialPort> port)
    : port_(std::move(port)), receiver_(*port_) {}

CReceiverDocument::~CReceiverDocument() {
    // The status view's engine works on the port: it goes before the port does.
    DetachAllViews();
}

bool CReceiverDocument::UpdateCommand(int command, CommandState& state) {
    if (command != cmd::kFileSave && command != cmd::kFileSaveAs) return false;
    state.enabled = false;
    return true;
}

}  // namespace vadoreru
