#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/dialog_model.h"
#include "platform/core/document.h"
#include "platform/core/window_id.h"
#include "tools/traffic_console.h"
#include "tools/traffic_listing.h"

namespace vadoreru {

class ChildFrameList;
class ReceiverLink;

// The traffic console window: every byte exchanged with the receiver, a line a write and a line
// per line read, with its UTC time to the millisecond, control bytes shown readably and the access
// code masked. It taps the link below the engine while it is open and lets go when it closes, so
// a closed console costs nothing; it only looks and never changes what is sent. The list is
// brought up to date a few times a second, not per byte, and a line that waits for its end is
// shown once the line has been quiet that long (a last reply need not wait for more); Pause holds
// the list still while the console goes on collecting (a bounded number of lines), the filter shows
// only the lines holding its text, Hex adds each line's bytes in hexadecimal, and Copy and Save
// take the lines as shown.
class TrafficConsoleView final : public View, private DialogModel::Sink, private LinkTap {
  public:
    // Lines the console keeps, and the most the list shows.
    static constexpr std::size_t kKeptLines = 5000;
    // How long a new line may wait before the list shows it.
    static constexpr int kRefreshMs = 200;

    TrafficConsoleView(EventLoop& loop, Document& document, ReceiverLink& link);
    ~TrafficConsoleView() override;

    DialogModel* Form() override { return &form_; }
    void OnTimer(int timerId) override;

    // Lets go of the link (the receiver view that owns it is going); the lines stay.
    void Detach();
    bool Attached() const { return link_ != nullptr; }
    const TrafficConsole& Console() const { return console_; }

  protected:
    void OnDetached() override { Detach(); }

  private:
    void OnControlEvent(int id, ControlEvent event) override;
    void OnCloseRequested() override {}
    // The link's tap: every byte goes to the console.
    void OnSent(std::span<const std::uint8_t> bytes) override;
    void OnReceived(std::span<const std::uint8_t> bytes) override;

    // Something new: the list is brought up to date within kRefreshMs.
    void ArmRefresh();
    // Appends the lines made since the last look, unless paused.
    void ShowNewLines();
    // Lists every kept line again (the filter or the hex column changed).
    void ShowAllLines();
    void ShowState();
    std::string ShownText(bool selectedOnly) const;
    void Copy();
    void Save();

    DialogModel form_;
    TrafficConsole console_;
    TrafficListing listing_;
    ReceiverLink* link_ = nullptr;
    bool refreshPending_ = false;
};

class ChildFrame;

// Brings the traffic console window (the frame known by existing) to the front, or makes one for
// the receiver document tapping link when there is none, placed beside the status window so that
// both can be read; returns its frame.
ChildFrame* ShowTrafficConsole(EventLoop& loop, ChildFrameList& frames, Document& document,
                               ReceiverLink& link, WindowId existing, const ChildFrame* beside);

}  // namespace vadoreru
