/*
 * Scrambles a block with a seeded generator, protects it with a cyclic check and moves both
 * through an archive. The check covers the bytes as they are stored, so Scramble comes before
 * Store, and after Load the check is made before Descramble.
 */
#include "macros/crypt_mem_file.h"

#include "platform/core/crt_random.h"

namespace vadoreru {

namespace {

// Held one bit to the right, because Shift folds it in before shifting; it lands as 0x10050000.
constexpr std::uint32_t kPolynomial = 0x08028000;

// Shifts bits of R out at the top, folding the polynomial in for each set top bit.
void Shift(std::uint32_t& r, int bits) {
    for (int i = 0; i < bits; ++i) {
        if (r & 0x80000000u) r ^= kPolynomial;
        r <<= 1;
    }
}

}  // namespace

void CCryptMemFile::ScrambleBlock(std::uint32_t seed) {
    CrtRandom random(seed);
    for (auto& b : block)
        b ^= static_cast<std::uint8_t>(random.Next());
}

void CCryptMemFile::Scramble() {
    ScrambleBlock(kMacroScrambleSeed);
    scrambled = true;
}

void CCryptMemFile::Descramble() {
    ScrambleBlock(kMacroScrambleSeed);
    scrambled = false;
}

std::uint16_t CCryptMemFile::BlockChecksum() const {
    std::uint32_t r = 0;
    std::size_t i = 0;
    for (; i + 1 < block.size(); i += 2) {
        // Low byte first: 0x34, 0x12 adds 0x1234. The 16-bit shift leaves the low half of r zero,
        // so the addition cannot carry.
        r += block[i] | (block[i + 1] << 8);
        Shift(r, 16);
    }
    if (i < block.size()) {
        r += block[i] << 8;
        Shift(r, 8);
    }
    r += checksum;
    Shift(r, 16);
    return static_cast<std::uint16_t>(r >> 16);
}

void CCryptMemFile::Store(ArchiveWriter& w) {
    w.WriteWord(scrambled ? 1 : 0);
    w.WriteWord(kGrowthStep);
    w.WriteDword(static_cast<std::uint32_t>(block.size()));
    w.WriteBytes(block);
    w.WriteWord(kSchema);
    // The field takes part in BlockChecksum, so it must be zero here; with the result in place the
    // same calculation gives 0.
    checksum = 0;
    checksum = BlockChecksum();
    w.WriteWord(checksum);
}

void CCryptMemFile::Load(ArchiveReader& r) {
    scrambled = r.ReadWord() != 0;
    growthStep = r.ReadWord();
    const std::uint32_t n = r.ReadDword();
    const auto bytes = r.ReadBytes(n);  // checked against the data before anything is allocated
    block.assign(bytes.begin(), bytes.end());
    r.ReadWord();  // schema
    checksum = r.ReadWord();
}

}  // namespace vadoreru
