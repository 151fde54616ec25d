#pragma once

#include "engine/line_dialect.h"

namespace vadoreru::vorrin {

// The Vorrin family: plain mnemonics ended by CR; replies ended by "OK\r", refusals "ERR" and
// "WARN", and a few commands answered by a prompt instead.
class Dialect final : public LineDialect {
  public:
    // A receiver that talks without ever finishing is cut off at this many bytes or CRs.
    static constexpr std::size_t kRunawayBytes = 4096;
    static constexpr std::size_t kRunawayCarriageReturns = 50;
    // The same limits for the codes whose healthy answer is long (a configuration report, the
    // self-test's results, tables and dumps): far above any real one, still a bound on a receiver
    // that never stops. Hitting them is told to the user as a reply too long.
    static constexpr std::size_t kBulkReplyBytes = 65536;
    static constexpr std::size_t kBulkReplyCarriageReturns = 2048;

    CBinaryData BuildSentence(const CVrnCmd& cmd) const override;
    ParseOutcome ParseReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) const override;
    WriteEffect EffectOfWrite(const CVrnCmd& cmd) const override;
};

}  // namespace vadoreru::vorrin
