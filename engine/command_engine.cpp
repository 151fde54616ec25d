#include "engine/command_engine.h"

#include <string>

#include "commands/codes.h"
#include "commands/command_table.h"
#include "commands/group_messages.h"
#include "engine/family_table.h"
#include "engine/identification.h"
#include "resources/command_ids.h"

namespace vadoreru {

namespace {

constexpr int kStatusPassTimeoutMs = 10000;
// What a Vorrin without main software answers to everything.
constexpr std::string_view kAutodownloadReply = "Autodownload mode!";
constexpr int kAutodownloadTimeoutMs = 10000;
constexpr int kListenerSilencePeriods = 30;
constexpr int kListenerGracePeriods = 4;

std::unique_ptr<Payload> IdPayload(GroupId id) {
    return Box(std::make_unique<GroupId>(id));
}

}  // namespace

CommandEngine::CommandEngine(EventLoop& loop, CVrnRecDoc& doc, ReceiverLink& link, EngineHost& host,
                             QuestionRelay& questions, RandomSource& random, int updateRateMs,
                             GroupLedger* ledger)
    : Window(loop),
      doc_(doc),
      link_(link),
      host_(host),
      questions_(questions),
      random_(random),
      ledger_(ledger),
      updateRateMs_(updateRateMs) {
    loop.AddSerialSource(doc_.Port(), *this);
}

CommandEngine::~CommandEngine() {
    Loop().RemoveSerialSource(doc_.Port());
    // Groups still held are deleted with the view, without a reply.
    if (current_) Discard(std::move(current_));
    while (!queue_.empty()) {
        Discard(std::move(queue_.front()));
        queue_.pop_front();
    }
    for (auto& [id, group] : failed_)
        Discard(std::move(group));
}

void CommandEngine::Discard(std::unique_ptr<CVrnCmdArray> group) {
    if (group && ledger_ && !IsOwn(*group)) ledger_->Discarded(group->id.value);
}

// ---- Start-up and timers ----

void CommandEngine::Start() {
    BelowFeaturesScope below;
    CreateTimers();
    linkedAtLastTick_ = doc_.IsOpen();
    if (!doc_.IsOpen()) {
        host_.RequestPortConfiguration();
        return;
    }
    pollPhase_ = 0;
    afterWrite_ = AfterWrite::kAwaitReply;
    Loop().Post(Id(), msg::kCommandRequest, 0);
}

int CommandEngine::CreateTimer(int base, int periodMs, EventLoop::TimerKind kind) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int id = base + random_.Next() % 50;
        if (id == kHoldTimerId || id == pollTimer_ || id == responseTimer_) continue;
        if (Loop().SetTimer(Id(), id, periodMs, kind)) return id;
    }
    questions_.PostTimerFailure();
    return -1;
}

void CommandEngine::CreateTimers() {
    pollTimer_ = CreateTimer(1, updateRateMs_, EventLoop::TimerKind::kCoarse);
    responseTimer_ = CreateTimer(51, responseTimeoutMs_, EventLoop::TimerKind::kCoarse);
    writeWatchTimer_ = CreateTimer(100, kWriteWatchMs, EventLoop::TimerKind::kCoarse);
}

void CommandEngine::OnTimer(int timerId) {
    BelowFeaturesScope below;
    if (timerId == kHoldTimerId) {
        Loop().KillTimer(Id(), kHoldTimerId);
        holding_ = false;
        holdAfterWriteMs_ = 0;
        if (auto after = std::move(afterHold_)) after();
        if (!holding_ && startPending_) {
            startPending_ = false;
            StartNext();
        }
    } else if (timerId == pollTimer_) {
        OnPollTimer();
    } else if (timerId == responseTimer_) {
        if (!responseArmed_) return;
        responseArmed_ = false;
        link_.ReceiveBuffer().Clear();
        memo_.Reset();
        if (current_) PostProblem(group_result::kTimeout, current_->id);
    } else if (timerId == writeWatchTimer_) {
        if (!writeWatchArmed_) return;
        writeWatchArmed_ = false;
        if (afterWrite_ == AfterWrite::kSilent) {
            afterWrite_ = AfterWrite::kAwaitReply;
            ProcessInput(true);
        }
    }
}

