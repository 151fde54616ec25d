#pragma once

#include "engine/line_dialect.h"

namespace vadoreru::ostrel {

// The Ostrel MkIV/MkV family: "$PRPS" sentences with NMEA checksums and CR LF; replies are
// "$PRPS" lines, acknowledgements ",ACK" / ",NAK". "$PCNET" lines are taken as sentences that
// answer no command.
class Dialect final : public LineDialect {
  public:
    CBinaryData BuildSentence(const CVrnCmd& cmd) const override;
    ParseOutcome ParseReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) const override;
    WriteEffect EffectOfWrite(const CVrnCmd& cmd) const override;
};

}  // namespace vadoreru::ostrel
