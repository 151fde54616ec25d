#include "engine/zemba/dialect.h"

#include <algorithm>
#include <string_view>

#include "commands/command_table.h"
#include "engine/nmea_line.h"
#include "engine/reply_scan.h"
#include "engine/sentence_builder.h"
#include "engine/zemba/boot_loader.h"

namespace vadoreru::zemba {

namespace {

// Reply lines name what they answer at this position ("$PSLIx," is in front of it).
constexpr std::size_t kFieldAt = 7;

// Commands the receiver does not answer: they are done once sent.
bool IsUnanswered(int code) {
    return InfoOf(code).answer == AnswerRule::kAtOnce;
}

// The boot loader's pauses and its change of line speed.
struct BootLoaderWrite {
    int code;
    int switchBaudTo;
    int holdMs;
};

constexpr BootLoaderWrite kBootLoaderWrites[] = {
    {zemba::kBootChangeSpeed, 38400, 300},
    {zemba::kBootReset, 0, 50},
    {zemba::kBootBlock, 0, 100},
};

// "$PSLI…" sentences, and GGA sentences of any talker.
bool IsZembaHead(std::string_view head) {
    return HasAt(head, 1, "PSLI") || HasAt(head, 3, "GGA");
}

// "$PSLIQ," or "$PSLIS," with the comma or the letter before it garbled on the line.
bool HasDamagedHead(std::string_view line) {
    if (!line.starts_with("$PSLI")) return false;
    return !(HasAt(line, 5, "Q,") || HasAt(line, 5, "S,")) && line != "$PSLIQ" && line != "$PSLIS";
}

bool IsGgaSentence(std::string_view line) {
    return HasAt(line, 3, "GGA");
}

// The receiver echoes the identity query back (or a first part of it) before it answers.
bool IsIdentityEcho(std::string_view line) {
    return std::string_view(MnemonicOf(zemba::kIdentity)).starts_with(line);
}

// Queries answered by a line that names the query's field at position 7; the value is the text
// after the field.
struct ValueRow {
    int code;
    std::string_view field;
};

constexpr ValueRow kValueRows[] = {
    {zemba::kIdentity, "RID,"},           {zemba::kServiceIdListener, "LBR,SID,"},
    {zemba::kStatusListener, "LBR,STS,"}, {zemba::kChannelEntry, "LBR,DDC,"},
    {zemba::kRemoteSites, "LBR,SITES,"},  {zemba::kGlonassSites, "LBR,GLONASS,"},
    {zemba::kOutputFormat, "LBR,FMT,"},   {zemba::kPortSpeed, "SPD,"},
    {zemba::kTuning, "LBR,TNS,"},         {zemba::kMessageListener, "DBG,"},
};

// The identity reply is unusable when its third field is empty (or missing).
bool ThirdFieldEmpty(std::string_view value) {
    std::size_t start = 0;
    for (int field = 0; field < 2; ++field) {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
    return start == value.size() || value[start] == ',';
}

// A free command typed by the user takes the receiver's debug and status lines and any "$GP"
// sentence.
bool UserCommandWants(std::string_view line) {
    return HasAt(line, kFieldAt, "DBG,") || HasAt(line, kFieldAt, "STS,") ||
           line.starts_with("$GP");
}

ParseOutcome MatchLine(CVrnCmd& cmd) {
    const std::string_view line = cmd.reply.View();
    if (cmd.code == zemba::kPositionListener) {
        return Outcome(IsGgaSentence(line) ? ReplyComplete : ReplyNotMine);
    }
    if (cmd.code == code::kUserCommand) {
        return Outcome(UserCommandWants(line) ? ReplyComplete : ReplyNotMine);
    }
    for (const ValueRow& row : kValueRows) {
        if (row.code == cmd.code && HasAt(line, kFieldAt, row.field)) {
            cmd.reply = cmd.reply.Mid(kFieldAt + row.field.size());
            if (cmd.code == zemba::kIdentity && ThirdFieldEmpty(cmd.reply.View())) {
                return Outcome(ReplyFailed);
            }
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
    WriteEffect effect{.completesAtOnce = IsUnanswered(cmd.code)};
    for (const BootLoaderWrite& row : kBootLoaderWrites) {
        if (row.code == cmd.code) {
            effect.switchBaudTo = row.switchBaudTo;
            effect.holdMs = row.holdMs;
        }
    }
    return effect;
}

ParseOutcome Dialect::ParseReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) const {
    if (IsUnanswered(cmd.code) || input.IsEmpty()) {
        memo.Reset();
        return Outcome(IsUnanswered(cmd.code) ? ReplyComplete : ReplyIncomplete);
    }
    if (IsAnsweredBootLoaderMessage(cmd.code)) return ParseBootLoaderReply(cmd, input, memo);

    std::optional<CBinaryData> line = TakeSentenceLine(input, memo, IsZembaHead);
    if (!line) return Outcome(ReplyIncomplete);
    cmd.reply = std::move(*line);

    if (cmd.code == zemba::kIdentity && HasDamagedHead(cmd.reply.View())) {
        // As for an Ostrel: the identity query uses a damaged line up and matches what follows.
        cmd.reply.Clear();
        return Outcome(ReplyIncomplete);
    }
    std::string receivedChecksum;
    if (!CutVerifiedChecksum(cmd.reply, receivedChecksum)) return Outcome(ReplyFailed);
    if (IsIdentityEcho(cmd.reply.View())) {
        cmd.reply.Clear();
        return Outcome(ReplyIncomplete);
    }
    switch (AcknowledgementOf(cmd.reply)) {
        case Acknowledgement::Ack:
            cmd.reply.SetText("ACK");
            return Outcome(ReplyComplete);
        case Acknowledgement::Nak:
            // The output format query takes a NAK as an empty answer, not as a refusal.
            if (cmd.code == zemba::kOutputFormat) {
                cmd.reply.Clear();
                return Outcome(ReplyComplete);
            }
            cmd.reply.SetText("NAK");
            return Outcome(ReplyFailed);
        case Acknowledgement::None:
            break;
    }
    return MatchLine(cmd);
}

}  // namespace vadoreru::zemba