void CommandEngine::Hold(int ms, std::function<void()> after) {
    holding_ = true;
    afterHold_ = std::move(after);
    Loop().SetTimer(Id(), kHoldTimerId, ms, EventLoop::TimerKind::kPrecise);
}

// ---- Messages ----

void CommandEngine::OnMessage(Message& message) {
    BelowFeaturesScope below;
    switch (message.number) {
        case msg::kCommandRequest:
            if (message.wParam == kRequestGroup) {
                if (auto group = message.Take<CVrnCmdArray>()) Enqueue(std::move(group));
            } else if (message.wParam >= 0 && message.wParam <= 3) {
                RunPass(static_cast<int>(message.wParam));
            }
            break;
        case msg::kLinkProblem:
            if (const GroupId* id = message.Peek<GroupId>()) {
                OnLinkProblem(static_cast<int>(message.wParam), *id);
            }
            break;
        case msg::kCommandReply:
            if (const GroupId* id = message.Peek<GroupId>()) {
                OnCommandReply(static_cast<int>(message.wParam), *id);
            }
            break;
        default:
            break;
    }
}

void CommandEngine::Enqueue(std::unique_ptr<CVrnCmdArray> group) {
    group->id = GroupId{nextGroupId_++};
    if (ledger_ && !IsOwn(*group)) ledger_->Posted(group->id.value);
    queue_.push_back(std::move(group));
    if (!current_) StartNext();
}

void CommandEngine::Reply(std::unique_ptr<CVrnCmdArray> group, int result) {
    if (IsOwn(*group)) {
        const GroupId id = group->id;
        ownFinished_[id.value] = std::move(group);
        Loop().Post(Id(), msg::kCommandReply, result, IdPayload(id));
        return;
    }
    if (ledger_) ledger_->Answered(group->id.value);
    const WindowId to = group->replyWindow;
    Loop().Post(to, msg::kCommandReply, result, Box(std::move(group)));
}

bool CommandEngine::ReopenPort(bool purgeReceive) {
    BelowFeaturesScope below;
    memo_.Reset();
    if (!link_.ReopenPort(purgeReceive)) {
        ReportReopenFailure();
        return false;
    }
    if (purgeReceive) link_.ReceiveBuffer().Clear();
    linkedAtLastTick_ = true;
    return true;
}

void CommandEngine::ReportReopenFailure() {
    // The port stays closed: the user is told and offered the port dialog, and the group that
    // was waiting ends with a link error instead of waiting for ever.
    host_.RequestPortFailure();
    PostProblem(group_result::kLinkError, current_ ? current_->id : GroupId{});
}

void CommandEngine::PostProblem(int kind, GroupId group) {
    Loop().Post(Id(), msg::kLinkProblem, kind, IdPayload(group));
}

// ---- Execution ----

void CommandEngine::StartNext() {
    // Completing a command inside a write (unanswered codes) asks for the next one again: the
    // outer call runs it, so the chain of commands is a loop, never a recursion.
    if (inStartNext_) {
        startAgain_ = true;
        return;
    }
    inStartNext_ = true;
    do {
        startAgain_ = false;
        while (StartNextStep()) {
        }
    } while (startAgain_);
    inStartNext_ = false;
}

bool CommandEngine::StartNextStep() {
    if (holding_) {
        startPending_ = true;
        return false;
    }
    if (!current_) {
        if (queue_.empty()) return false;
        current_ = std::move(queue_.front());
        queue_.pop_front();
        memo_.Reset();
    }
    if (current_->FindNext(doc_.familyCode)) {
        CVrnCmd& cmd = current_->GetAt(current_->cursor);
        if (current_->tag == group_tag::kIdentification) {
            const std::string_view name = ProbeFamilyName(cmd.familyMask);
            host_.SetStatusText(name.empty()
                                    ? std::string{}
                                    : "Testing for " + std::string(name) + " Receiver ...");
        }
        // A write that fails at once has handed its group to the link-error path: go on.
        return !WriteCommand(cmd);
    }
    auto finished = std::move(current_);
    if (finished->tag == group_tag::kProgramMode) host_.OnProgramModeDone();
    Reply(std::move(finished), group_result::kDone);
    return true;
}

