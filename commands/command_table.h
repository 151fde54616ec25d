#pragma once

#include <optional>
#include <string_view>

namespace vadoreru {

// The command code table: for each code 0 .. 300 the bytes every outgoing sentence begins with
// (a Vorrin mnemonic, an Ostrel or Zemba sentence head, or a boot-loader message).
inline constexpr int kHighestTableCode = 300;

// Named codes that feature code refers to.
namespace code {
inline constexpr int kUserCommand = 66;      // a free command line: the payload alone
inline constexpr int kDataLine = 52;         // one table or firmware data line
inline constexpr int kLastDataLine = 53;     // the last data line, answered by "OK\r"
inline constexpr int kOstrelIdentity = 200;  // "$PRPS,QRY,DDV"
inline constexpr int kZembaIdentity = 250;   // "$PSLIQ,RID"
inline constexpr int kFirstBootLoader = 272;
inline constexpr int kLastBootLoader = 278;
inline constexpr int kEmpty = 300;               // placeholder, complete at once
inline constexpr int kVbsTablesDownload = 1000;  // macro-only: a table transfer, never sent
}  // namespace code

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
