/*
 * Builds the command groups for each polling pass of a Zemba receiver and reads them when they
 * come back answered. Identification leads to pass 1, which asks for the tuning and tables; the
 * empty pass 2 leads on to pass 3, which is the periodic one. Sentences caught by the listeners
 * arrive between passes as notifications and can send the schedule back to pass 1 after a retune.
 * The software version read at identification decides which commands later groups hold, so it has
 * to be in the document before they are built. The tuning reply and the status sentences share one
 * memory of the last frequency.
 */
#include "engine/zemba/status.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "commands/codes.h"
#include "commands/wire_text.h"
#include "engine/status_parser.h"
#include "engine/version_compare.h"
#include "engine/zemba/replies.h"
#include "engine/zemba/status_sentence.h"

namespace vadoreru::zemba {

namespace {

// Software above this sends status and position sentences only when asked, one at a time, and
// keeps site tables; up to it the receiver sends them periodically and has no tables.
constexpr std::string_view kOnDemandAbove = "1.20.03";
// Software above this reports its channel list.
constexpr std::string_view kChannelListAbove = "2.00.00";

// The dynamic bit is left out after pass 2, which reads nothing; pass 3 and the status sentences
// report the full set.
constexpr int kPassTwoHint = status_hint::kVersions | status_hint::kClock | status_hint::kStatic;
constexpr int kFullHint = kPassTwoHint | status_hint::kDynamic;
constexpr std::int64_t kMinuteMs = 60000;

// Strictly above: software equal to the threshold is treated like older software.
bool VersionAbove(std::string_view version, std::string_view with) {
    return CompareVersion(version, with) > 0;
}

void AddQuery(CVrnCmdArray& group, int code) {
    group.Add(std::make_unique<CVrnCmd>(family::kZemba, code));
}

void AddWithPayload(CVrnCmdArray& group, int code, const std::string& payload) {
    group.Add(std::make_unique<CVrnCmd>(family::kZemba, code, true, payload));
}

// A reply worth reading: not empty (a refused query leaves it so) and not an acknowledgement.
bool HasContent(const CVrnCmd& cmd) {
    const std::string_view reply = cmd.reply.View();
    return !reply.empty() && reply != "ACK" && reply != "NAK";
}

// Keeps what must last from one pass to the next: the sentence memory, the next channel to
// refresh, and the times that space out position requests and site queries.
class ZembaStatus final : public PassStatus {
  protected:
    std::unique_ptr<CVrnCmdArray> Pass1Group(StatusContext& ctx) override {
        return BuildPass1(ctx);
    }
    // Nothing to ask: its completion moves the schedule on to the periodic pass.
    std::unique_ptr<CVrnCmdArray> Pass2Group(StatusContext&) override {
        return std::make_unique<CVrnCmdArray>();
    }
    std::unique_ptr<CVrnCmdArray> Pass3Group(StatusContext& ctx) override {
        return BuildPass3(ctx);
    }
    StatusOutcome OnIdentification(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadIdentification(group, ctx);
    }
    StatusOutcome OnPass1(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadPassOne(group, ctx);
    }
    StatusOutcome OnPass2(const CVrnCmdArray&, StatusContext&) override {
        StatusOutcome outcome;
        outcome.pollPhase = 3;
        outcome.hint = kPassTwoHint;
        return outcome;
    }
    StatusOutcome OnPass3(const CVrnCmdArray& group, StatusContext& ctx) override {
        StatusOutcome outcome = ReadPassThree(group, ctx);
        // A position request held back (below) goes out with the periodic pass.
        if (ggaRequestOwed_ && MayRequestGga(ctx)) AskForNextGga(ctx, outcome);
        return outcome;
    }
    StatusOutcome OnModeGroup(const CVrnCmdArray&, StatusContext&) override {
        StatusOutcome outcome;
        outcome.pollPhase = 2;
        outcome.postPass = 2;
        // Makes the site queries due at once, so the next pass 3 sends them without waiting for
        // the minute to end.
        nextMinuteQueryMs_.reset();
        return outcome;
    }
    StatusOutcome OnNotification(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadNotification(group, ctx);
    }

  public:
    void Reset() override {
        // A fresh memory holds no frequency, so the first sentence afterwards cannot be taken for
        // a retune unless a tuning reply has set one.
        memory_ = SentenceMemory{};
        nextChannel_ = 1;
        nextMinuteQueryMs_.reset();
        lastGgaRequestMs_.reset();
        ggaRequestOwed_ = false;
    }