bool CommandEngine::WriteCommand(CVrnCmd& cmd) {
    const CBinaryData bytes = BuildSentence(cmd);
    const WriteEffect effect = EffectOfWrite(cmd);
    if (cmd.hasPayload) afterWrite_ = effect.afterWrite;
    memo_.Reset();
    if (link_.Write(bytes) == ReceiverLink::WriteStart::kFailed) {
        // Nothing was sent: the group ends with a link error of its own, and only it.
        const GroupId id = current_->id;
        failed_[id.value] = std::move(current_);
        awaitingReply_ = false;
        PostProblem(group_result::kLinkError, id);
        return false;
    }
    Loop().SetTimer(Id(), writeWatchTimer_, kWriteWatchMs);
    writeWatchArmed_ = true;
    awaitingReply_ = true;

    if (effect.switchBaudTo > 0) {
        const int holdMs = effect.holdMs;
        const int pause = doc_.SwitchBaud(effect.switchBaudTo);
        if (pause > 0) {
            Hold(pause, [this, holdMs] {
                if (!doc_.FinishBaudSwitch()) ReportReopenFailure();
                if (holdMs > 0) Hold(holdMs, nullptr);
            });
        } else if (holdMs > 0) {
            Hold(holdMs, nullptr);
        }
    } else if (effect.holdMs > 0) {
        // The pause is the receiver's after the bytes have arrived: it starts again when the
        // write has gone out (the timer armed now ends it should that never be told).
        Hold(effect.holdMs, nullptr);
        holdAfterWriteMs_ = effect.holdMs;
    }
    if (effect.completesAtOnce) ProcessInput(false);
    return true;
}

void CommandEngine::OnWriteComplete() {
    HandleLineEvent(kEventWriteDone);
}

void CommandEngine::OnLineEvent() {
    BelowFeaturesScope below;
    const LineStatus status = link_.ClearLineErrors();
    std::uint32_t word = 0;
    if (status.errors != 0 || doc_.Port().LinkLost()) word |= kEventLineError;
    if (status.bytesWaiting > 0) word |= kEventData;
    if (word != 0) HandleLineEvent(word);
}

void CommandEngine::HandleLineEvent(std::uint32_t eventWord) {
    BelowFeaturesScope below;
    const LineStatus status = link_.ClearLineErrors();
    const bool lineError = (eventWord & kEventLineError) != 0 || doc_.Port().LinkLost();
    if (lineError) {
        const AfterWrite expected = afterWrite_;
        if (expected == AfterWrite::kReopenPurged || expected == AfterWrite::kReopenKept) {
            // The receiver's line change can look like a line error: follow it.
            afterWrite_ = AfterWrite::kAwaitReply;
            const bool purge = expected == AfterWrite::kReopenPurged;
            if (!link_.ReopenPort(purge)) {
                ReportReopenFailure();
            } else if (purge) {
                ProcessInput(true);
            }
        } else if (expected == AfterWrite::kOtherPort) {
            afterWrite_ = AfterWrite::kAwaitReply;
            ProcessInput(true);
        } else {
            PostProblem(group_result::kLinkError, current_ ? current_->id : GroupId{});
            return;
        }
    }
    if ((eventWord & kEventWriteDone) != 0) {
        writeWatchArmed_ = false;
        if (const int ms = std::exchange(holdAfterWriteMs_, 0); ms > 0 && holding_) {
            Loop().SetTimer(Id(), kHoldTimerId, ms, EventLoop::TimerKind::kPrecise);
        }
        const AfterWrite after = afterWrite_;
        afterWrite_ = AfterWrite::kAwaitReply;
        if (after == AfterWrite::kReopenPurged) {
            if (link_.ReopenPort(true)) {
                ProcessInput(true);
            } else {
                ReportReopenFailure();
            }
        } else if (after == AfterWrite::kOtherPort || after == AfterWrite::kSilent) {
            ProcessInput(false);
            if (after == AfterWrite::kOtherPort && awaitingReply_) {
                // The answer may never come on this port: the time-out still watches it.
                Loop().SetTimer(Id(), responseTimer_, responseTimeoutMs_);
                responseArmed_ = true;
            }
        } else if (after == AfterWrite::kReopenKept) {
            if (!link_.ReopenPort(false)) {
                ReportReopenFailure();
            } else if (awaitingReply_) {
                // The answer still has to come on the reopened line: a receiver that never sends
                // it ends the group with a time-out instead of keeping the engine busy for ever.
                Loop().SetTimer(Id(), responseTimer_, responseTimeoutMs_);
                responseArmed_ = true;
            }
        } else if (awaitingReply_) {
            Loop().SetTimer(Id(), responseTimer_, responseTimeoutMs_);
            responseArmed_ = true;
            // Bytes kept during a hold may already hold the answer.
            if (!link_.ReceiveBuffer().IsEmpty()) ProcessInput(false);
        }
    }
    if ((eventWord & kEventData) != 0 || status.bytesWaiting > 0) ProcessInput(true);
}

