#pragma once

#include "engine/line_dialect.h"

namespace vadoreru::zemba {

// The Zemba family: "$PSLIQ" queries and "$PSLIS" settings with NMEA checksums, replies as
// "$PSLI…" lines (and GGA sentences), plus the boot loader's binary messages.
class Dialect final : public LineDialect {
  public:
    CBinaryData BuildSentence(const CVrnCmd& cmd) const override;
    ParseOutcome ParseReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) const override;
    WriteEffect EffectOfWrite(const CVrnCmd& cmd) const override;
};

}  // namespace vadoreru::zemba
