/*
 * Shows the bytes passing over a receiver link in a list that can be filtered and paused. The link
 * calls the tap methods, which only store bytes in the console and arm a timer; the tick ends a
 * quiet partial line and moves new lines through the listing into the list control. A changed
 * filter, the hex switch and Clear refill the list whole instead. The view has to leave the link
 * before either of them goes away, which Detach does.
 */
#include "dialogs/tools/traffic_console_view.h"

#include <algorithm>
#include <vector>

#include "commands/wire_text.h"
#include "dialogs/tools/save_text_file.h"
#include "link/receiver_link.h"
#include "platform/core/child_frame.h"
#include "platform/core/event_loop.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

constexpr int kRefreshTimer = 1;
constexpr int kListCap = static_cast<int>(TrafficConsoleView::kKeptLines);

}  // namespace

TrafficConsoleView::TrafficConsoleView(EventLoop& loop, Document& document, ReceiverLink& link)
    : View(loop, document),
      form_(*FindDialogTemplate(dlg::kTrafficConsoleForm)),
      console_(loop.GetClock(), kKeptLines),
      link_(&link) {
    form_.SetSink(this);
    link.SetTap(this);
}

TrafficConsoleView::~TrafficConsoleView() {
    Detach();
}

void TrafficConsoleView::Detach() {
    // Another tap may have taken the link since, so only this view's own is removed. Clearing
    // link_ makes a second call harmless, as when the destructor follows OnDetached.
    if (link_ != nullptr && link_->Tap() == this) link_->SetTap(nullptr);
    link_ = nullptr;
}

void TrafficConsoleView::OnSent(std::span<const std::uint8_t> bytes) {
    console_.Sent(bytes);
    ArmRefresh();
}

void TrafficConsoleView::OnReceived(std::span<const std::uint8_t> bytes) {
    console_.Received(bytes);
    ArmRefresh();
}

void TrafficConsoleView::ArmRefresh() {
    // One timer serves a whole burst: later bytes find the flag set and do not restart it, so
    // steady traffic cannot keep pushing the refresh back.
    if (refreshPending_) return;
    refreshPending_ = true;
    Loop().SetTimer(Id(), kRefreshTimer, kRefreshMs);
}

void TrafficConsoleView::OnTimer(int timerId) {
    if (timerId != kRefreshTimer) return;
    // A line still waiting for its end is shown once the line has been quiet a while; until
    // then the timer keeps running.
    const bool waiting = console_.HasPendingReceived();
    // Quiet time is counted from the last received byte. With the last byte at 1000 ms, a tick at
    // 1150 leaves the line waiting, and one at 1350 flushes it.
    if (waiting && Loop().GetClock().NowMs() - console_.LastReceivedMs() >= kRefreshMs)
        console_.FlushReceived();
    // Asked again instead of reusing waiting, since the flush may just have ended the line. The
    // timer and the flag change together: a flag left set without a timer would keep ArmRefresh
    // from ever starting one.
    if (!console_.HasPendingReceived()) {
        Loop().KillTimer(Id(), kRefreshTimer);
        refreshPending_ = false;
    }
    ShowNewLines();
}

void TrafficConsoleView::ShowNewLines() {
    // TakeNew is not called while paused, so the lines stay counted as waiting and are fetched by
    // the first call after the pause ends.
    if (form_.GetCheck(ctl::kTrafficPause)) {
        ShowState();
        return;
    }
    std::vector<std::string> lines = listing_.TakeNew(console_, kKeptLines);
    if (!lines.empty()) {
        // The list follows when its last line was in view; a user reading older lines keeps them
        // where they are.
        const int count = form_.GetCount(ctl::kTrafficList);
        // Zero visible rows count as one, so that the scroll position set below is the last row
        // and not one past it.
        const int fit = std::max(1, form_.GetVisibleRows(ctl::kTrafficList));
        // Measured before the append changes the count. With 100 rows and 20 visible, a top row of
        // 80 follows and one of 50 does not; after 5 more lines the followed top row becomes 85.
        const bool follows = form_.GetTopIndex(ctl::kTrafficList) + fit >= count;
        form_.AppendStrings(ctl::kTrafficList, std::move(lines), kListCap);
        if (follows)
            form_.SetTopIndex(ctl::kTrafficList,
                              std::max(0, form_.GetCount(ctl::kTrafficList) - fit));
    }
    ShowState();
}