void CommandEngine::ProcessInput(bool read) {
    if (read && link_.ReadAvailable() < 0) {
        PostProblem(group_result::kLinkError, current_ ? current_->id : GroupId{});
        return;
    }
    if (holding_ && !awaitingReply_) {
        // Between commands of a held sequence the bytes wait in the buffer for the command that
        // follows the hold (the boot loader's answer may come before that command is sent).
        return;
    }
    int r = ReplyNotMine;
    const CBinaryData& buffer = link_.ReceiveBuffer();
    for (int round = 0; round < kMaxMatchRounds; ++round) {
        const std::size_t before = buffer.Size();
        r = MatchCurrent();
        if (r == ReplyIncomplete && buffer.Size() < before && !buffer.IsEmpty()) {
            // A line was used up without deciding (an echo): what follows it may be the answer.
            r = ReplyNotMine;
            continue;
        }
        if (r == ReplyNotMine) {
            r = OfferToListeners();
            if (r == ReplyComplete && !link_.ReceiveBuffer().IsEmpty()) r = ReplyNotMine;
        }
        if (r != ReplyNotMine) break;
    }
    if (r == ReplyFailed && current_ && current_->tag == group_tag::kIdentification &&
        current_->GetAt(current_->cursor).reply.Find(kAutodownloadReply) ==
            CBinaryData::kNotFound) {
        MoveToNextProbe();
        return;
    }
    if (r == ReplyFailed && current_) {
        awaitingReply_ = false;
        responseArmed_ = false;
        Reply(std::move(current_), group_result::kRefused);
        StartNext();
    }
}

int CommandEngine::MatchCurrent() {
    if (!current_ || !awaitingReply_) return ReplyNotMine;
    CVrnCmd& cmd = current_->GetAt(current_->cursor);
    const bool statusPass = group_tag::IsStatusPass(current_->tag);
    int r = MatchOne(cmd, memo_, statusPass);
    if (statusPass && r == ReplyFailed) {
        // A status pass never fails because one query was refused.
        cmd.reply.Clear();
        r = ReplyComplete;
    }
    if (r != ReplyComplete) return r;
    responseArmed_ = false;
    awaitingReply_ = false;
    if (current_->tag == group_tag::kIdentification) Identify(cmd);
    ++current_->cursor;
    memo_.Reset();
    StartNext();
    return ReplyComplete;
}

int CommandEngine::MatchOne(CVrnCmd& cmd, ParseMemo& memo, bool quiet) {
    CBinaryData& buffer = link_.ReceiveBuffer();
    CBinaryData working = buffer;
    const ParseOutcome outcome = ParseReply(cmd, working, memo);
    const int r = outcome.result;
    if (r == ReplyIncomplete || r == ReplyComplete || r == ReplyFailed) {
        buffer = std::move(working);
    } else {
        // The buffer is left as it was, so what the parser remembered of it no longer holds.
        memo.Reset();
    }
    if (!outcome.notice.empty() && !quiet) questions_.PostNotice(outcome.notice);
    if (outcome.holdMs > 0) Hold(outcome.holdMs, nullptr);
    return r;
}

