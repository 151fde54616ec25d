#pragma once

#include <memory>

#include "link/vrn_rec_doc.h"
#include "platform/core/document.h"
#include "platform/core/serial_port.h"

namespace vadoreru {

// The receiver document as the application's document: the receiver's identity and port (the
// link layer's CVrnRecDoc) behind the window system's document. It is made once at start-up, is
// never saved and never read from a file.
class CReceiverDocument final : public Document {
  public:
    explicit CReceiverDocument(std::unique_ptr<SerialPort> port);
    ~CReceiverDocument() override;

    CVrnRecDoc& Receiver() { return receiver_; }
    const CVrnRecDoc& Receiver() const { return receiver_; }

    // Emptying the document forgets the receiver's identity.
    void DeleteContents() override { receiver_.ForgetIdentity(); }
    // Save and Save As are always disabled.
    bool UpdateCommand(int command, CommandState& state) override;

  private:
    std::unique_ptr<SerialPort> port_;
    CVrnRecDoc receiver_;
};

}  // namespace vadoreru
