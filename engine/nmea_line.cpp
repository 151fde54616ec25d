#include "engine/nmea_line.h"

#include <algorithm>

#include "engine/nmea_checksum.h"
#include "engine/reply_scan.h"

namespace vadoreru {

namespace {

constexpr std::uint8_t kDollar = '$';
constexpr std::uint8_t kCarriageReturn = '\r';

// Drops everything in front of the first wanted sentence head. Returns false when the input holds
// no complete wanted head yet. Each unwanted "$" is stepped over by position and the front is
// removed once at the end, so a long run of noise costs one pass.
bool SkipToWantedSentence(CBinaryData& input, SentenceHeadTest wanted) {
    const std::string_view all = input.View();
    std::size_t from = 0;
    for (;;) {
        const std::ptrdiff_t dollar = input.FindByte(kDollar, from);
        if (dollar == CBinaryData::kNotFound) {
            input.Clear();
            return false;
        }
        const auto at = static_cast<std::size_t>(dollar);
        if (all.size() - at < kSentenceHeadBytes) {
            input.RemoveFront(at);
            return false;
        }
        if (wanted(all.substr(at, kSentenceHeadBytes))) {
            input.RemoveFront(at);
            return true;
        }
        from = at + 1;
    }
}

}  // namespace

std::optional<CBinaryData> TakeSentenceLine(CBinaryData& input, ParseMemo& memo,
                                            SentenceHeadTest wanted) {
    ForgetMemoIfStale(memo, input);
    // A memo of at least a head's length means the input starts with a wanted head whose first
    // memo.seen bytes hold no CR.
    std::size_t lineEndFrom = memo.seen;
    if (memo.seen < kSentenceHeadBytes) {
        memo.Reset();
        if (!SkipToWantedSentence(input, wanted)) return std::nullopt;
        lineEndFrom = 0;
    }
    const std::ptrdiff_t cr = input.FindByte(kCarriageReturn, lineEndFrom);
    if (cr == CBinaryData::kNotFound) {
        memo.seen = input.Size();
        memo.carriageReturns = 0;
        return std::nullopt;
    }
    CBinaryData line = input.Left(static_cast<std::size_t>(cr));
    input.RemoveFront(static_cast<std::size_t>(cr) + 1);
    memo.Reset();
    return line;
}

bool CutVerifiedChecksum(CBinaryData& line, std::string& receivedChecksum) {
    receivedChecksum.clear();
    const std::ptrdiff_t star = line.FindByte('*');
    if (star == CBinaryData::kNotFound) return true;
    const std::string_view text = line.View();
    const auto starAt = static_cast<std::size_t>(star);
    const std::size_t bodyFrom = text.starts_with('$') ? 1 : 0;
    const std::string_view body = text.substr(bodyFrom, starAt - std::min(bodyFrom, starAt));
    const std::string_view received = text.substr(starAt, 3);
    if (received != ChecksumText(NmeaChecksum(body))) return false;
    receivedChecksum.assign(received);
    line = line.Left(starAt);
    return true;
}

Acknowledgement AcknowledgementOf(const CBinaryData& line) {
    const std::ptrdiff_t comma = line.FindByte(',');
    if (comma == CBinaryData::kNotFound) return Acknowledgement::None;
    const std::string_view rest = line.View().substr(static_cast<std::size_t>(comma));
    if (rest == ",ACK") return Acknowledgement::Ack;
    if (rest == ",NAK") return Acknowledgement::Nak;
    return Acknowledgement::None;
}

}  // namespace vadoreru
