#pragma once

#include <optional>
#include <string_view>

#include "commands/codes.h"

namespace vadoreru {

// The command code table: for each code 0 .. 300 the bytes every outgoing sentence begins with
// (a Vorrin mnemonic, an Ostrel or Zemba sentence head, or a boot-loader message), built from
// codes.def with the codes' answer rules (InfoOf, codes.h).
inline constexpr int kHighestTableCode = code::kEmpty;

// The entry's bytes; empty for a code outside 0 .. 300 or one without an entry. Binary entries may
// contain 0 bytes, so the result is never to be used as a C string.
std::string_view MnemonicOf(int code);

// The commands the macro editor offers by name, in the order of its drop-down list.
struct MacroCommand {
    int code;
    std::string_view name;
};

int MacroCommandCount();
// position must lie in 0 .. MacroCommandCount() - 1.
MacroCommand MacroCommandAt(int position);
std::optional<int> FindMacroCommand(int code);

}  // namespace vadoreru
