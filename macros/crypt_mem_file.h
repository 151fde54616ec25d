#pragma once

#include <cstdint>
#include <vector>

#include "commands/archive.h"

namespace vadoreru {

// The one seed with which every macro block is scrambled and descrambled. Changing it makes every
// macro file written before unreadable.
inline constexpr std::uint32_t kMacroScrambleSeed = 0x56524E4D;

// The memory block that a macro file carries: scrambled, and protected by a 16-bit cyclic check so
// that a damaged file is recognised before any command is read from it.
class CCryptMemFile {
  public:
    static constexpr std::uint16_t kGrowthStep = 1024;
    static constexpr std::uint16_t kSchema = 1;

    // XORs every byte with the low 8 bits of the next generator value; its own inverse.
    void ScrambleBlock(std::uint32_t seed);
    void Scramble();
    void Descramble();
    // The check of the block combined with the checksum field: 0 means the block is intact when
    // the field holds the stored checksum.
    std::uint16_t BlockChecksum() const;

    // Flag, growth step, length, block, schema and checksum; the checksum is computed here.
    void Store(ArchiveWriter& w);
    // The same fields as read; the schema is ignored and the checksum is not yet verified.
    // Throws ArchiveError.
    void Load(ArchiveReader& r);

    std::vector<std::uint8_t> block;
    bool scrambled = false;
    std::uint16_t checksum = 0;
    // As read from a file; kept but not used.
    std::uint16_t growthStep = kGrowthStep;
};

}  // namespace vadoreru
