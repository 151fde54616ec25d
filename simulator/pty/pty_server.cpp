#include "simulator/pty/pty_server.h"

#include <unistd.h>

#include <cerrno>

namespace vadoreru::sim {

namespace {

constexpr int kTimerId = 1;
// Output piles up in the terminal only while no program reads it. Once this much has waited this
// long without anybody reading, it is dropped, as a line drops what nobody listens to.
constexpr int kUnreadLimit = 1024;
constexpr std::int64_t kUnreadForMs = 2000;

}  // namespace

PtyServer::PtyServer(EventLoop& loop, PollLoopDriver& driver, PtyEndpoint& pty, SimulatorLink& link,
                     Report report)
    : Window(loop), driver_(driver), pty_(pty), link_(link), report_(std::move(report)) {
    driver_.Watch(pty_.masterFd(), POLLIN, [this](short revents) { OnReady(revents); });
    Reschedule();
}

PtyServer::~PtyServer() {
    if (pty_.masterFd() >= 0) driver_.Unwatch(pty_.masterFd());
}

void PtyServer::OnTimer(int timerId) {
    if (timerId != kTimerId) return;
    Deliver();
}

void PtyServer::OnReady(short revents) {
    if ((revents & POLLOUT) != 0) Flush();
    if ((revents & POLLIN) == 0) return;
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = read(pty_.masterFd(), buffer, sizeof buffer);
        if (n <= 0) break;
        const std::size_t count = static_cast<std::size_t>(n);
        // The host's bytes reach the receiver after their own line time.
        link_.FromHost({buffer, count}, NowMs() + link_.LineTimeMs(count));
    }
    Deliver();
}

void PtyServer::Deliver() {
    if (hungUp_) return;
    link_.Advance(NowMs());
    for (LinkEvent& e : link_.TakeDue(NowMs())) {
        switch (e.kind) {
            case LinkEvent::Kind::kData:
                outgoing_.insert(outgoing_.end(), e.bytes.begin(), e.bytes.end());
                break;
            case LinkEvent::Kind::kLineError:
                // A pseudo-terminal cannot carry a parity, framing or break condition: the
                // answer it replaced is simply missing.
                report_(
                    "line error injected (a pseudo-terminal cannot signal it; the answer is lost)");
                break;
            case LinkEvent::Kind::kHangUp:
                report_("hang-up: closing the pseudo-terminal and removing " + pty_.linkPath());
                driver_.Unwatch(pty_.masterFd());
                pty_.Close();
                hungUp_ = true;
                Loop().KillTimer(Id(), kTimerId);
                return;
            case LinkEvent::Kind::kNote:
                break;
        }
    }
    Flush();
    Reschedule();
}

void PtyServer::Flush() {
    if (outgoing_.empty() || hungUp_) return;
    const int unread = pty_.UnreadBytes();
    if (unread < lastUnread_ || unread == 0) lastReadMs_ = NowMs();
    if (unread > kUnreadLimit && NowMs() - lastReadMs_ > kUnreadForMs) {
        pty_.DiscardUnread();
        lastReadMs_ = NowMs();
    }
    const ssize_t n = write(pty_.masterFd(), outgoing_.data(), outgoing_.size());
    lastUnread_ = pty_.UnreadBytes();
    if (n > 0) outgoing_.erase(outgoing_.begin(), outgoing_.begin() + n);
    if (n < 0 && errno != EAGAIN && errno != EINTR) outgoing_.clear();
    driver_.SetEvents(pty_.masterFd(), outgoing_.empty() ? POLLIN : POLLIN | POLLOUT);
}

void PtyServer::Reschedule() {
    const std::optional<std::int64_t> next = link_.NextDueMs();
    if (!next) {
        Loop().KillTimer(Id(), kTimerId);
        return;
    }
    const std::int64_t wait = std::max<std::int64_t>(*next - NowMs(), 1);
    Loop().SetTimer(Id(), kTimerId, static_cast<int>(wait), EventLoop::TimerKind::kPrecise);
}

}  // namespace vadoreru::sim