int CommandEngine::OfferToListeners() {
    if (!listenerGroup_) {
        const CBinaryData& unasked = link_.ReceiveBuffer();
        if (watchStrayRefusals_ && (unasked.Find("ERR") >= 0 || unasked.Find("WARN") >= 0)) {
            strayRefusal_ = true;
        }
        CountStrayRefusals(link_.ReceiveBuffer().View());
        link_.ReceiveBuffer().Clear();
        memo_.Reset();
        return ReplyIncomplete;
    }
    std::unique_ptr<CVrnCmdArray> notification;
    bool failure = false;
    for (int i = 0; i < listenerGroup_->GetCount(); ++i) {
        CVrnCmd& listener = listenerGroup_->GetAt(i);
        ParseMemo fresh;
        const std::size_t before = link_.ReceiveBuffer().Size();
        const int r = MatchOne(listener, fresh);
        if (link_.ReceiveBuffer().Size() != before) memo_.Reset();
        if (r == ReplyComplete) {
            if (!notification) {
                notification = std::make_unique<CVrnCmdArray>(Id());
                notification->tag = group_tag::kListenerNotification;
                notification->id = GroupId{nextGroupId_++};
            }
            notification->Add(listener.Clone());
            // One sentence a round: what follows it may be the current command's answer (a
            // Zemba "$PSLIS,ACK" completes any command that looks at it), so the current command
            // looks first before the next listener does.
            break;
        } else if (r == ReplyFailed) {
            failure = true;
        }
    }
    if (notification) {
        lastListenerDataMs_ = Loop().GetClock().NowMs();
        Reply(std::move(notification), group_result::kDone);
        return ReplyComplete;
    }
    return failure ? ReplyNotMine : ReplyIncomplete;
}

void CommandEngine::CountStrayRefusals(std::string_view unclaimed) {
    if (unclaimed.empty()) return;
    std::string text = strayTail_;
    text.append(unclaimed);
    for (std::size_t at = text.find("ERR"); at != std::string::npos; at = text.find("ERR", at + 3))
        ++strayRefusals_;
    // Keep what could be the start of a refusal not yet complete, without counting it twice.
    const std::size_t last = text.rfind("ERR");
    const std::size_t keepFrom = text.size() > 2 ? text.size() - 2 : 0;
    strayTail_ =
        text.substr(last != std::string::npos && last + 3 > keepFrom ? last + 3 : keepFrom);
}

void CommandEngine::MoveToNextProbe() {
    // A receiver of another family answered the probe with an error or with sentences of its
    // own: that is no receiver of the probe's family, so the next probe goes out at once, as
    // after a time-out, instead of dropping the whole pass.
    awaitingReply_ = false;
    responseArmed_ = false;
    memo_.Reset();
    ++current_->cursor;
    StartNext();
}

void CommandEngine::Identify(const CVrnCmd& answered) {
    const int family = FamilyOfAnsweredProbe(answered);
    if (family == family::kNone) {
        doc_.familyCode = family::kNone;
        doc_.remoteSiteCount = 0;
        doc_.glonassSiteCount = 0;
        host_.SetStatusText("");
        host_.OnNoReceiver();
        return;
    }
    host_.SetStatusText("Ready");
    doc_.familyCode = family;
    identifiedThisPass_ = true;
    identifyAttempts_ = 0;
    listenerGroup_.reset();
    const FamilyRow* row = FindFamily(family);
    if (row && row->buildListeners) {
        listenerGroup_ = row->buildListeners(Id());
        lastListenerDataMs_ = Loop().GetClock().NowMs() +
                              static_cast<std::int64_t>(kListenerGracePeriods) * updateRateMs_;
    }
    host_.OnReceiverIdentified(family);
}

// ---- Time-outs, link errors and the view's own replies ----

void CommandEngine::AnswerAccessCode(
    std::int32_t serialNumber, const std::optional<EngineQuestions::AccessCodeAnswer>& answer) {
    BelowFeaturesScope below;
    dialogOpen_ = false;
    if (answer && accessCodes_) {
        if (!answer->keep || !accessCodes_->Store(serialNumber, answer->code)) {
            accessCodes_->UseForRun(serialNumber, answer->code);
        }
    }
    if (doc_.serialNumber == serialNumber && pollPhase_ == 2) RunPass(2);
}

void CommandEngine::OnAccessCodesChanged() {
    accessCodeRefusalTold_ = false;
    if (pollPhase_ > 2) pollPhase_ = 2;
}

void CommandEngine::ResetIdentity() {
    accessCodeRefusalTold_ = false;
    pollPhase_ = 0;
    doc_.ForgetIdentity();
    statusParser_->Reset();
    host_.RefreshStatusDisplay();
}

StatusContext CommandEngine::Context() {
    return StatusContext{doc_, Loop().GetClock().NowMs(), Loop().GetClock().UtcSeconds(),
                         updateRateMs_, accessCodes_};
}

