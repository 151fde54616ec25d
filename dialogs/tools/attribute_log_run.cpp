/*
 * Runs one attribute log as a chain of query cycles driven by messages and a timer. Start opens
 * the file and writes the header, then StartCycle posts a command group to the view's window and
 * arms the timer for the next due time. The reply comes back through OnMessage to OnReply, which
 * writes a line and tells the listener. The next cycle starts from OnTimer, or from OnReply when
 * it is already due, so two queries are never in flight together. Failures and requested stops all
 * pass through End, which tells the listener once.
 */
#include "dialogs/tools/attribute_log_run.h"

#include <algorithm>
#include <new>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "engine/vorrin/maint_group.h"
#include "platform/core/message.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr int kCycleTimer = 1;
// The cycles' group tag: the dialogs' query tag.
constexpr int kLogQueryTag = group_tag::kDialogQuery;

}  // namespace

// View and listener are held by reference, so both must outlive the run.
AttributeLogRun::AttributeLogRun(CVrnRecBaseView& view, AttributeLogSettings settings,
                                 Listener& listener)
    : Window(view.ViewLoop()), view_(view), settings_(std::move(settings)), listener_(listener) {}

AttributeLogRun::~AttributeLogRun() {
    // Whatever ends the run, the file is closed and keeps every line written.
    file_.Close();
}

bool AttributeLogRun::Start() {
    // Decided once for the whole run: it takes both a selected attribute that needs maintenance
    // mode and firmware older than kPlainLoggingFrom.
    maintenance_ = (settings_.mask & kMaintenanceAttributes) != 0 &&
                   view_.CompareFirmwareVersion(kPlainLoggingFrom) < 0;
    if (!file_.Open(settings_.path, settings_.append)) {
        End(str::kCouldNotOpenLogfile, settings_.path);
        return false;
    }
    if (!file_.WriteLine(LogHeaderLine(settings_.mask))) {
        End(str::kCouldNotWriteLogfile, settings_.path);
        return false;
    }
    const std::int64_t now = Loop().GetClock().NowMs();
    // Seconds become milliseconds, so 10 gives 10000. The schedule must exist before StartCycle,
    // which dereferences it.
    schedule_.emplace(now, settings_.intervalSeconds * 1000);
    StartCycle();
    // StartCycle can itself end the run when memory is low, hence the check.
    return !ended_;
}

void AttributeLogRun::RequestStop() {
    if (ended_) return;
    stopRequested_ = true;
    // A cycle in flight still writes its line; the run ends with it.
    if (!inFlight_) End(0);
}

