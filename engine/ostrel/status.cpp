#include "engine/ostrel/status.h"

#include <algorithm>
#include <string>

#include "commands/codes.h"
#include "commands/vrn_cmd.h"
#include "commands/wire_text.h"
#include "engine/ostrel/fields.h"
#include "engine/ostrel/replies.h"
#include "engine/reply_fields.h"
#include "engine/status_parser.h"
#include "link/beam_table.h"

namespace vadoreru::ostrel {

namespace {

// Pass 2 shows the channel and versions; pass 3 the signal values, the time and the alarms.
constexpr int kPass2Hint = status_hint::kVersions | status_hint::kClock | status_hint::kStatic;
constexpr int kPass3Hint = status_hint::kDynamic | status_hint::kClock;

constexpr int kHighestChannel = ReceiverStatus::kMaxServices;
constexpr int kHighestTwoDigitChannel = 99;
// The capability bit of the remote-site output table (the Zemba reports it in its site report).
constexpr std::uint8_t kRemoteSiteTableBit = 0x04;

bool IsMkV(const CVrnRecDoc& doc) {
    return doc.familyCode == family::kOstrelMkV;
}

// The MkV has its own form of some queries; the MkIV form would run on it as well, so each pass
// holds only the form of the connected receiver.
std::unique_ptr<CVrnCmd> ChannelQuery(const CVrnRecDoc& doc) {
    return IsMkV(doc)
               ? std::make_unique<CVrnCmd>(family::kOstrelMkV, ostrel::kChannelSelectionMkV)
               : std::make_unique<CVrnCmd>(family::kOstrelMkIV, ostrel::kChannelSelectionMkIV);
}

std::unique_ptr<CVrnCmd> StationsQuery(const CVrnRecDoc& doc) {
    return IsMkV(doc) ? std::make_unique<CVrnCmd>(family::kOstrelMkV, ostrel::kStationsMkV)
                      : std::make_unique<CVrnCmd>(family::kOstrelMkIV, ostrel::kStationsMkIV);
}

std::unique_ptr<CVrnCmd> Query(int code) {
    return std::make_unique<CVrnCmd>(family::kOstrelMkIV, code);
}

std::unique_ptr<CVrnCmd> ChannelEntryQuery(int channel) {
    return std::make_unique<CVrnCmd>(family::kOstrelMkIV, ostrel::kChannelEntry, true,
                                     FormatC("%02d", channel));
}

std::string_view ReplyOf(const CVrnCmd& cmd) {
    return cmd.reply.View();
}

// The identity query that was answered last (a MkV answers both probes). Answers are the text
// after the sentence's name; a left-over line that was not the answer still starts with "$".
const CVrnCmd* AnsweredIdentity(const CVrnCmdArray& group) {
    const CVrnCmd* answered = nullptr;
    for (int i = 0; i < group.GetCount(); ++i) {
        const CVrnCmd& cmd = group.GetAt(i);
        if (cmd.code == ostrel::kIdentity && !cmd.reply.IsEmpty() && cmd.reply[0] != '$') {
            answered = &cmd;
        }
    }
    return answered;
}

void ReadClock(StatusContext& ctx) {
    ctx.doc.receiverClock = ctx.utcSeconds;
    ctx.doc.clockReadAt = ctx.utcSeconds;
}

// A reply that does not fit ends the reading of its group; what was stored stays, and so does a
// pass already asked for.
StatusOutcome Abandon(StatusOutcome outcome) {
    outcome.abandoned = true;
    outcome.hint = -1;
    return outcome;
}

std::unique_ptr<CVrnCmdArray> BuildPass1(const CVrnRecDoc& doc) {
    auto group = std::make_unique<CVrnCmdArray>();
    group->Add(ChannelQuery(doc));
    for (int channel = 1; channel <= kHighestChannel; ++channel)
        group->Add(ChannelEntryQuery(channel));
    return group;
}

// Always a group, empty when no channel is selected, so the pass completes and the schedule moves
// on to pass 3.
std::unique_ptr<CVrnCmdArray> BuildPass2(const CVrnRecDoc& doc) {
    auto group = std::make_unique<CVrnCmdArray>();
    const auto channel = WholeInteger(TrimSpaces(ChannelNumberOf(doc.status.channelText)));
    if (channel && *channel >= 1 && *channel <= kHighestTwoDigitChannel) {
        group->Add(ChannelEntryQuery(static_cast<int>(*channel)));
    }
    return group;
}

// Pass 3 follows the alarm flags of the last signal status: an unknown state, a lost signal
// ("S") or an alarm ("A") re-reads the site list and the diagnostics (of receivers that have
// them), as does an empty site list; "D" asks for the diagnostics and "G" for the position.
std::unique_ptr<CVrnCmdArray> BuildPass3(const CVrnRecDoc& doc) {
    const std::string& flags = doc.status.ddsFlags;
    auto group = std::make_unique<CVrnCmdArray>();
    const bool refreshTables = flags.empty() || flags[0] == 'S' ||
                               (flags.size() > 1 && flags[1] == 'A') || doc.remoteSiteCount == 0;
    if (doc.status.extendedStatus && refreshTables) {
        group->Add(Query(ostrel::kSiteList));
        group->Add(Query(ostrel::kDiagnostics));
    }
    if (flags.size() > 6 && flags[6] == 'D') group->Add(Query(ostrel::kDiagnostics));
    if (flags.size() > 3 && flags[3] == 'G') group->Add(Query(ostrel::kPosition));
    group->Add(ChannelQuery(doc));
    group->Add(StationsQuery(doc));
    group->Add(Query(ostrel::kSignalStatus));
    return group;
}

StatusOutcome ReadIdentification(const CVrnCmdArray& group, StatusContext& ctx) {
    StatusOutcome outcome;
    const CVrnCmd* answered = AnsweredIdentity(group);
    const auto report = answered ? ReadIdentity(ReplyOf(*answered)) : std::nullopt;
    if (!report) {
        // An identity that cannot be read: no pass follows, the next tick identifies again.
        outcome.pollPhase = 0;
        outcome.postPass = 0;
        return Abandon(std::move(outcome));
    }
    ctx.doc.serialNumber = report->serialNumber;
    ctx.doc.firmwareVersion = report->firmwareVersion;
    ctx.doc.status.extendedStatus = report->extendedStatus;
    outcome.hideDiagnosticPanel = report->extendedStatus;
    ReadClock(ctx);
    return outcome;
}

StatusOutcome ReadPass1(const CVrnCmdArray& group, StatusContext& ctx) {
    ReceiverStatus& status = ctx.doc.status;
    StatusOutcome outcome;
    for (int i = 0; i < group.GetCount(); ++i) {
        const CVrnCmd& cmd = group.GetAt(i);
        if (cmd.reply.IsEmpty()) continue;  // refused, or a channel the receiver does not have
        if (cmd.code == ostrel::kChannelSelectionMkIV || cmd.code == ostrel::kChannelSelectionMkV) {
            const auto channel = ReadChannel(ReplyOf(cmd));
            if (!channel) return Abandon(std::move(outcome));
            status.channelLabelPrefix = channel->labelPrefix;
            status.channelText = channel->channel;
        } else if (cmd.code == ostrel::kChannelEntry) {
            const auto entry = ReadChannelEntry(ReplyOf(cmd));
            if (!entry) return Abandon(std::move(outcome));
            DiscoveredService& service = status.services[static_cast<std::size_t>(entry->number)];
            service.beamRow = entry->frequencyHz ? FindBeam(*entry->frequencyHz, entry->name) : -1;
            service.name = entry->name;
            service.known = true;
            status.highestService = std::max(status.highestService, entry->number);
        }
    }
    outcome.pollPhase = 2;
    outcome.postPass = 2;
    return outcome;
}

StatusOutcome ReadPass2(const CVrnCmdArray& group, StatusContext& ctx) {
    ReceiverStatus& status = ctx.doc.status;
    StatusOutcome outcome;
    outcome.pollPhase = 3;
    outcome.hint = kPass2Hint;
    status.frequencyOffset.reset();
    for (int i = 0; i < group.GetCount(); ++i) {
        const CVrnCmd& cmd = group.GetAt(i);
        if (cmd.code != ostrel::kChannelEntry || cmd.reply.IsEmpty()) continue;
        const auto entry = ReadChannelEntry(ReplyOf(cmd));
        if (!entry) return Abandon(std::move(outcome));
        std::string channel(ChannelNumberOf(status.channelText));
        if (!entry->name.empty()) channel += " " + entry->name;
        status.channelText = std::move(channel);
        // The channel's frequency is what the signal status's tuning offset is counted from.
        if (entry->frequencyHz) status.frequencyOffset = static_cast<int>(*entry->frequencyHz);
    }
    return outcome;
}

StatusOutcome ReadPass3(const CVrnCmdArray& group, StatusContext& ctx) {
    CVrnRecDoc& doc = ctx.doc;
    ReceiverStatus& status = doc.status;
    StatusOutcome outcome;
    ReadClock(ctx);
    const int stationWidth = StationWidth(doc.firmwareVersion);
    bool stationsChanged = false;
    for (int i = 0; i < group.GetCount(); ++i) {
        const CVrnCmd& cmd = group.GetAt(i);
        const std::string_view reply = ReplyOf(cmd);
        switch (cmd.code) {
            case ostrel::kSiteList: {
                // An empty list is a receiver without remote sites.
                auto sites = ReadSiteList(reply, stationWidth);
                if (!sites) return Abandon(std::move(outcome));
                status.remoteSites = std::move(*sites);
                doc.remoteSiteCount = static_cast<int>(status.remoteSites.size());
                // A receiver that answers the list has the remote-site output table.
                if (!cmd.reply.IsEmpty()) doc.capabilityBits |= kRemoteSiteTableBit;
                break;
            }
            case ostrel::kDiagnostics:
                if (reply.empty()) break;
                status.diagnosticReport = std::string(reply);
                status.diagnosticUtcSeconds = ctx.utcSeconds;
                outcome.diagnosticsChanged = true;
                break;
            case ostrel::kPosition:
                if (reply.empty()) break;
                status.lastGgaSentence = std::string(reply);
                outcome.gpsSentences.push_back(status.lastGgaSentence);
                break;
            case ostrel::kChannelSelectionMkIV:
            case ostrel::kChannelSelectionMkV: {
                if (reply.empty()) break;
                const auto channel = ReadChannel(reply);
                if (!channel) return Abandon(std::move(outcome));
                if (channel->channel != ChannelNumberOf(status.channelText)) {
                    // Another channel: its name and frequency are read again at once.
                    status.channelText = channel->channel;
                    status.frequencyOffset.reset();
                    outcome.pollPhase = 2;
                    outcome.postPass = 2;
                }
                break;
            }
            case ostrel::kStationsMkIV:
            case ostrel::kStationsMkV: {
                if (reply.empty()) break;
                auto selection = ReadStations(reply, stationWidth, status.remoteSites);
                if (!selection) return Abandon(std::move(outcome));
                // The stations line belongs to the static part of the window, which the periodic
                // refresh leaves alone: a changed selection refreshes it too, or it would show
                // only after the next channel change.
                if (selection->labelPrefix != status.stationsLabelPrefix ||
                    selection->memoryText != status.memoryText) {
                    stationsChanged = true;
                }
                // The remote-site table shows which of its sites are selected.
                for (SiteEntry& site : status.remoteSites) {
                    site.extra =
                        std::ranges::count(selection->selectedStations, site.station) > 0 ? 1 : 0;
                }
                status.stationsLabelPrefix = std::move(selection->labelPrefix);
                status.memoryText = std::move(selection->memoryText);
                break;
            }
            case ostrel::kSignalStatus: {
                if (reply.empty()) break;
                std::optional<std::int64_t> channelFrequency;
                if (status.frequencyOffset) channelFrequency = *status.frequencyOffset;
                if (!ReadSignalStatus(reply, channelFrequency, status)) {
                    return Abandon(std::move(outcome));
                }
                break;
            }
            default:
                break;
        }
    }
    outcome.hint = kPass3Hint | (stationsChanged ? status_hint::kStatic : 0);
    return outcome;
}

class OstrelStatus final : public PassStatus {
  protected:
    std::unique_ptr<CVrnCmdArray> Pass1Group(StatusContext& ctx) override {
        return BuildPass1(ctx.doc);
    }
    std::unique_ptr<CVrnCmdArray> Pass2Group(StatusContext& ctx) override {
        return BuildPass2(ctx.doc);
    }
    std::unique_ptr<CVrnCmdArray> Pass3Group(StatusContext& ctx) override {
        return BuildPass3(ctx.doc);
    }
    StatusOutcome OnIdentification(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadIdentification(group, ctx);
    }
    StatusOutcome OnPass1(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadPass1(group, ctx);
    }
    StatusOutcome OnPass2(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadPass2(group, ctx);
    }
    StatusOutcome OnPass3(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadPass3(group, ctx);
    }
};

}  // namespace

std::unique_ptr<CVrnCmdArray> BuildAutomaticChannelGroup(const CVrnRecDoc& doc,
                                                         WindowId replyWindow) {
    auto group = std::make_unique<CVrnCmdArray>(replyWindow);
    group->tag = group_tag::kDialogSet;
    const std::string payload = "A," + doc.status.channelText.substr(0, 2);
    group->Add(std::make_unique<CVrnCmd>(family::kOstrelMkIV, ostrel::kSetChannelSelection, true,
                                         payload));
    return group;
}

std::unique_ptr<FamilyStatus> MakeStatus() {
    return std::make_unique<OstrelStatus>();
}

}  // namespace vadoreru::ostrel
