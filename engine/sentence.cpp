#include "engine/family_table.h"
#include "engine/line_dialect.h"
#include "engine/sentence_builder.h"

namespace vadoreru {

// A family's dialect comes from its row of the family table.
const LineDialect* DialectFor(int familyMask) {
    const FamilyRow* row = FindFamily(familyMask);
    return row ? &row->dialect : nullptr;
}

CBinaryData BuildSentence(CVrnCmd& cmd) {
    const LineDialect* dialect = DialectFor(cmd.familyMask);
    // A command of no family (not yet assigned, or a download's pseudo family) goes out plain.
    CBinaryData sentence = dialect ? dialect->BuildSentence(cmd) : BuildCommandSentence(cmd, false);
    cmd.sentence = sentence;
    return sentence;
}

WriteEffect EffectOfWrite(const CVrnCmd& cmd) {
    const LineDialect* dialect = DialectFor(cmd.familyMask);
    return dialect ? dialect->EffectOfWrite(cmd) : WriteEffect{};
}

ParseOutcome ParseReply(CVrnCmd& cmd, CBinaryData& input, ParseMemo& memo) {
    const LineDialect* dialect = DialectFor(cmd.familyMask);
    if (dialect == nullptr) {
        memo.Reset();
        return ParseOutcome{ReplyFailed, 0, {}};
    }
    return dialect->ParseReply(cmd, input, memo);
}

ParseOutcome ParseReply(CVrnCmd& cmd, CBinaryData& input) {
    ParseMemo fresh;
    return ParseReply(cmd, input, fresh);
}

}  // namespace vadoreru
