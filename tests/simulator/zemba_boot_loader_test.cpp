// The Zemba boot loader at the byte level, driven by the application's boot-loader commands
// (the zemba::kBoot… codes) as the download sends them, with the image prepared as the download
// does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/zemba/zemba_receiver.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

constexpr std::size_t kImageSize = 491520;

// The download's view of an image: checksum word in bytes 0 and 1 and the length to transfer.
struct Image {
    std::vector<std::uint8_t> bytes;
    std::size_t transferLength = 0;
};

Image MakeImage(std::size_t dataEnd, bool rightChecksum = true) {
    Image image;
    image.bytes.assign(kImageSize, 0xFF);
    for (std::size_t i = 4; i < dataEnd; ++i)
        image.bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
    unsigned sum = 0;
    std::size_t lastUsed = 0;
    for (std::size_t i = 0; i < kImageSize; i += 2) {
        const unsigned word = image.bytes[i] | (image.bytes[i + 1] << 8);
        if (i >= 4) sum = (sum + word) & 0xFFFF;
        if (word != 0xFFFF) lastUsed = i;
    }
    const unsigned check = (0xABCD - sum + (rightChecksum ? 0 : 1)) & 0xFFFF;
    image.bytes[0] = static_cast<std::uint8_t>(check & 0xFF);
    image.bytes[1] = static_cast<std::uint8_t>(check >> 8);
    image.transferLength = (lastUsed + 256) & ~std::size_t{0xFF};
    return image;
}

std::uint8_t BlockCheckByte(const std::uint8_t* data, std::size_t n) {
    std::uint8_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        v ^= data[i];
        v = static_cast<std::uint8_t>((v << 1) | (v >> 7));
    }
    return v;
}

// A binary payload in the command model's form: 0xFF, count - 1, the bytes.
std::string Binary(const std::uint8_t* data, std::size_t n) {
    std::string text = {'\xFF', static_cast<char>(n - 1)};
    text.append(reinterpret_cast<const char*>(data), n);
    return text;
}

class BootLoaderTest : public ::testing::Test {
  protected:
    explicit BootLoaderTest(std::vector<std::string> faults = {})
        : bench(Family::kZemba, "standard", {"baud=9600"}, std::move(faults)) {
        bench.SetHostBaud(9600);
    }

    const sim::ZembaBootLoader& loader() {
        return static_cast<sim::ZembaReceiver&>(bench.innerReceiver()).bootLoader();
    }

    // 272 answered "####" once the host has switched to 38400 baud, then "$" answered 0x06.
    void Hello() {
        const Asked hello = bench.Ask(family::kZemba, zemba::kBootChangeSpeed);
        ASSERT_EQ(hello.result, ReplyComplete);
        EXPECT_EQ(hello.reply, "####");
        bench.SetHostBaud(38400);
        const Asked sync = bench.Ask(family::kZemba, zemba::kBootHandshake);
        ASSERT_EQ(sync.result, ReplyComplete);
        EXPECT_EQ(sync.reply, "\x06");
    }

    // One block: the reset message with the length before the first, then the block and its
    // check byte; the check byte's answer.
    std::string Block(const Image& image, std::size_t offset, bool first,
                      bool damageCheck = false) {
        if (first) {
            const std::uint8_t length[4] = {static_cast<std::uint8_t>(image.transferLength >> 24),
                                            static_cast<std::uint8_t>(image.transferLength >> 16),
                                            static_cast<std::uint8_t>(image.transferLength >> 8),
                                            static_cast<std::uint8_t>(image.transferLength)};
            EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootReset, Binary(length, 4)).result,
                      ReplyComplete);
        }
        const std::uint8_t* block = image.bytes.data() + offset;
        EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootBlock, Binary(block, 256)).result,
                  ReplyComplete);
        const std::uint8_t check =
            static_cast<std::uint8_t>(BlockCheckByte(block, 256) ^ (damageCheck ? 1 : 0));
        const Asked answer = bench.Ask(family::kZemba, zemba::kBootBlockCheck, Binary(&check, 1));
        EXPECT_EQ(answer.result, ReplyComplete);
        return answer.reply;
    }

    SimBench bench;
};