  private:
    std::unique_ptr<CVrnCmdArray> BuildPass1(const StatusContext& ctx) {
        const std::string& software = ctx.doc.softwareVersion;
        const bool onDemand = VersionAbove(software, kOnDemandAbove);
        auto group = std::make_unique<CVrnCmdArray>();
        // Whole seconds, rounded down but at least 1: 2500 ms gives 2, and 400 ms would give 0 and
        // is raised to 1.
        const int seconds = std::max(1, ctx.updateRateMs / 1000);
        AddWithPayload(*group, zemba::kSetMessageOutput,
                       onDemand ? std::string("LBR,STS,B,ONCE") : FormatC("LBR,STS,B,%d", seconds));
        AddQuery(*group, zemba::kTuning);
        if (onDemand) AddQuery(*group, zemba::kRemoteSites);
        // The whole list is asked for only while no service is known. Once an entry has been read,
        // a repeated pass 1 skips this and pass 3 refreshes the list one entry at a time.
        if (ctx.doc.status.highestService == 0 && VersionAbove(software, kChannelListAbove)) {
            for (int channel = 1; channel <= ReceiverStatus::kMaxServices; ++channel)
                AddWithPayload(*group, zemba::kChannelEntry, FormatC("%02d", channel));
        }
        // Starts the position sentences. With "ONCE", each position caught later leads to the
        // request for the next one. This first request is not recorded in lastGgaRequestMs_, so it
        // does not delay that follow-up.
        AddWithPayload(*group, zemba::kSetMessageOutput,
                       onDemand ? "LBR,GGA,B,ONCE" : "LBR,GGA,B,1");
        return group;
    }

    std::unique_ptr<CVrnCmdArray> BuildPass3(const StatusContext& ctx) {
        const std::string& software = ctx.doc.softwareVersion;
        const bool onDemand = VersionAbove(software, kOnDemandAbove);
        auto group = std::make_unique<CVrnCmdArray>();
        AddQuery(*group, zemba::kOutputFormat);
        if (VersionAbove(software, kChannelListAbove)) {
            AddWithPayload(*group, zemba::kChannelEntry, FormatC("%02d", nextChannel_));
            // Runs from 1 to kMaxServices and back to 1. It advances when the query is built, not
            // when it is answered, so an entry without an answer waits for the next round.
            nextChannel_ = nextChannel_ % ReceiverStatus::kMaxServices + 1;
        }
        // Due when never asked or when the stored time has passed: queries built at 100000 ms are
        // next due after 160000 ms. The time is set on building, so a failed reply does not bring
        // them forward.
        if (onDemand && (!nextMinuteQueryMs_ || *nextMinuteQueryMs_ < ctx.nowMs)) {
            nextMinuteQueryMs_ = ctx.nowMs + kMinuteMs;
            AddQuery(*group, zemba::kRemoteSites);
            AddQuery(*group, zemba::kGlonassSites);
        }
        // Software that sends on demand gives one status sentence per request, so every periodic
        // pass has to ask again.
        if (onDemand) AddWithPayload(*group, zemba::kSetMessageOutput, "LBR,STS,B,ONCE");
        return group;
    }

    StatusOutcome ReadIdentification(const CVrnCmdArray& group, StatusContext& ctx) {
        StatusOutcome outcome;
        // Searched from the end, so the last identity reply with content counts. If that one does
        // not fit, earlier ones are not tried.
        for (int i = group.GetCount() - 1; i >= 0; --i) {
            const CVrnCmd& cmd = group.GetAt(i);
            if (cmd.code != zemba::kIdentity || !HasContent(cmd)) continue;
            if (ReadIdentity(cmd.reply.View(), ctx.doc)) {
                outcome.menuChanged = true;
                outcome.pollPhase = 1;
                outcome.postPass = 1;
                return outcome;
            }
            break;
        }
        // An identity that cannot be read: no pass follows, the next tick identifies again.
        outcome.abandoned = true;
        outcome.pollPhase = 0;
        outcome.postPass = 0;
        return outcome;
    }

    // Reads one reply of pass 1 or 3 into the document; false when it does not fit. Pass 1 reads
    // the tuning, pass 3 the output format; both read the channel and site tables.
    bool ReadPassReply(const CVrnCmd& cmd, StatusContext& ctx) {
        const std::string_view reply = cmd.reply.View();
        switch (cmd.code) {
            case zemba::kChannelEntry:
                return ReadChannelEntry(reply, ctx.doc.status);
            case zemba::kRemoteSites:
                return ReadSiteReport(reply, SiteTable::kRemote, ctx.doc);
            case zemba::kGlonassSites:
                return ReadSiteReport(reply, SiteTable::kGlonass, ctx.doc);
            case zemba::kOutputFormat:
                return ReadOutputFormat(reply, ctx.doc);
            case zemba::kTuning:
                if (const auto mhz = ReadTuning(reply, ctx.doc.status)) {
                    // Sets the frequency that the next status sentence is compared with. Without
                    // it, a tuning already read here could look like a retune and start pass 1
                    // again.
                    memory_.lastFrequencyMhz = *mhz;
                    return true;
                }
                return false;
            // Other commands, such as the message output settings, have no reader; their replies
            // must not fail the pass.
            default:
                return true;
        }
    }

