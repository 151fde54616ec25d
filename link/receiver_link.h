#pragma once

#include <cstddef>

#include "commands/binary_data.h"
#include "link/link_tap.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/serial_port.h"

namespace vadoreru {

// The receiver view's side of the serial link: the receive buffer the command engine consumes
// and the small routines around reading, writing and recovering the line.
class ReceiverLink {
  public:
    // Bytes asked for by one read; the chunk is one byte larger.
    static constexpr std::size_t kReadChunk = 1023;

    explicit ReceiverLink(CVrnRecDoc& doc) : doc_(doc) {}

    // Reads and clears the port's error state into LastStatus().
    LineStatus ClearLineErrors();
    // Purges both driver queues and empties the receive buffer.
    void FlushLink();
    // Opens the port again after the receiver changed its line. False when that failed: the port
    // then stays closed and the caller must tell the user (string 98) and offer the port dialog.
    bool ReopenPort(bool purgeReceive);
    // Appends what is waiting to the receive buffer (line feeds removed unless raw); returns the
    // number of bytes added, or -1 when the link has failed.
    int ReadAvailable();

    // The port dialog ended with OK: the identity is forgotten, the settings are stored and the
    // port is opened with them. False when it could not be opened (the dialog is shown again).
    bool ApplyPortSettings(SettingsStore& store, const PortSettings& settings);

    enum class WriteStart { kInProgress, kFailed };
    // Starts writing; a completion follows kInProgress, nothing follows kFailed.
    WriteStart Write(const CBinaryData& bytes);

    CBinaryData& ReceiveBuffer() { return receiveBuffer_; }
    const LineStatus& LastStatus() const { return lastStatus_; }
    bool rawReceive = false;  // binary transfers keep their line feeds
    CVrnRecDoc& Doc() { return doc_; }
    // The traffic console's tap (nullptr: none).
    void SetTap(LinkTap* tap) { tap_ = tap; }
    LinkTap* Tap() const { return tap_; }

  private:
    CVrnRecDoc& doc_;
    CBinaryData receiveBuffer_;
    LineStatus lastStatus_;
    LinkTap* tap_ = nullptr;
};

}  // namespace vadoreru