// Pause is not looked at here, so a new filter, the hex switch or Clear refills the list even
// while it is held.
void TrafficConsoleView::ShowAllLines() {
    form_.ResetContent(ctl::kTrafficList);
    form_.AppendStrings(ctl::kTrafficList, listing_.Rebuild(console_, kKeptLines), kListCap);
    form_.SetTopIndex(ctl::kTrafficList, form_.GetCount(ctl::kTrafficList));
    ShowState();
}

// A paused window says how much it holds back; lines dropped unseen are told once they are.
void TrafficConsoleView::ShowState() {
    std::string text;
    if (form_.GetCheck(ctl::kTrafficPause)) {
        text = InsertArguments(
            LoadString(str::kTrafficPaused),
            FormatC("%llu", static_cast<unsigned long long>(listing_.Waiting(console_))));
    } else if (listing_.Missed() > 0) {
        text = InsertArguments(LoadString(str::kTrafficMissed),
                               FormatC("%llu", static_cast<unsigned long long>(listing_.Missed())));
    }
    // This runs at each refresh, so the control is touched only when its text or visibility would
    // change. An empty text goes with a hidden control, and both have to match.
    if (text == form_.GetText(ctl::kTrafficStateText) &&
        form_.IsVisible(ctl::kTrafficStateText) == !text.empty())
        return;
    form_.SetText(ctl::kTrafficStateText, text);
    form_.Show(ctl::kTrafficStateText, !text.empty());
}

void TrafficConsoleView::OnControlEvent(int id, ControlEvent event) {
    if (id == ctl::kTrafficFilter && event == ControlEvent::kChanged) {
        listing_.SetFilter(form_.GetText(ctl::kTrafficFilter));
        ShowAllLines();
        return;
    }
    if (event != ControlEvent::kClicked) return;
    switch (id) {
        case ctl::kTrafficHex:
            listing_.SetHex(form_.GetCheck(ctl::kTrafficHex));
            ShowAllLines();
            break;
        case ctl::kTrafficPause:
            // The box already has its new state: when checked this only shows the waiting count,
            // when unchecked it appends what was held back.
            ShowNewLines();
            break;
        case ctl::kTrafficClear:
            console_.Clear();
            ShowAllLines();
            break;
        case ctl::kTrafficCopy:
            Copy();
            break;
        case ctl::kTrafficSave:
            Save();
            break;
        default:
            break;
    }
}

std::string TrafficConsoleView::ShownText(bool selectedOnly) const {
    // The text comes from the list control, so the filter, the hex column and the row cap shape
    // it. A negative index means no selection, and then all rows are taken.
    const int selected = form_.GetCurSel(ctl::kTrafficList);
    if (selectedOnly && selected >= 0) return form_.GetItemText(ctl::kTrafficList, selected) + "\n";
    std::string text;
    for (int i = 0; i < form_.GetCount(ctl::kTrafficList); ++i)
        text += form_.GetItemText(ctl::kTrafficList, i) + "\n";
    return text;
}

// The selected line, or every line shown when none is selected.
void TrafficConsoleView::Copy() {
    Loop().SetClipboardText(ShownText(true));
}

// The lines as shown, written atomically: an old file survives a failed save whole.
void TrafficConsoleView::Save() {
    const std::optional<std::string> path =
        ChooseFileToSave(Loop(), Id(), "Save Traffic", str::kFilterTextFiles, "txt");
    if (!path) return;
    if (const std::optional<std::string> failure = SaveTextFile(*path, ShownText(false))) {
        ShowStringMessage(Loop(), Id(), str::kCouldNotSaveTraffic, MessageBoxRequest::Icon::kError,
                          MessageBoxRequest::Buttons::kOk, *path, *failure);
    }
}

ChildFrame* ShowTrafficConsole(EventLoop& loop, ChildFrameList& frames, Document& document,
                               ReceiverLink& link, WindowId existing, const ChildFrame* beside) {
    // An existing console is returned as it is; the document and link passed in are then not used.
    if (ChildFrame* frame = frames.Find(existing)) {
        frames.BringToFront(*frame);
        return frame;
    }
    auto view = std::make_unique<TrafficConsoleView>(loop, document, link);
    auto frame = std::make_unique<ChildFrame>(loop);
    frame->SetView(std::move(view));
    frame->SetTitle("Traffic Console");
    // Room for the buttons and about sixty characters of a line; it grows as the user likes.
    frame->Resize(540, 340);
    ChildFrame* added = frames.Add(std::move(frame));
    // The new window starts at the right edge of the other, level with its top: x 100 and width
    // 400 put it at 500.
    if (beside != nullptr) added->MoveTo(beside->Rect().x + beside->Rect().width, beside->Rect().y);
    added->InitialUpdate();
    return added;
}

}  // namespace vadoreru
