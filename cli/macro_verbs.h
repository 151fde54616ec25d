#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "commands/vrn_cmd.h"
#include "macros/macro_display.h"

namespace vadoreru {

// Exit statuses of vadoreru-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the system's message is on stderr; nothing was written
inline constexpr int kExitUsage = 2;    // the command line itself was wrong

// `macro dump [--json] FILE.mac`: the title, the family and one line per command as the macro
// editor shows it, or the JSON form.
int MacroDump(const std::filesystem::path& file, bool json, std::ostream& out, std::ostream& err);

// `macro build FILE.json OUT.mac`: writes the macro described by the JSON form, atomically.
int MacroBuild(const std::filesystem::path& jsonFile, const std::filesystem::path& macroFile,
               std::ostream& out, std::ostream& err);

// `macro add FILE.mac CODE|NAME [PAYLOAD]`: appends one command (by code, or by its name in the
// macro editor's list, letter case aside) to the macro, made for a Vorrin when missing; prints the
// line added. The payload is typed as it follows the mnemonic ("=15").
int MacroAdd(const std::filesystem::path& macroFile, std::string_view command,
             const std::optional<std::string>& payload, std::ostream& out, std::ostream& err);

// A display line made safe for a terminal: control bytes and bytes above 0x7E become \xHH.
std::string EscapeForTerminal(std::string_view text);

}  // namespace vadoreru
