#include "engine/line_dialect.h"

#include "engine/ostrel_dialect.h"
#include "engine/sentence_builder.h"
#include "engine/vorrin_dialect.h"
#include "engine/zemba_dialect.h"

namespace vadoreru {

namespace {

const VorrinDialect kVorrin;
const OstrelDialect kOstrel;
const ZembaDialect kZemba;

}  // namespace

// The one place where a family is mapped to its dialect.
const LineDialect* DialectFor(int familyMask) {
    switch (familyMask) {
        case family::kVorrin:
            return &kVorrin;
        case family::kOstrelMkIV:
        case family::kOstrelMkV:
            return &kOstrel;
        case family::kZemba:
            return &kZemba;
        default:
            return nullptr;
    }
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
