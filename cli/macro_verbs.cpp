/*
 * Prints, creates and extends macro files without a receiver; results go to out, failures to err,
 * and the exit status comes back to the caller. A CVrnMacDoc stands in the middle: it is filled
 * from a macro file or from JSON, then printed or saved. A step that fails ends the verb at once,
 * so a save is reached only when the loading or converting before it succeeded. Adding a command
 * first has MacroCommandCode turn the typed word into a code.
 */
#include "cli/macro_verbs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <ostream>

#include "cli/macro_json.h"
#include "commands/command_table.h"
#include "commands/wire_text.h"
#include "engine/family_table.h"
#include "engine/line_dialect.h"
#include "macros/macro_document.h"
#include "platform/core/atomic_file.h"

namespace vadoreru {

namespace {

std::string_view FamilyName(int familyMask) {
    const FamilyRow* row = FindFamily(familyMask);
    return row ? row->macroName : "none";
}

}  // namespace

// Doubling the backslash keeps the result unambiguous: the four typed characters \x1B come out as
// \\x1B, while the single control byte 1B comes out as \x1B. The byte is compared as unsigned char
// because a plain char may be signed, and a byte such as E9 would then be negative.
std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\') {
            out += "\\\\";
        } else if (b < 0x20 || b > 0x7E) {
            out += FormatC("\\x%02X", b);
        } else {
            out += c;
        }
    }
    return out;
}

int MacroDump(const std::filesystem::path& file, bool json, std::ostream& out, std::ostream& err) {
    CVrnMacDoc macro;
    const MacroLoadResult loaded = LoadMacroFile(file, macro);
    if (!loaded.ok) {
        err << loaded.message << '\n';
        return kExitFailure;
    }
    if (json) {
        out << MacroToJson(macro).dump(2) << '\n';
        return kExitOk;
    }
    out << "Title: " << EscapeForTerminal(macro.title) << '\n';
    out << "Family: " << FamilyName(macro.familyMask) << " (" << macro.familyNumber << ")\n";
    out << "Commands: " << macro.commands.GetCount() << '\n';
    for (const auto& cmd : macro.commands)
        out << EscapeForTerminal(MacroDisplayLine(*cmd)) << '\n';
    return kExitOk;
}

int MacroBuild(const std::filesystem::path& jsonFile, const std::filesystem::path& macroFile,
               std::ostream& out, std::ostream& err) {
    std::string text;
    if (auto error = ReadWholeFile(jsonFile, text)) {
        err << *error << '\n';
        return kExitFailure;
    }
    // With exceptions switched off, a syntax error gives a discarded value, which must be caught
    // before MacroFromJson sees it.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        err << "\"" << jsonFile.string() << "\" is not valid JSON.\n";
        return kExitFailure;
    }
    CVrnMacDoc macro;
    if (auto error = MacroFromJson(json, macro)) {
        err << *error << '\n';
        return kExitFailure;
    }
    if (auto error = SaveMacroFile(macroFile, macro)) {
        err << *error << '\n';
        return kExitFailure;
    }
    out << "Wrote " << macroFile.string() << " (" << macro.commands.GetCount() << " commands)\n";
    return kExitOk;
}

// The macro command a name or number stands for: its code, or nothing.
std::optional<int> MacroCommandCode(std::string_view what) {
    int number = 0;
    const auto [end, ec] = std::from_chars(what.data(), what.data() + what.size(), number);
    // The whole word must parse to count as a number: "12ab" stops at the a and goes on to the
    // name search, as does a number too large for int. A number read in full but not in the table
    // ends here and is not tried as a name.
    if (ec == std::errc() && end == what.data() + what.size()) {
        if (FindMacroCommand(number)) return number;
        return std::nullopt;
    }
    const auto same = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    };
    for (int i = 0; i < MacroCommandCount(); ++i) {
        const MacroCommand c = MacroCommandAt(i);
        if (same(c.name, what)) return c.code;
    }
    return std::nullopt;
}

int MacroAdd(const std::filesystem::path& macroFile, std::string_view command,
             const std::optional<std::string>& payload, std::ostream& out, std::ostream& err) {
    const std::optional<int> code = MacroCommandCode(command);
    if (!code) {
        err << "\"" << EscapeForTerminal(command)
            << "\" is no macro command: give its code or its name as the macro editor lists it\n";
        return kExitUsage;
    }
    CVrnMacDoc macro;
    std::error_code ec;
    if (std::filesystem::exists(macroFile, ec)) {
        // A damaged file is said and left as it is.
        if (const MacroLoadResult loaded = LoadMacroFile(macroFile, macro); !loaded) {
            err << loaded.message << '\n';
            return kExitFailure;
        }
    }
    // A macro that was loaded passes its own family on to the new command. An absent payload and
    // an empty one give the same command, one marked as having none.
    const int family = std::filesystem::exists(macroFile, ec) ? macro.familyMask : family::kVorrin;
    const std::string text = payload.value_or("");
    macro.commands.AddTail(std::make_unique<CVrnCmd>(family, *code, !text.empty(), text));
    if (auto error = SaveMacroFile(macroFile, macro)) {
        err << *error << '\n';
        return kExitFailure;
    }
    out << MacroDisplayLine(*macro.commands.FindIndex(macro.commands.GetCount() - 1)->get())
        << "\n";
    return kExitOk;
}

}  // namespace vadoreru
