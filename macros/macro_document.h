#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commands/vrn_cmd.h"
#include "commands/vrn_cmd_list.h"

namespace vadoreru {

// The family number of every macro this program makes: the Vorrin family.
inline constexpr int kNewMacroFamilyNumber = 300000;

// The family a macro's family number names: its quotient by 100000 (rounded toward zero) 3 is
// Vorrin, 5 Zemba, 21 Ostrel; any other number names no family (family::kAny).
int FamilyMaskOf(int familyNumber);

struct MacroLoadResult {
    bool ok = true;
    std::string message;  // why the load failed, fit to show to the user

    explicit operator bool() const { return ok; }
};

// A macro: a titled, ordered list of receiver commands, and its ".mac" file form.
class CVrnMacDoc {
  public:
    // Empties the macro: no commands, the Vorrin family number, no title. familyMask stays.
    void DeleteContents();

    // The complete file.
    std::vector<std::uint8_t> Store() const;
    // Reads a complete file of either layout. On failure the document is left exactly as it was.
    // Never throws; a damaged file gets a clear message.
    MacroLoadResult Load(std::span<const std::uint8_t> file);

    CVrnCmdList commands;
    int familyNumber = kNewMacroFamilyNumber;
    // Derived from familyNumber by a load (and given to every loaded command); meaningful only
    // after a load.
    int familyMask = family::kAny;
    std::string title;
};

// Reads the macro file at path into doc. A missing, unreadable or oversized file, or a damaged one,
// gets a message naming the reason; doc is then unchanged.
MacroLoadResult LoadMacroFile(const std::filesystem::path& path, CVrnMacDoc& doc);

// Writes doc to path atomically (the previous file survives any failure). An error text on failure.
std::optional<std::string> SaveMacroFile(const std::filesystem::path& path, const CVrnMacDoc& doc);

}  // namespace vadoreru
