/*
 * Moves bytes between the document's serial port and the receive buffer, and opens, reopens and
 * flushes that port. Outside raw mode, ReadAvailable asks for no more than the waiting count in
 * lastStatus_, which only ClearLineErrors refreshes here, so that call has to come before a read
 * that should see new bytes. Write makes it itself, whether or not the write started.
 */
#include "link/receiver_link.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/debug_guards.h"

namespace vadoreru {

LineStatus ReceiverLink::ClearLineErrors() {
    BelowFeaturesScope below;
    // Reset first, so that a closed port does not leave an old waiting count behind.
    lastStatus_ = LineStatus{};
    if (doc_.IsOpen()) lastStatus_ = doc_.Port().ClearLineErrors();
    return lastStatus_;
}

void ReceiverLink::FlushLink() {
    BelowFeaturesScope below;
    if (doc_.IsOpen()) doc_.Port().Purge(true, true);
    // Done even with the port closed, so bytes already read cannot be taken for a later reply.
    receiveBuffer_.Clear();
    if (doc_.HardwareHandshake() && doc_.IsOpen()) {
        doc_.Port().SetDtr(true);
        ClearLineErrors();
    }
}

bool ReceiverLink::ReopenPort(bool purgeReceive) {
    BelowFeaturesScope below;
    if (doc_.HardwareHandshake()) ClearLineErrors();
    if (!doc_.OpenPort()) {
        // The port stays closed; the user is told and given the port dialog by the view.
        doc_.ClosePort();
        return false;
    }
    if (doc_.HardwareHandshake()) ClearLineErrors();
    // Purges the port only; bytes already in receiveBuffer_ stay until FlushLink clears them.
    if (purgeReceive) doc_.Port().Purge(true, false);
    return true;
}

// Returns the number of bytes added to the buffer, or -1 when the port is closed or the link lost.
// Dropped line feeds are not counted: reading "A\r\nB" takes four bytes and adds three, and 0 can
// mean that only line feeds came.
int ReceiverLink::ReadAvailable() {
    BelowFeaturesScope below;
    if (!doc_.IsOpen() || doc_.Port().LinkLost()) {
        ClearLineErrors();
        return -1;
    }
    int added = 0;
    std::array<std::uint8_t, kReadChunk + 1> chunk{};
    while (true) {
        chunk.fill(0);
        const std::size_t wanted =
            rawReceive ? kReadChunk : std::min(lastStatus_.bytesWaiting, kReadChunk);
        const std::size_t got = doc_.Port().Read(std::span(chunk.data(), wanted));
        if (tap_ != nullptr && got > 0) tap_->OnReceived(std::span(chunk.data(), got));
        std::size_t kept = got;
        if (!rawReceive) {
            kept = static_cast<std::size_t>(
                std::remove(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got),
                            std::uint8_t{0x0A}) -
                chunk.begin());
        }
        receiveBuffer_.AppendBytes(chunk.data(), kept);
        added += static_cast<int>(kept);
        // Compares what was read, not what was kept: a full chunk may have more behind it even if
        // line feeds shrank it.
        if (got != kReadChunk) return added;
    }
}

bool ReceiverLink::ApplyPortSettings(SettingsStore& store, const PortSettings& settings) {
    BelowFeaturesScope below;
    doc_.ForgetIdentity();
    // Stored before they are checked, so choices that give no usable line are still kept; in that
    // case the port is left as it was.
    StorePortSettings(store, settings);
    const std::optional<LineSettings> line = DeriveLineSettings(settings);
    if (!line) return false;
    if (doc_.HardwareHandshake()) ClearLineErrors();
    doc_.SetLineSettings(*line);
    if (!doc_.OpenPort()) return false;
    if (doc_.HardwareHandshake()) ClearLineErrors();
    FlushLink();
    return true;
}

ReceiverLink::WriteStart ReceiverLink::Write(const CBinaryData& bytes) {
    BelowFeaturesScope below;
    const bool started = doc_.IsOpen() && !doc_.Port().LinkLost() &&
                         doc_.Port().Write(std::span(bytes.Bytes().data(), bytes.Size()));
    ClearLineErrors();
    if (tap_ != nullptr && started) tap_->OnSent(std::span(bytes.Bytes().data(), bytes.Size()));
    return started ? WriteStart::kInProgress : WriteStart::kFailed;
}

}  // namespace vadoreru
