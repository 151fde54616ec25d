#include "macros/macro_document.h"

#include <new>

#include "commands/archive.h"
#include "engine/family_table.h"
#include "macros/crypt_mem_file.h"
#include "platform/core/atomic_file.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

// The first DWORD of the current layout. Files of the older layout begin with the family number,
// which is always above kOlderLayoutLimit.
constexpr std::uint32_t kFormatMarker = 1;
constexpr std::uint32_t kOlderLayoutLimit = 99999;

// Far above any real macro (a few hundred commands take a few kilobytes); a larger file is surely
// something else and is not read into memory.
constexpr std::uintmax_t kMaxMacroFileBytes = 16u * 1024 * 1024;

// A macros family number names its family by its quotient by this.
constexpr int kFamilyNumberUnit = 100000;

MacroLoadResult Failure(std::string message) {
    return {false, std::move(message)};
}

}  // namespace

int FamilyMaskOf(int familyNumber) {
    // The first family in probe order whose number has the same quotient (an Ostrel macro is
    // a MkIV one).
    for (const FamilyRow* row : Families()) {
        if (row->macroFamilyNumber / kFamilyNumberUnit == familyNumber / kFamilyNumberUnit) {
            return row->mask;
        }
    }
    return family::kAny;
}

void CVrnMacDoc::DeleteContents() {
    commands.DeleteAll();
    familyNumber = kNewMacroFamilyNumber;
    title.clear();
}

std::vector<std::uint8_t> CVrnMacDoc::Store() const {
    CCryptMemFile crypt;
    ArchiveWriter inner(crypt.block);
    inner.WriteDword(static_cast<std::uint32_t>(familyNumber));
    StoreFields(inner, commands);
    inner.WriteText(title);
    inner.WriteWord(0);  // reserved
    crypt.Scramble();

    std::vector<std::uint8_t> file;
    ArchiveWriter outer(file);
    outer.WriteDword(kFormatMarker);
    outer.WriteDword(static_cast<std::uint32_t>(familyNumber));
    crypt.Store(outer);
    return file;
}

MacroLoadResult CVrnMacDoc::Load(std::span<const std::uint8_t> file) try {
    std::uint32_t number = 0;
    CCryptMemFile crypt;
    const auto header = ReadArchive(file, [&](ArchiveReader& r) {
        const std::uint32_t first = r.ReadDword();
        number = first > kOlderLayoutLimit ? first : r.ReadDword();
        crypt.Load(r);
    });
    if (!header) return Failure(header.message);
    // The check comes first, so no command is ever read from a damaged block.
    if (crypt.BlockChecksum() != 0) return Failure(std::string(LoadString(str::kBadCrc)));
    if (crypt.scrambled) crypt.Descramble();

    CVrnCmdList loadedCommands;
    std::string loadedTitle;
    const auto block = ReadArchive(crypt.block, [&](ArchiveReader& r) {
        if (r.ReadDword() != number) throw ArchiveError(ArchiveErrorKind::kBadIndex);
        LoadFields(r, loadedCommands);
        loadedTitle = r.ReadText();
        r.ReadWord();  // reserved
    });
    if (!block) return Failure(block.message);

    const int loadedNumber = static_cast<std::int32_t>(number);
    const int loadedMask = FamilyMaskOf(loadedNumber);
    for (auto& cmd : loadedCommands)
        cmd->familyMask = loadedMask;
    commands = std::move(loadedCommands);
    familyNumber = loadedNumber;
    familyMask = loadedMask;
    title = std::move(loadedTitle);
    return {};
} catch (const std::bad_alloc&) {
    return Failure(std::string(LoadString(str::kMemoryLow)));
}

MacroLoadResult LoadMacroFile(const std::filesystem::path& path, CVrnMacDoc& doc) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxMacroFileBytes) {
        return Failure("\"" + path.string() + "\" is too large to be a macro file.");
    }
    std::string contents;
    if (auto error = ReadWholeFile(path, contents)) return Failure(*error);
    return doc.Load({reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()});
}

std::optional<std::string> SaveMacroFile(const std::filesystem::path& path, const CVrnMacDoc& doc) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = doc.Store();
    } catch (const std::bad_alloc&) {
        return std::string(LoadString(str::kMemoryLow));
    }
    return WriteFileAtomically(path, bytes);
}

}  // namespace vadoreru
