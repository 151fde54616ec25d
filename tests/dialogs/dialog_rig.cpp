/*
 * Turns a command group into texts that tests can compare, in group order; a command without a
 * payload gives its bare mnemonic, without a trailing space.
 */
#include "tests/dialogs/dialog_rig.h"

#include "commands/command_table.h"

namespace vadoreru::testing {

std::vector<std::string> Describe(const CVrnCmdArray& group) {
    std::vector<std::string> lines;
    for (int i = 0; i < group.GetCount(); ++i) {
        const CVrnCmd& cmd = group.GetAt(i);
        std::string line(MnemonicOf(cmd.code));
        if (cmd.hasPayload) line += " " + std::string(cmd.payload.View());
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vadoreru::testing