void CommandEngine::Apply(StatusOutcome outcome) {
    if (outcome.reidentify) {
        // Nothing read from the old receiver may stay: the window and the gates forget it, and
        // the next tick identifies the one now on the line.
        ResetIdentity();
        host_.OnNoReceiver();
        return;
    }
    if (outcome.pollPhase >= 0) pollPhase_ = outcome.pollPhase;
    if (outcome.accessCodeRefused && !accessCodeRefusalTold_) {
        accessCodeRefusalTold_ = true;
        host_.OnAccessCodeRefused();
    }
    if (outcome.askAccessCode && accessCodes_) {
        // Nothing is polled while the user is asked; pass 2 follows the answer.
        accessCodes_->MarkAsked(doc_.serialNumber);
        dialogOpen_ = true;
        questions_.PostAccessCodeQuestion(doc_.serialNumber);
        if (outcome.postPass == 2) outcome.postPass = -1;
    }
    if (downloading_) outcome.followUps.clear();
    for (auto& group : outcome.followUps) {
        group->replyWindow = Id();
        Enqueue(std::move(group));
    }
    outcome.followUps.clear();
    host_.OnStatusOutcome(outcome);
    if (outcome.postPass == 1 || outcome.postPass == 2) RunPass(outcome.postPass);
}

void CommandEngine::OnLinkProblem(int kind, GroupId id) {
    const bool isCurrent = current_ && !id.IsNone() && current_->id == id;
    std::unique_ptr<CVrnCmdArray> failedGroup;
    if (!isCurrent && !id.IsNone()) {
        auto it = failed_.find(id.value);
        if (it == failed_.end()) return;  // the group finished meanwhile: stale
        failedGroup = std::move(it->second);
        failed_.erase(it);
    }
    if (kind == group_result::kTimeout && !isCurrent) return;

    ResetIdentity();
    link_.FlushLink();
    memo_.Reset();
    if (failedGroup) {
        Reply(std::move(failedGroup), kind);
        return;
    }
    if (!isCurrent) return;
    awaitingReply_ = false;
    responseArmed_ = false;
    if (current_->tag == group_tag::kIdentification) {
        // The identification group stays current; its reply handling moves it on, once.
        if (problemReported_ == current_->id) return;
        problemReported_ = current_->id;
        Loop().Post(Id(), msg::kCommandReply, kind, IdPayload(current_->id));
        return;
    }
    Reply(std::move(current_), kind);
    StartNext();
}

void CommandEngine::OnCommandReply(int result, GroupId id) {
    const bool isCurrent = current_ && current_->id == id;
    std::unique_ptr<CVrnCmdArray> finished;
    if (!isCurrent) {
        auto it = ownFinished_.find(id.value);
        if (it == ownFinished_.end()) return;  // stale
        finished = std::move(it->second);
        ownFinished_.erase(it);
    }
    CVrnCmdArray& group = isCurrent ? *current_ : *finished;

    switch (result) {
        case group_result::kDone:
            if (group.tag == group_tag::kIdentification) {
                if (identifiedThisPass_) {
                    // The family's parser reads the identity reply; pass 1 follows at once.
                    StatusContext ctx = Context();
                    StatusOutcome outcome = statusParser_->ReadGroup(group, ctx);
                    outcome.groupTag = group.tag;
                    if (outcome.pollPhase < 0) outcome.pollPhase = 1;
                    if (outcome.postPass < 0) outcome.postPass = 1;
                    Apply(std::move(outcome));
                } else {
                    host_.OnNoReceiver();
                }
            } else {
                StatusContext ctx = Context();
                StatusOutcome outcome = statusParser_->ReadGroup(group, ctx);
                outcome.groupTag = group.tag;
                Apply(std::move(outcome));
            }
            break;
        case group_result::kTimeout:
        case group_result::kLinkError:
            link_.FlushLink();
            if (group.tag != group_tag::kIdentification) ResetIdentity();
            if (isCurrent) {
                problemReported_ = GroupId{};
                if (group.tag == group_tag::kIdentification) {
                    ++group.cursor;
                } else {
                    group.cursor = group.GetCount();
                }
            }
            break;
        case group_result::kRefused:
            if (group.tag == group_tag::kIdentification && group.GetCount() > 1 &&
                group.GetAt(1).reply.Find(kAutodownloadReply) != CBinaryData::kNotFound) {
                dialogOpen_ = true;
                questions_.PostAutodownloadQuestion();
            } else {
                ResetIdentity();
            }
            break;
        default:
            break;
    }
    if (isCurrent) StartNext();
}