TEST_F(BootLoaderTest, DownloadRunsToItsEnd) {
    // Preparation: the periodic output is switched off, then the loader is woken.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,STS,B,OFF").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,GGA,B,OFF").reply, "ACK");
    bench.SetRaw(true);
    Hello();
    const Asked reset = bench.Ask(family::kZemba, zemba::kBootResetRequest);
    EXPECT_EQ(reset.result, ReplyComplete);
    EXPECT_EQ(reset.holdMs, 1000);
    bench.RunFor(1000);
    // The transfer starts with the handshake again.
    Hello();
    const Image image = MakeImage(0x1200);
    ASSERT_EQ(image.transferLength, 0x1200u);
    int blocks = 0;
    for (std::size_t offset = 0; offset < image.transferLength; offset += 256) {
        EXPECT_EQ(Block(image, offset, offset == 0), "") << offset;
        ++blocks;
    }
    EXPECT_EQ(blocks, 18);
    const Asked end = bench.Ask(family::kZemba, zemba::kBootStart);
    EXPECT_EQ(end.result, ReplyComplete);
    EXPECT_EQ(end.reply, "U");
    EXPECT_EQ(loader().imagesProgrammed(), 1);
    EXPECT_FALSE(loader().Active());
    // The receiver restarts at its own speed and is itself again.
    bench.SetRaw(false);
    bench.SetHostBaud(9600);
    bench.ClearBuffer();
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kIdentity).result, ReplyComplete);
}

TEST_F(BootLoaderTest, TheLoaderListensOnlyAt38400Baud) {
    bench.SetRaw(true);
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootChangeSpeed).reply, "####");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootHandshake).result,
              ReplyIncomplete);  // sent at 9600: not heard
    bench.SetHostBaud(38400);
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootHandshake).reply, "\x06");
}

TEST_F(BootLoaderTest, ForcedModeStartsWithTheSyncAlone) {
    // From the Tools menu: 272 in the preparation, then straight to "$" and the blocks.
    bench.SetRaw(true);
    Hello();
    const Image image = MakeImage(0x300);
    ASSERT_EQ(image.transferLength, 0x300u);
    for (std::size_t offset = 0; offset < image.transferLength; offset += 256) {
        EXPECT_EQ(Block(image, offset, offset == 0), "");
    }
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootStart).reply, "U");
}

TEST_F(BootLoaderTest, ABlockWithAWrongCheckByteComesAgain) {
    bench.SetRaw(true);
    Hello();
    const Image image = MakeImage(0x200);
    EXPECT_EQ(Block(image, 0, true), "");
    EXPECT_EQ(Block(image, 256, false, true), "\x03");
    EXPECT_EQ(Block(image, 256, false), "");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kBootStart).reply, "U");
    EXPECT_EQ(loader().imagesProgrammed(), 1);
}

TEST_F(BootLoaderTest, AWrongImageChecksumKeepsTheOldSoftware) {
    bench.SetRaw(true);
    Hello();
    const Image image = MakeImage(0x100, false);
    EXPECT_EQ(Block(image, 0, true), "");
    const Asked end = bench.Ask(family::kZemba, zemba::kBootStart);
    EXPECT_EQ(end.result, ReplyComplete);
    EXPECT_EQ(end.reply, "U");  // the download counts "Reset" as the end too
    EXPECT_EQ(loader().imagesProgrammed(), 0);
}

TEST_F(BootLoaderTest, AnImpossibleLengthIsAborted) {
    bench.SetRaw(true);
    Hello();
    const std::uint8_t tooLong[4] = {0x00, 0x08, 0x00, 0x00};
    CVrnCmd length(family::kZemba, zemba::kBootReset, true, Binary(tooLong, 4));
    EXPECT_EQ(bench.Exchange(BuildSentence(length).View()), "Abort");
}

}  // namespace
}  // namespace vadoreru::testing
