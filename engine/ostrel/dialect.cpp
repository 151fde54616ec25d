#include "engine/ostrel/dialect.h"

#include <string>
#include <string_view>

#include "commands/command_table.h"
#include "engine/nmea_line.h"
#include "engine/reply_scan.h"
#include "engine/sentence_builder.h"
#include "resources/string_table.h"

namespace vadoreru::ostrel {

namespace {

constexpr std::size_t kShortestLine = 7;
// Reply lines name what they answer at this position ("$PRPS," is in front of it).
constexpr std::size_t kFieldAt = 6;

bool IsOstrelHead(std::string_view head) {
    return HasAt(head, 1, "PRPS") || HasAt(head, 1, "PCNET");
}

// The queries answered by a line that names the query's field at position 6; the value is the
// text after the field.
struct ValueRow {
    int code;
    std::string_view field;
};

constexpr ValueRow kValueRows[] = {
    {ostrel::kChannelSelectionMkIV, "DDD,"},
    {ostrel::kChannelSelectionMkV, "DDD,"},
    {ostrel::kChannelEntry, "DDC,"},
    {ostrel::kSignalStatus, "DDS,"},
    {ostrel::kSiteList, "DDL,"},
    {ostrel::kStationsMkIV, "DDR,"},
    {ostrel::kStationsMkV, "DDR,"},
    {ostrel::kPortSettings, "DDP,"},
    {ostrel::kDiagnostics, "DDX,"},
    {ostrel::kDownloadCheck, "DPC,"},
    {ostrel::kDownloadTransfer, "DPT,"},
};

// The warning shown when the receiver refuses a command: its sentence head without a final comma.
std::string CommandFailedNotice(int code) {
    std::string_view head = MnemonicOf(code);
    head = head.substr(0, head.find('\0'));
    if (head.ends_with(',')) head.remove_suffix(1);
    const std::string_view format = text::kOstrelCommandFailed;
    const std::size_t slot = format.find("%s");
    if (slot == std::string_view::npos) return std::string(format);
    std::string notice;
    notice.reserve(format.size() + head.size());
    notice.append(format.substr(0, slot));
    notice.append(head);
    notice.append(format.substr(slot + 2));
    return notice;
}

ParseOutcome Acknowledged(CVrnCmd& cmd, Acknowledgement ack) {
    if (ack == Acknowledgement::Ack) {
        cmd.reply.SetText("ACK");
        return Outcome(ReplyComplete);
    }
    if (cmd.code == ostrel::kChannelEntry || cmd.code == ostrel::kDiagnostics) {
        cmd.reply.Clear();
        return Outcome(ReplyComplete);
    }
    cmd.reply.SetText("NAK");
    return ParseOutcome{ReplyFailed, 0, CommandFailedNotice(cmd.code)};
}

// The identity query: "DDV" carries the version (a MkV says so), "DIR" lines come first and are
// passed over.
ParseOutcome IdentityLine(CVrnCmd& cmd) {
    const std::string_view line = cmd.reply.View();
    if (HasAt(line, kFieldAt, "DDV,")) {
        cmd.reply = cmd.reply.Mid(kFieldAt + 4);
        cmd.familyMask = Contains(cmd.reply, "MKV") ? family::kOstrelMkV : family::kOstrelMkIV;
        return Outcome(ReplyComplete);
    }
    if (HasAt(line, kFieldAt, "DIR,")) {
        cmd.reply.Clear();
        return Outcome(ReplyIncomplete);
    }
    return Outcome(ReplyNotMine);
}

// The position query is answered with the GGA fields; the reply is made a standard GGA sentence.
ParseOutcome PositionLine(CVrnCmd& cmd, const std::string& receivedChecksum) {
    if (!HasAt(cmd.reply.View(), kFieldAt, "GGA,")) return Outcome(ReplyNotMine);
    CBinaryData sentence = CBinaryData::FromText("$GP");
    sentence.Append(cmd.reply.Mid(kFieldAt));
    sentence.Append(receivedChecksum);
    cmd.reply = sentence;
    return Outcome(ReplyComplete);
}

ParseOutcome MatchLine(CVrnCmd& cmd, const std::string& receivedChecksum) {
    switch (cmd.code) {
        case ostrel::kIdentity:
            return IdentityLine(cmd);
        case ostrel::kPosition:
            return PositionLine(cmd, receivedChecksum);
        case ostrel::kAnyLine:
            return Outcome(ReplyComplete);
        default:
            break;
    }
    for (const ValueRow& row : kValueRows) {
        if (row.code == cmd.code && HasAt(cmd.reply.View(), kFieldAt, row.field)) {
            cmd.reply = cmd.reply.Mid(kFieldAt + row.field.size());
            return Outcome(ReplyComplete);
        }
    }
    return Outcome(ReplyNotMine);
}

}  // namespace

CBinaryData Dialect::BuildSentence(const CVrnCmd& cmd) const {
    return BuildCommandSentence(cmd, true);
}

WriteEffect Dialect::EffectOfWrite(const CVrnCmd& cmd) const {
    return {.completesAtOnce = InfoOf(cmd.code).answer == AnswerRule::kAtOnce};
}

ParseOutcome Dialect::ParseReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) const {
    const bool atOnce = InfoOf(cmd.code).answer == AnswerRule::kAtOnce;
    if (atOnce || input.IsEmpty()) {
        memo.Reset();
        return Outcome(atOnce ? ReplyComplete : ReplyIncomplete);
    }
    std::optional<CBinaryData> line = TakeSentenceLine(input, memo, IsOstrelHead);
    if (!line) return Outcome(ReplyIncomplete);
    cmd.reply = std::move(*line);

    if (cmd.reply.Size() < kShortestLine) return Outcome(ReplyFailed);
    const std::string_view text = cmd.reply.View();
    if (!text.starts_with("$PRPS,") && !text.starts_with("$PCNET,")) {
        // The identity query does not fail on a damaged head: the damaged line is used up and the
        // answer behind it is matched next (the engine matches again at once on what is left).
        if (cmd.code == ostrel::kIdentity) {
            cmd.reply.Clear();
            return Outcome(ReplyIncomplete);
        }
        return Outcome(ReplyFailed);
    }
    std::string receivedChecksum;
    if (!CutVerifiedChecksum(cmd.reply, receivedChecksum)) return Outcome(ReplyFailed);
    if (const Acknowledgement ack = AcknowledgementOf(cmd.reply); ack != Acknowledgement::None) {
        return Acknowledged(cmd, ack);
    }
    return MatchLine(cmd, receivedChecksum);
}

}  // namespace vadoreru::ostrel
