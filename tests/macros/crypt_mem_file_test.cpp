/*
 * Checks the scrambled memory block that macro files are built on, together with the random
 * generator behind it. Scrambling XORs the block with generator bytes, the checksum guards the
 * block as stored, and Store and Load carry flag, growth step, length, bytes, schema and checksum.
 * Loading leaves the block scrambled; the caller verifies it first and then descrambles.
 */
#include "macros/crypt_mem_file.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/crt_random.h"

namespace vadoreru {
namespace {

CCryptMemFile BlockOf(std::string_view text) {
    CCryptMemFile file;
    file.block.assign(text.begin(), text.end());
    return file;
}

TEST(CrtRandom, SeedOneGivesTheRunTimeLibrarySequence) {
    CrtRandom random(1);
    // The calls share one running state, so the values must come in this order.
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
        EXPECT_EQ(random.Next(), expected);
    }
}

TEST(CryptMemFile, ScrambleXorsTheLowByteOfEachGeneratorValue) {
    CCryptMemFile file;
    // The zero bytes bring out the generator bytes themselves; the others show the XOR: 0xFF ^
    // 0xBE = 0x41 and 0x10 ^ 0x84 = 0x94.
    file.block = {0x00, 0x00, 0xFF, 0x10};
    file.ScrambleBlock(1);  // 41, 18467, 6334, 26500 → low bytes 29 23 BE 84
    EXPECT_EQ(file.block, (std::vector<std::uint8_t>{0x29, 0x23, 0x41, 0x94}));
}

TEST(CryptMemFile, ScrambleIsItsOwnInverse) {
    CCryptMemFile file;
    // The cast keeps the low byte, so the values wrap round many times over the 5000 bytes.
    for (int i = 0; i < 5000; ++i)
        file.block.push_back(static_cast<std::uint8_t>(i * 7));
    const auto plain = file.block;

    file.Scramble();
    EXPECT_TRUE(file.scrambled);
    EXPECT_NE(file.block, plain);
    file.Descramble();
    EXPECT_FALSE(file.scrambled);
    EXPECT_EQ(file.block, plain);
}

TEST(CryptMemFile, ChecksumOfKnownBlocks) {
    EXPECT_EQ(BlockOf("abc").BlockChecksum(), 0x684C);
    EXPECT_EQ(BlockOf("").BlockChecksum(), 0);
}

// Whatever the block, storing its checksum in the field makes the combined check 0, and a change
// of any single bit does not.
TEST(CryptMemFile, StoredChecksumCancelsOut) {
    for (std::size_t length = 0; length < 12; ++length) {
        CCryptMemFile file;
        for (std::size_t i = 0; i < length; ++i) {
            file.block.push_back(static_cast<std::uint8_t>(0x5A + 31 * i));
        }
        // The checksum also takes in the field itself, so it is computed before the field is
        // filled; the next call then sees both and gives 0.
        file.checksum = file.BlockChecksum();
        EXPECT_EQ(file.BlockChecksum(), 0) << length;
        for (std::size_t bit = 0; bit < 8 * length; ++bit) {
            // Bit 13, for example, is mask 0x20 in byte 1. The same XOR after the check restores
            // the block for the next bit.
            file.block[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            EXPECT_NE(file.BlockChecksum(), 0) << length << " bit " << bit;
            file.block[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        }
    }
}

TEST(CryptMemFile, FileFormAndBack) {
    CCryptMemFile file = BlockOf("abc");
    file.Scramble();
    std::vector<std::uint8_t> bytes;
    ArchiveWriter w(bytes);
    file.Store(w);

    // Flag 2, growth step 2, length 4, block 3, schema 2 and checksum 2 add up to 15 bytes.
    ASSERT_EQ(bytes.size(), 15u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x04, 0x03, 0x00, 0x00, 0x00}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.begin() + 11), file.block);
    EXPECT_EQ(bytes[11], 0x01);  // schema 1
    EXPECT_EQ(bytes[12], 0x00);
    EXPECT_EQ(bytes[13] | (bytes[14] << 8), file.checksum);

    CCryptMemFile loaded;
    const auto result = ReadArchive(bytes, [&](ArchiveReader& r) { loaded.Load(r); });
    ASSERT_TRUE(result) << result.message;
    EXPECT_TRUE(loaded.scrambled);
    EXPECT_EQ(loaded.growthStep, 1024);
    EXPECT_EQ(loaded.block, file.block);
    // The check gives 0 while the block is still scrambled, so the checksum covers the stored
    // bytes and has to be tested before descrambling.
    EXPECT_EQ(loaded.BlockChecksum(), 0);
    loaded.Descramble();
    EXPECT_EQ(loaded.block, BlockOf("abc").block);
}

TEST(CryptMemFile, ABlockLengthBeyondTheDataEndsEarly) {
    // The length field reads 0xFFFFFFFF while just five bytes follow it. Load must fail without
    // leaving a partly filled block.
    const std::vector<std::uint8_t> bytes{0x01, 0x00, 0x00, 0x04, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0x61, 0x01, 0x00, 0x00, 0x00};
    CCryptMemFile loaded;
    const auto result = ReadArchive(bytes, [&](ArchiveReader& r) { loaded.Load(r); });
    ASSERT_FALSE(result);
    EXPECT_EQ(result.kind, ArchiveErrorKind::kDataEndsEarly);
    EXPECT_TRUE(loaded.block.empty());
}

}  // namespace
}  // namespace vadoreru
