#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "commands/vrn_cmd_array.h"
#include "engine/engine_host.h"
#include "engine/engine_questions.h"
#include "engine/line_dialect.h"
#include "engine/status_parser.h"
#include "link/receiver_link.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/debug_guards.h"
#include "platform/core/event_loop.h"
#include "platform/core/random_source.h"
#include "platform/core/window.h"

namespace vadoreru {

// Executes command groups against the receiver, one at a time in arrival order, and runs the
// receiver view's own identification and status polling.
//
// The engine is a window of its own, owned by the receiver view: requesters may post message
// 1346 to it directly or the view forwards theirs with OnMessage. Its own groups (identification,
// status passes, listener notifications) name the engine as reply window; their 1347 and every
// 1345 carry only the group's GroupId, so a message about a group that has gone is ignored.
class CommandEngine final : public Window, public SerialEventSink {
  public:
    static constexpr int kDefaultResponseTimeoutMs = 5000;
    static constexpr int kWriteWatchMs = 5000;
    static constexpr int kMaxMatchRounds = 20;

    CommandEngine(EventLoop& loop, CVrnRecDoc& doc, ReceiverLink& link, EngineHost& host,
                  QuestionRelay& questions, RandomSource& random, int updateRateMs,
                  GroupLedger* ledger = nullptr);
    ~CommandEngine() override;

    // The view is shown for the first time: timers are created and identification starts (or the
    // port dialog is asked for when the port is closed).
    void Start();

    void OnMessage(Message& message) override;
    void OnTimer(int timerId) override;
    void OnWriteComplete() override;
    void OnLineEvent() override;

    // Line-event bits: 0x01 data, 0x04 write complete, 0x80 line error.
    static constexpr std::uint32_t kEventData = 0x01;
    static constexpr std::uint32_t kEventWriteDone = 0x04;
    static constexpr std::uint32_t kEventLineError = 0x80;
    void HandleLineEvent(std::uint32_t eventWord);

    // Command 1580: drops every group (each queued or current requester gets result 5), flushes
    // the link and forgets the identity; the next poll tick identifies again.
    void Refresh();
    // The view opened the port again (port dialog): losing it from now on is told once more.
    void OnPortOpened() { linkedAtLastTick_ = doc_.IsOpen(); }
    // Command 1581 after the user chose a new rate.
    void ChangeUpdateRate(int updateRateMs);
    // The answer to the Autodownload question.
    void AnswerAutodownload(bool download);
    // Where the maintenance access codes come from (nullptr: the default code).
    void SetAccessCodes(MaintAccessCode* codes) { accessCodes_ = codes; }
    // The answer to the access-code question; pass 2 follows it.
    void AnswerAccessCode(std::int32_t serialNumber,
                          const std::optional<EngineQuestions::AccessCodeAnswer>& answer);
    // The user changed the kept codes: a receiver past pass 1 reads pass 2 again at the next
    // tick, with the code that applies now, and a refusal of that code is told again.
    void OnAccessCodesChanged();

    // The time a written command may wait for its answer, from the next write on (the status
    // passes set their own; the self-test's steps raise it while its results come).
    void SetResponseTimeout(int ms) { responseTimeoutMs_ = ms; }
    // While watched, a refusal ("ERR", "WARN") among the bytes nobody waits for is noted before
    // they are let go: a download's data lines get no answer of their own, so a receiver's
    // refusal of one arrives while the next is written.
    void WatchStrayRefusals(bool watch) {
        watchStrayRefusals_ = watch;
        strayRefusal_ = false;
    }
    bool TakeStrayRefusal() { return std::exchange(strayRefusal_, false); }
    // While a download talks to a boot loader, the status logic's follow-ups (a Zemba's request
    // for its next position) are not sent: they would land among the loader's bytes.
    void SetDownloading(bool downloading) { downloading_ = downloading; }
    bool Downloading() const { return downloading_; }
    // The view changed the document's line settings itself (the self-test and factory defaults
    // leave the receiver at another speed): the port is opened again with them. A port that will
    // not open is told as when the engine's own reopening fails; false then.
    bool ReopenPort(bool purgeReceive);

    void SetStatusParser(StatusParser* parser) { statusParser_ = parser ? parser : &noParser_; }
    void SetDialogOpen(bool open) { dialogOpen_ = open; }
    void SetMonitorDialog(WindowId dialog) { monitorDialog_ = dialog; }
    // How many "ERR" refusals arrived while no command was waiting for an answer (a table line is
    // complete once written, so its refusal comes after it); a transfer compares the count.
    std::uint64_t StrayRefusals() const { return strayRefusals_; }