    StatusOutcome ReadPassOne(const CVrnCmdArray& group, StatusContext& ctx) {
        StatusOutcome outcome;
        for (int i = 0; i < group.GetCount(); ++i) {
            const CVrnCmd& cmd = group.GetAt(i);
            // Empty, ACK and NAK replies are passed over, so a query the receiver refuses does not
            // hold up the schedule. Replies read before a bad one stay in the document.
            if (HasContent(cmd) && !ReadPassReply(cmd, ctx)) {
                // The pass stays where it is; the next tick asks again.
                outcome.abandoned = true;
                return outcome;
            }
        }
        // The computer's time stands in for the receiver's clock until a status sentence brings
        // the real one.
        ctx.doc.receiverClock = ctx.utcSeconds;
        ctx.doc.clockReadAt = ctx.utcSeconds;
        ctx.doc.status.extendedStatus = true;
        outcome.pollPhase = 2;
        outcome.postPass = 2;
        return outcome;
    }

    StatusOutcome ReadPassThree(const CVrnCmdArray& group, StatusContext& ctx) {
        StatusOutcome outcome;
        // Set before the loop, so an abandoned pass still reports what its earlier replies may
        // have changed. The poll phase is not set here, unlike in pass 1.
        outcome.hint = kFullHint;
        for (int i = 0; i < group.GetCount(); ++i) {
            const CVrnCmd& cmd = group.GetAt(i);
            if (HasContent(cmd) && !ReadPassReply(cmd, ctx)) {
                outcome.abandoned = true;
                break;
            }
        }
        return outcome;
    }

    StatusOutcome ReadNotification(const CVrnCmdArray& group, StatusContext& ctx) {
        StatusOutcome outcome;
        for (int i = 0; i < group.GetCount(); ++i) {
            const CVrnCmd& cmd = group.GetAt(i);
            if (!HasContent(cmd)) continue;
            const std::string_view reply = cmd.reply.View();
            switch (cmd.code) {
                case zemba::kStatusListener: {
                    const SentenceResult read =
                        ReadStatusSentence(reply, ctx.utcSeconds, ctx.doc, memory_);
                    if (!read.fits) {
                        // The break below leaves only the switch: the remaining commands of the
                        // group are still read.
                        outcome.abandoned = true;
                        break;
                    }
                    // Back to pass 1, which asks for the tuning again.
                    if (read.frequencyChanged) outcome.pollPhase = 1;
                    outcome.hint = kFullHint;
                    break;
                }
                case zemba::kPositionListener:
                    ctx.doc.status.lastGgaSentence = std::string(reply);
                    outcome.gpsSentences.emplace_back(reply);
                    if (VersionAbove(ctx.doc.softwareVersion, kOnDemandAbove)) {
                        // The receiver sends one position per request: ask for the next. A
                        // receiver that also sends positions unasked would otherwise get one
                        // more request per unasked position, without end: requests are at least
                        // half an update period apart, a held-back one goes with the next pass.
                        if (MayRequestGga(ctx)) {
                            AskForNextGga(ctx, outcome);
                        } else {
                            // A flag, not a count: several positions held back together lead to
                            // one request.
                            ggaRequestOwed_ = true;
                        }
                    }
                    break;
                case zemba::kMessageListener:
                    outcome.debugMessages.emplace_back(reply);
                    break;
                default:
                    break;
            }
        }
        return outcome;
    }

    bool MayRequestGga(const StatusContext& ctx) const {
        // Free when nothing was asked yet. With an update period of 1000 ms, a request at 10000
        // allows the next from 10500 on.
        return !lastGgaRequestMs_ || ctx.nowMs - *lastGgaRequestMs_ >= ctx.updateRateMs / 2;
    }

    void AskForNextGga(const StatusContext& ctx, StatusOutcome& outcome) {
        auto next = std::make_unique<CVrnCmdArray>();
        next->tag = group_tag::kStatusFollowUp;
        AddWithPayload(*next, zemba::kSetMessageOutput, "LBR,GGA,B,ONCE");
        outcome.followUps.push_back(std::move(next));
        // The time and the flag change together with the request, so both callers keep the same
        // spacing and an owed request is not sent twice.
        lastGgaRequestMs_ = ctx.nowMs;
        ggaRequestOwed_ = false;
    }

    // Written by tuning replies and status sentences alike.
    SentenceMemory memory_;
    std::optional<std::int64_t> lastGgaRequestMs_;  // when the last position was asked for
    bool ggaRequestOwed_ = false;
    // Stays within 1 to kMaxServices, the range that ReadChannelEntry accepts.
    int nextChannel_ = 1;
    std::optional<std::int64_t> nextMinuteQueryMs_;  // none: the minute's queries are due
};

}  // namespace

// The three commands carry no payload. Their codes are what ReadNotification switches on, so a
// listener added here needs a case there.
std::unique_ptr<CVrnCmdArray> BuildListenerGroup(WindowId replyWindow) {
    auto group = std::make_unique<CVrnCmdArray>(replyWindow);
    group->Add(std::make_unique<CVrnCmd>(family::kZemba, kStatusListener));
    group->Add(std::make_unique<CVrnCmd>(family::kZemba, kPositionListener));
    group->Add(std::make_unique<CVrnCmd>(family::kZemba, kMessageListener));
    return group;
}

std::unique_ptr<FamilyStatus> MakeStatus() {
    return std::make_unique<ZembaStatus>();
}

}  // namespace vadoreru::zemba
