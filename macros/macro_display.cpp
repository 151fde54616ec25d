#include "macros/macro_display.h"

#include "engine/line_dialect.h"

namespace vadoreru {

std::string MacroDisplayLine(const CVrnCmd& cmd) {
    // Building a sentence stores it in the command: work on a copy, the macro stays as it was.
    CVrnCmd copy;
    copy.CopyFrom(cmd);
    const CBinaryData sentence = BuildSentence(copy);
    return sentence.Left(sentence.Size() == 0 ? 0 : sentence.Size() - 1).Text();
}

}  // namespace vadoreru
