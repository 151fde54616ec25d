/*
 * Checks the step that turns a program file into an image ready for transfer: the size rule, the
 * checksum word, the escape check, the transfer length and the progress calls. The tests start
 * from a buffer of erased 0xFF bytes, change a few of them and compare the returned error, bytes
 * and length. A separate test fixes the check byte of a block with short vectors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/zemba_image.h"

namespace vadoreru::firmware {
namespace {

std::vector<std::uint8_t> Erased(std::size_t size = kZembaImageSize) {
    return std::vector<std::uint8_t>(size, 0xFF);
}

// The low byte comes first: 0x34, 0x12 gives 0x1234. The caller must leave room for the byte at i
// + 1.
std::uint16_t WordAt(const std::vector<std::uint8_t>& b, std::size_t i) {
    return static_cast<std::uint16_t>(b[i] | (b[i + 1] << 8));
}

TEST(ZembaImageTest, TransferLengthEndsAtTheBlockOfTheLastUsedWord) {
    struct Case {
        std::size_t usedWord;  // 0: nothing but erased memory
        std::uint32_t length;
    };
    // The length is the used word's offset rounded down to 256, plus one block: 0x1FC ends in the
    // block up to 0x200, while 0x200 already needs 0x300. A wholly erased image still sends one
    // block.
    const Case cases[] = {{0, 0x100},     {0x10, 0x100},    {0x1FC, 0x200},
                          {0x200, 0x300}, {0x11FE, 0x1200}, {kZembaImageSize - 2, kZembaImageSize}};
    for (const Case& c : cases) {
        auto bytes = Erased();
        if (c.usedWord != 0) bytes[c.usedWord] = 0x12;
        const ZembaImage image = PrepareZembaImage(bytes);
        ASSERT_EQ(image.error, ZembaImageError::kNone);
        EXPECT_EQ(image.transferLength, c.length) << std::hex << c.usedWord;
        EXPECT_EQ(image.transferLength % 256, 0u);
    }
}

TEST(ZembaImageTest, ChecksumWordMakesTheSumFromWordTwoOnCome) {
    auto bytes = Erased();
    bytes[2] = 0x34;  // words 0 and 2 are outside the sum
    bytes[3] = 0x12;
    bytes[4] = 0x01;
    bytes[5] = 0x00;
    const ZembaImage image = PrepareZembaImage(bytes);
    ASSERT_EQ(image.error, ZembaImageError::kNone);
    std::uint16_t sum = 0;
    for (std::size_t i = 4; i < kZembaImageSize; i += 2)
        sum = static_cast<std::uint16_t>(sum + WordAt(image.bytes, i));
    // The sum is kept to 16 bits, so the equality holds modulo 65536, whatever carries are lost on
    // the way.
    EXPECT_EQ(static_cast<std::uint16_t>(WordAt(image.bytes, 0) + sum), 0xABCD);
    EXPECT_EQ(WordAt(image.bytes, 2), 0x1234);
    EXPECT_EQ(bytes[0], 0xFF) << "the file's own bytes stay as they were";
}

TEST(ZembaImageTest, SizeRules) {
    EXPECT_EQ(PrepareZembaImage(Erased(491519)).error, ZembaImageError::kTooSmall);
    auto longer = Erased(500000);
    longer[kZembaImageSize + 10] = 0x1B;  // nothing behind the image is looked at
    longer[kZembaImageSize + 11] = 0x1B;
    longer[kZembaImageSize + 12] = 0x1B;
    const ZembaImage image = PrepareZembaImage(longer);
    EXPECT_EQ(image.error, ZembaImageError::kNone);
    EXPECT_EQ(image.bytes.size(), kZembaImageSize);
    EXPECT_EQ(ZembaImageErrorText(ZembaImageError::kTooSmall),
              "Program file is too small. The file is unuseable.");
}

TEST(ZembaImageTest, ThreeEscapesInARowRejectTheImage) {
    auto two = Erased();
    two[100] = two[101] = 0x1B;
    // The erased byte at 102 breaks the run, so three escapes among four bytes are still accepted.
    two[103] = 0x1B;
    EXPECT_EQ(PrepareZembaImage(two).error, ZembaImageError::kNone);
    // The starts are the first byte, one in between and the last that leaves room for three.
    for (const std::size_t at : {std::size_t{0}, std::size_t{4000}, kZembaImageSize - 3}) {
        auto three = Erased();
        three[at] = three[at + 1] = three[at + 2] = 0x1B;
        EXPECT_EQ(PrepareZembaImage(three).error, ZembaImageError::kThreeEscapes) << at;
    }
    EXPECT_EQ(ZembaImageErrorText(ZembaImageError::kThreeEscapes),
              "Program file violates Daskel download protocol. The file is unuseable.");
}

TEST(ZembaImageTest, ACheckSumOfEscapesNextToAnEscapeIsRefusedToo) {
    // Choose word 4 so that the checksum comes out as 0x1B1B, then put 0x1B at byte 2.
    auto bytes = Erased();
    bytes[2] = 0x1B;
    bytes[3] = 0x00;
    // Adding 0xFFFF takes one away modulo 65536, so the erased words still count and must be
    // allowed for in word 4.
    std::uint16_t rest = 0;
    for (std::size_t i = 6; i < kZembaImageSize; i += 2)
        rest = static_cast<std::uint16_t>(rest + 0xFFFF);
    const auto word4 = static_cast<std::uint16_t>(0xABCD - 0x1B1B - rest);
    bytes[4] = static_cast<std::uint8_t>(word4 & 0xFF);
    bytes[5] = static_cast<std::uint8_t>(word4 >> 8);
    ASSERT_NE(bytes[4], 0x1B);
    EXPECT_EQ(PrepareZembaImage(bytes).error, ZembaImageError::kThreeEscapes);
}

TEST(ZembaImageTest, ProgressGrowsToNinetyNine) {
    std::vector<int> seen;
    PrepareZembaImage(Erased(), [&](int p) { seen.push_back(p); });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.back(), 99);
    // Sorted order permits repeated values, so a step may report the same percentage twice.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// The values fit XORing each byte into a running byte and rotating that left by one: 0x01 gives
// 0x02, then 0x02 ^ 0x01 = 0x03 gives 0x06. For 0x80 the top bit comes round to 0x01.
TEST(BlockCheckByteTest, Vectors) {
    const std::vector<std::uint8_t> one = {0x80};
    const std::vector<std::uint8_t> ones = {0x01, 0x01};
    const std::string abc = "abc";
    EXPECT_EQ(BlockCheckByte(one), 0x01);
    EXPECT_EQ(BlockCheckByte(ones), 0x06);
    EXPECT_EQ(BlockCheckByte(std::vector<std::uint8_t>(abc.begin(), abc.end())), 0x44);
    EXPECT_EQ(BlockCheckByte({}), 0x00);
}

}  // namespace
}  // namespace vadoreru::firmware
