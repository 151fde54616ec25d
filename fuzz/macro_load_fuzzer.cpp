// Loads arbitrary bytes as a macro file, and once more wrapped into a file with a valid checksum so
// that the archive reader behind the check is reached. Any load that succeeds must store and load
// again to the same macro; any load that fails must leave the document as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "commands/archive.h"
#include "macros/crypt_mem_file.h"
#include "macros/macro_document.h"

namespace {

using vadoreru::CVrnMacDoc;

void Require(bool condition) {
    if (!condition) std::abort();
}

bool SameMacro(const CVrnMacDoc& a, const CVrnMacDoc& b) {
    if (a.familyNumber != b.familyNumber || a.familyMask != b.familyMask || a.title != b.title ||
        a.commands.GetCount() != b.commands.GetCount()) {
        return false;
    }
    auto other = b.commands.begin();
    for (const auto& cmd : a.commands) {
        const auto& o = **other++;
        if (cmd->code != o.code || cmd->hasPayload != o.hasPayload || cmd->payload != o.payload ||
            cmd->reply != o.reply || cmd->familyMask != o.familyMask || !cmd->sentence.IsEmpty()) {
            return false;
        }
    }
    return true;
}

void CheckLoad(std::span<const std::uint8_t> file) {
    CVrnMacDoc doc;
    doc.title = "before";
    doc.familyNumber = 7;
    const auto result = doc.Load(file);
    if (!result) {
        Require(!result.message.empty());
        Require(doc.title == "before" && doc.familyNumber == 7 && doc.commands.IsEmpty());
        return;
    }
    Require(doc.familyMask == vadoreru::FamilyMaskOf(doc.familyNumber));
    const std::vector<std::uint8_t> stored = doc.Store();
    CVrnMacDoc again;
    Require(again.Load(stored).ok);
    Require(SameMacro(doc, again));
    Require(again.Store() == stored);
}

// The input as the block of a file of the current layout (and of the older one when the number
// allows it), so that the number check passes whenever the block starts with its own number.
void CheckAsBlock(std::span<const std::uint8_t> block) {
    std::uint32_t number = 300000;
    if (block.size() >= 4) {
        number = block[0] | (block[1] << 8) | (block[2] << 16) |
                 (static_cast<std::uint32_t>(block[3]) << 24);
    }
    vadoreru::CCryptMemFile crypt;
    crypt.block.assign(block.begin(), block.end());
    crypt.Scramble();

    std::vector<std::uint8_t> file;
    vadoreru::ArchiveWriter w(file);
    w.WriteDword(1);
    w.WriteDword(number);
    crypt.Store(w);
    CheckLoad(file);

    if (number > 99999) CheckLoad(std::span(file).subspan(4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    CheckLoad(input);
    CheckAsBlock(input);
    return 0;
}