void AttributeLogRun::StartCycle() {
    const std::int64_t now = Loop().GetClock().NowMs();
    schedule_->Started(now);
    try {
        std::unique_ptr<CVrnCmdArray> group;
        if (maintenance_) {
            group = vorrin::BuildMaintGroup(Id(), view_.AccessCode());
            // Attributes go in one after another from kMaintInsertAt, in SelectedAttributes order.
            // OnReply finds each reply by that same position.
            int at = vorrin::kMaintInsertAt;
            for (const LogAttribute* a : SelectedAttributes(settings_.mask))
                group->InsertAt(at++, std::make_unique<CVrnCmd>(family::kVorrin, a->code));
        } else {
            group = std::make_unique<CVrnCmdArray>(Id());
            for (const LogAttribute* a : SelectedAttributes(settings_.mask))
                group->Add(std::make_unique<CVrnCmd>(family::kVorrin, a->code));
        }
        group->tag = kLogQueryTag;
        inFlight_ = true;
        cycleStartedMs_ = now;
        Loop().Post(view_.ViewWindow(), msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    } catch (const std::bad_alloc&) {
        // Building or boxing the group failed, so no reply will come. The flag is cleared and the
        // timer stays unarmed.
        inFlight_ = false;
        End(str::kMemoryLow);
        return;
    }
    ArmTimer();
}

void AttributeLogRun::ArmTimer() {
    // The wait is negative when the due time has passed: due at 12000 and now 12005 gives -5,
    // raised to 1 ms.
    const std::int64_t wait = schedule_->NextDueMs() - Loop().GetClock().NowMs();
    Loop().SetTimer(Id(), kCycleTimer, static_cast<int>(std::max<std::int64_t>(wait, 1)),
                    EventLoop::TimerKind::kPrecise);
}

void AttributeLogRun::OnTimer(int timerId) {
    if (timerId != kCycleTimer || ended_) return;
    Loop().KillTimer(Id(), kCycleTimer);
    // A cycle still in flight: its successor starts as soon as it has been answered.
    if (inFlight_) return;
    if (schedule_->Due(Loop().GetClock().NowMs())) {
        StartCycle();
    } else {
        ArmTimer();
    }
}

void AttributeLogRun::OnMessage(Message& message) {
    if (message.number != msg::kCommandReply) return;
    // Looks before taking, so a reply meant for another window stays in its message.
    const CVrnCmdArray* peek = message.Peek<CVrnCmdArray>();
    if (peek == nullptr || peek->replyWindow != Id()) return;
    std::unique_ptr<CVrnCmdArray> group = message.Take<CVrnCmdArray>();
    if (group->tag != kLogQueryTag || ended_) return;
    // Cleared before OnReply, so a RequestStop made from OnCycle ends the run at once instead of
    // waiting for another reply.
    inFlight_ = false;
    OnReply(static_cast<int>(message.wParam), *group);
}

void AttributeLogRun::OnReply(int result, const CVrnCmdArray& group) {
    const std::int64_t utc = Loop().GetClock().UtcSeconds();
    const std::vector<const LogAttribute*> selected = SelectedAttributes(settings_.mask);
    if (result == group_result::kTimeout || result == group_result::kLinkError) {
        // The receiver is gone (a pulled cable, a receiver that went quiet): the log ends, and
        // the file keeps every line written before.
        const std::string last = LastLineTime();
        if (last.empty()) {
            End(str::kLoggingStoppedNoLine, settings_.path);
        } else {
            End(str::kLoggingStopped, settings_.path, last);
        }
        return;
    }
    LogCycle cycle;
    cycle.utcSeconds = utc;
    cycle.startedMs = cycleStartedMs_;
    std::vector<std::optional<std::string>> values(selected.size());
    if (result == group_result::kDone) {
        cycle.answered = true;
        const int first = maintenance_ ? vorrin::kMaintInsertAt : 0;
        for (std::size_t i = 0; i < selected.size(); ++i) {
            const int at = first + static_cast<int>(i);
            // A group shorter than the selection leaves the remaining values unset, and the line
            // is still written.
            if (at >= group.GetCount()) break;
            std::string value(group.GetAt(at).reply.View());
            const LogAttribute* a = selected[i];
            if (a->shownAt >= 0) cycle.shown[a->shownAt] = ShownValue(a->kind, value);
            cycle.values.emplace_back(a, value);
            values[i] = std::move(value);
        }
    }
    // A refused cycle still leaves its time stamp, with empty values.
    if (!WriteLine(utc, values)) {
        End(str::kCouldNotWriteLogfile, settings_.path);
        return;
    }
    // WriteLine has already counted this line, so the first cycle is number 1.
    cycle.number = cycles_;
    listener_.OnCycle(cycle);
    // The listener may have stopped the run inside OnCycle.
    if (ended_) return;
    if (stopRequested_) {
        End(0);
        return;
    }
    // A timer that fired while the query was in flight was not set again, so an overdue cycle has
    // to start here.
    if (schedule_->Due(Loop().GetClock().NowMs())) StartCycle();
}

bool AttributeLogRun::WriteLine(std::int64_t utc,
                                const std::vector<std::optional<std::string>>& values) {
    // A failed write changes neither the count nor the last line's time.
    if (!file_.WriteLine(LogDataLine(utc, settings_.mask, values))) return false;
    ++cycles_;
    lastLineUtc_ = utc;
    return true;
}

std::string AttributeLogRun::LastLineTime() const {
    return lastLineUtc_ ? LogTimeStamp(*lastLineUtc_) + " UTC" : std::string();
}

void AttributeLogRun::End(int failureString, const std::string& arg1, const std::string& arg2) {
    if (ended_) return;
    // Set before the listener is called, so a RequestStop from inside OnEnded does nothing.
    ended_ = true;
    Loop().KillTimer(Id(), kCycleTimer);
    const bool wasOpen = file_.IsOpen();
    const bool closed = file_.Close();
    // A failed close is reported only when nothing else went wrong; otherwise the first failure is
    // the one told.
    if (failureString == 0 && wasOpen && !closed) {
        listener_.OnEnded(str::kCouldNotCloseLogfile, settings_.path, {});
        return;
    }
    listener_.OnEnded(failureString, arg1, arg2);
}

}  // namespace vadoreru