    // State, for the view and tests.
    bool Busy() const { return current_ != nullptr || !queue_.empty(); }
    const CVrnCmdArray* CurrentGroup() const { return current_.get(); }
    std::size_t QueuedCount() const { return queue_.size(); }
    const CVrnCmdArray* ListenerGroup() const { return listenerGroup_.get(); }
    int PollPhase() const { return pollPhase_; }
    int ResponseTimeoutMs() const { return responseTimeoutMs_; }
    int IdentifyAttempts() const { return identifyAttempts_; }
    int UpdateRateMs() const { return updateRateMs_; }
    bool Holding() const { return holding_; }
    bool DialogOpen() const { return dialogOpen_; }
    int PollTimerId() const { return pollTimer_; }
    int ResponseTimerId() const { return responseTimer_; }
    int WriteWatchTimerId() const { return writeWatchTimer_; }
    static constexpr int kHoldTimerId = 200;

  private:
    // Queueing and execution.
    void Enqueue(std::unique_ptr<CVrnCmdArray> group);
    void StartNext();
    bool StartNextStep();  // false when there is nothing more to start now
    bool WriteCommand(CVrnCmd& cmd);
    void ProcessInput(bool read);
    int MatchCurrent();
    // quiet: a refusal's notice is not shown (a status pass shows the value empty instead).
    int MatchOne(CVrnCmd& cmd, ParseMemo& memo, bool quiet = false);
    // A probe of the identification group was refused or ran away: the next probe goes out.
    void MoveToNextProbe();
    int OfferToListeners();
    void CountStrayRefusals(std::string_view unclaimed);
    void Identify(const CVrnCmd& answered);
    void Hold(int ms, std::function<void()> after);

    // Replies and problems.
    void Reply(std::unique_ptr<CVrnCmdArray> group, int result);
    void PostProblem(int kind, GroupId group);
    void ReportReopenFailure();
    void OnLinkProblem(int kind, GroupId id);
    void OnCommandReply(int result, GroupId id);
    void ResetIdentity();
    StatusContext Context();
    void Apply(StatusOutcome outcome);
    void Discard(std::unique_ptr<CVrnCmdArray> group);

    // Status schedule.
    void RunPass(int pass);

  public:
    // Sets the phase the next poll tick asks for (dialogs that changed the receiver set 0 or 1).
    void SetPollPhase(int phase) { pollPhase_ = phase; }

  private:
    void RunIdentificationPass();
    void OnPollTimer();

    bool IsOwn(const CVrnCmdArray& group) const { return group.replyWindow == Id(); }
    void CreateTimers();
    int CreateTimer(int base, int periodMs, EventLoop::TimerKind kind);

    CVrnRecDoc& doc_;
    ReceiverLink& link_;
    EngineHost& host_;
    QuestionRelay& questions_;
    RandomSource& random_;
    GroupLedger* ledger_;
    StatusParser noParser_;
    StatusParser* statusParser_ = &noParser_;
    MaintAccessCode* accessCodes_ = nullptr;
    bool accessCodeRefusalTold_ = false;

    std::unique_ptr<CVrnCmdArray> current_;
    std::deque<std::unique_ptr<CVrnCmdArray>> queue_;
    std::unique_ptr<CVrnCmdArray> listenerGroup_;
    // Groups whose write failed at once, waiting for their 1345 to answer them.
    std::map<std::uint64_t, std::unique_ptr<CVrnCmdArray>> failed_;
    // The engine's own finished groups, waiting for their 1347 to reach the engine.
    std::map<std::uint64_t, std::unique_ptr<CVrnCmdArray>> ownFinished_;
    std::uint64_t nextGroupId_ = 1;

    ParseMemo memo_;              // for the command being waited on
    bool awaitingReply_ = false;  // the current command has been written
    GroupId problemReported_;     // the identification group's problem already on its way
    // What the completion of the last write with a payload means (the receiver rules keep the
    // last set code for this).
    AfterWrite afterWrite_ = AfterWrite::kAwaitReply;
    int updateRateMs_;
    int responseTimeoutMs_ = kDefaultResponseTimeoutMs;
    int pollPhase_ = 0;
    int identifyAttempts_ = 0;
    bool identifiedThisPass_ = false;
    bool dialogOpen_ = false;
    bool downloading_ = false;
    bool watchStrayRefusals_ = false;
    bool strayRefusal_ = false;
    bool linkedAtLastTick_ = false;
    WindowId monitorDialog_ = kNoWindow;
    std::int64_t lastListenerDataMs_ = 0;
    std::uint64_t strayRefusals_ = 0;
    std::string strayTail_;  // the end of the last unclaimed input, for a refusal split in two

    int pollTimer_ = -1;
    int responseTimer_ = -1;
    int writeWatchTimer_ = -1;
    bool responseArmed_ = false;
    bool writeWatchArmed_ = false;

    bool holding_ = false;
    int holdAfterWriteMs_ = 0;  // the hold of the write in flight, counted from its completion
    std::function<void()> afterHold_;
    bool startPending_ = false;
    bool inStartNext_ = false;
    bool startAgain_ = false;
};

}  // namespace vadoreru