void CommandEngine::AnswerAutodownload(bool download) {
    BelowFeaturesScope below;
    dialogOpen_ = false;
    if (download) {
        responseTimeoutMs_ = kAutodownloadTimeoutMs;
        doc_.familyCode = family::kVorrin;
        doc_.receiverClock = Loop().GetClock().UtcSeconds();
        host_.PostMainCommand(cmd::kDownloadNewSoftware);
    } else {
        host_.PostMainCommand(cmd::kExit);
    }
}

// ---- Status schedule ----

void CommandEngine::OnPollTimer() {
    // Without a port (the cable was pulled, the port never opened) nothing is sent; a link that
    // was there and has gone is told to the view once, when no dialog is open.
    if (!doc_.IsOpen() || doc_.Port().LinkLost()) {
        if (linkedAtLastTick_ && !dialogOpen_) {
            linkedAtLastTick_ = false;
            host_.OnLinkLost();
        }
        return;
    }
    linkedAtLastTick_ = true;
    if (dialogOpen_) {
        if (monitorDialog_ != kNoWindow && !current_) {
            Loop().Post(monitorDialog_, msg::kMonitorTick, 0);
        }
        return;
    }
    if (!current_) Loop().Post(Id(), msg::kCommandRequest, pollPhase_);
}

void CommandEngine::RunPass(int pass) {
    if (pass == 0) {
        RunIdentificationPass();
        return;
    }
    if (pass == 1) {
        responseTimeoutMs_ = kStatusPassTimeoutMs;
    } else if (Busy()) {
        return;
    }
    if (pass == 3 && listenerGroup_ &&
        Loop().GetClock().NowMs() - lastListenerDataMs_ >
            static_cast<std::int64_t>(kListenerSilencePeriods) * updateRateMs_) {
        identifyAttempts_ = 0;
        RunIdentificationPass();
        return;
    }
    StatusContext ctx = Context();
    std::unique_ptr<CVrnCmdArray> group = statusParser_->BuildPass(pass, ctx);
    if (!group) return;
    group->tag = pass;
    group->replyWindow = Id();
    Enqueue(std::move(group));
}

void CommandEngine::RunIdentificationPass() {
    if (Busy()) return;
    const int forced = host_.ChosenFamily();
    // The family found before is asked first: the one of this run, else the one last found on
    // this port.
    const int start = forced != 0            ? forced
                      : doc_.familyCode != 0 ? doc_.familyCode
                                             : host_.LastIdentifiedFamily();
    responseTimeoutMs_ = updateRateMs_;
    ++identifyAttempts_;
    if (identifyAttempts_ >= 2) doc_.CycleAutoBaud();
    auto group = BuildIdentificationGroup(start, forced != 0, Id());
    identifiedThisPass_ = false;
    // While the probes run the family is unknown (or the forced one), so each probe passes the
    // family test until one is answered.
    doc_.familyCode = forced;
    Enqueue(std::move(group));
}

void CommandEngine::Refresh() {
    BelowFeaturesScope below;
    dialogOpen_ = true;
    // Every requester still gets its one reply, so no dialog waits for ever.
    if (current_) {
        if (IsOwn(*current_)) {
            current_.reset();
        } else {
            Reply(std::move(current_), group_result::kLinkError);
        }
    }
    while (!queue_.empty()) {
        auto group = std::move(queue_.front());
        queue_.pop_front();
        if (!IsOwn(*group)) Reply(std::move(group), group_result::kLinkError);
    }
    awaitingReply_ = false;
    responseArmed_ = false;
    writeWatchArmed_ = false;
    link_.FlushLink();
    memo_.Reset();
    ResetIdentity();
    dialogOpen_ = false;
}

void CommandEngine::ChangeUpdateRate(int updateRateMs) {
    BelowFeaturesScope below;
    updateRateMs_ = updateRateMs;
    const FamilyRow* row = FindFamily(doc_.familyCode);
    if (row && row->pollMsAfterRateChange > 0) {
        pollPhase_ = 1;
        Loop().Post(Id(), msg::kCommandRequest, 1);
        Loop().SetTimer(Id(), pollTimer_, row->pollMsAfterRateChange);
    } else {
        Loop().SetTimer(Id(), pollTimer_, updateRateMs_);
    }
}

}  // namespace vadoreru
