// Simulated Ostrel MkIV and MkV receivers through the application's Ostrel dialect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/wire_text.h"
#include "simulator/core/nmea.h"
#include "simulator/ostrel/ostrel_receiver.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

// SplitFields yields views into the text. They are copied into strings because callers pass the
// reply of a temporary, which is gone once the calling statement ends.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out;
    for (std::string_view f : sim::SplitFields(text))
        out.emplace_back(f);
    return out;
}

TEST(OstrelIdentification, TheVersionReplyTellsMkIVFromMkV) {
    struct Case {
        Family family;
        const char* preset;
        int identifiedAs;
        const char* reply;
    };
    // Only the last field names the family in all four replies: the old MkIV has "2b" where the
    // standard one has "MK4 1V3_2V1".
    const Case cases[] = {
        {Family::kOstrelMkIV, "standard", family::kOstrelMkIV, "1234,MK4 1V3_2V1,1.03,MK4"},
        {Family::kOstrelMkV, "standard", family::kOstrelMkV, "2345,MKV 1V5_2V1,1.05,MKV"},
        {Family::kOstrelMkIV, "old", family::kOstrelMkIV, "1234,2b,1.01,MK4"},
        {Family::kOstrelMkV, "old", family::kOstrelMkV, "2345,MKV,1.01,MKV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(sim::FamilyName(c.family)) + " " + c.preset);
        SimBench bench(c.family, c.preset);
        // The probe sends the query twice, as MkIV and as MkV; both are answered.
        for (int probe : {family::kOstrelMkIV, family::kOstrelMkV}) {
            const Asked asked = bench.Ask(probe, ostrel::kIdentity);
            EXPECT_EQ(asked.result, ReplyComplete);
            // The expected family depends on the receiver and not on the probe, so a MkV asked as
            // a MkIV must still be reported as a MkV.
            EXPECT_EQ(asked.familyMask, c.identifiedAs);
            EXPECT_EQ(asked.reply, c.reply);
        }
    }
}

TEST(OstrelStatus, PassOneReadsTheChannelAndEveryChannelEntry) {
    for (Family f : {Family::kOstrelMkIV, Family::kOstrelMkV}) {
        SimBench bench(f);
        const int mask = f == Family::kOstrelMkV ? family::kOstrelMkV : family::kOstrelMkIV;
        // The channel selection query has its own code for each family, whereas the channel
        // entries below are asked with the MkIV mask for both.
        const Asked channel =
            bench.Ask(mask, mask == family::kOstrelMkV ? ostrel::kChannelSelectionMkV
                                                       : ostrel::kChannelSelectionMkIV);
        EXPECT_EQ(channel.reply, "M,01");
        int listed = 0;
        for (int n = 1; n <= 32; ++n) {
            const Asked entry =
                bench.Ask(family::kOstrelMkIV, ostrel::kChannelEntry, FormatC("%02d", n));
            // Channels the receiver does not have are refused, which completes with no reply.
            ASSERT_EQ(entry.result, ReplyComplete) << n;
            if (!entry.reply.empty()) ++listed;
        }
        // Six of the 32 numbers give an entry, so the other 26 must have come back with an empty
        // reply.
        EXPECT_EQ(listed, 6);
        EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kChannelEntry, "01").reply,
                  "01,AORE    ,P,1545065000,1");
    }
}

TEST(OstrelStatus, PassThreeRepliesHaveTheirFields) {
    SimBench bench(Family::kOstrelMkIV);
    const std::vector<std::string> dds =
        Fields(bench.Ask(family::kOstrelMkIV, ostrel::kSignalStatus).reply);
    // The size is asserted first because the lines below index up to the ninth field.
    ASSERT_EQ(dds.size(), 9u);
    EXPECT_EQ(dds[0], "11100");
    EXPECT_EQ(dds[1], "6");
    EXPECT_EQ(dds[2], "2BE2");
    EXPECT_EQ(dds[3], "1");
    // The tuning offset from the channel's frequency, as in the diagnostic report.
    EXPECT_EQ(dds[4], "-120");
    EXPECT_EQ(dds[8], "0001101");
    // Firmware 1.03 lists stations with four digits, each followed by its flag.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kSiteList).reply, "001210045101011");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kStationsMkIV).reply, "M,001210045001011");
    EXPECT_EQ(Fields(bench.Ask(family::kOstrelMkIV, ostrel::kDiagnostics).reply).size(), 13u);
    const Asked gga = bench.Ask(family::kOstrelMkIV, ostrel::kPosition);
    ASSERT_EQ(gga.result, ReplyComplete);
    EXPECT_TRUE(gga.reply.starts_with("$GPGGA,000000.00,5128.6740,N,00000.0900,W,2,09,"))
        << gga.reply;
    // Firmware 1.05 (MkV) uses three digits; its station query has the variant with a port.
    SimBench mkv(Family::kOstrelMkV);
    // Here the groups are four long: 012, 045 and 101, each followed by its flag.
    EXPECT_EQ(mkv.Ask(family::kOstrelMkV, ostrel::kSiteList).reply, "012104511011");
    EXPECT_EQ(mkv.Ask(family::kOstrelMkV, ostrel::kStationsMkV).reply, "M,012104501011");
    EXPECT_EQ(mkv.Ask(family::kOstrelMkV, ostrel::kChannelSelectionMkV).reply, "M,01");
}

// Each set is read back on the same bench, so an ACK alone does not pass for a stored value. The
// station checks build on each other and must keep their order.
TEST(OstrelSettings, SetsAreAcknowledgedAndPersist) {
    SimBench bench(Family::kOstrelMkIV);
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kSetChannelSelection, "M,03").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kChannelSelectionMkIV).reply, "M,03");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kSetChannelEntry, "16,USER    ,P,1542500000,2")
                  .reply,
              "ACK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kChannelEntry, "16").reply,
              "16,USER    ,P,1542500000,2");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kSetPortSettings, "1,T,4,6,5").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kPortSettings, "1,T").reply, "1,T,4,6,5");
    // The other port and direction is read as well, to show that the set for 1,T did not end up
    // there.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kPortSettings, "0,R").reply, "0,R,2,5,4");
    // "M" names the whole selection; "m" changes the stations it names.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kSetStationsMkIV, "M,00121").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kStationsMkIV).reply, "M,001210045001010");
    // With the small letter only 0101 gets its flag back, and 0012 keeps the one it had.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kSetStationsMkIV, "m,01011").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kStationsMkIV).reply, "M,001210045001011");
    // "A" without stations changes the letter alone; the flags stay as they were.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kSetStationsMkIV, "A").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kStationsMkIV).reply, "A,001210045001011");
    SimBench mkv(Family::kOstrelMkV);
    EXPECT_EQ(mkv.Ask(family::kOstrelMkV, ostrel::kSetStationsMkV, "M,0,0450").reply, "ACK");
    EXPECT_EQ(mkv.Ask(family::kOstrelMkV, ostrel::kSetStationsMkV, "a,0").reply, "ACK");
}

TEST(OstrelSettings, RefusalsAreNaks) {
    SimBench bench(Family::kOstrelMkIV);
    // Channel 16 is accepted as an entry in the test above, and 17 is one past it. A refused set
    // fails with the reply "NAK", unlike a refused channel entry query, which completes with an
    // empty reply.
    const Asked badChannel = bench.Ask(family::kOstrelMkIV, ostrel::kSetChannelSelection, "M,17");
    EXPECT_EQ(badChannel.result, ReplyFailed);
    EXPECT_EQ(badChannel.reply, "NAK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kPortSettings, "2,T").result, ReplyFailed);
    // 0999 is none of the three stations this receiver lists.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kSetStationsMkIV, "M,09991").result,
              ReplyFailed);
    // A damaged sentence from the host is refused; other talkers' sentences are ignored.
    EXPECT_EQ(bench.Exchange("$PRPS,QRY,DDV*00\r\n"), sim::FrameSentence("$PRPS,NAK", "\r\n"));
    // The checksum is correct here, so the silence is due to the talker and not to damage. In the
    // same way the NAK below is due to the unknown query XYZ.
    EXPECT_EQ(bench.Exchange(sim::FrameSentence("$GPGGA,1,2,3", "\r\n")), "");
    EXPECT_EQ(bench.Exchange(sim::FrameSentence("$PRPS,QRY,XYZ", "\r\n")),
              sim::FrameSentence("$PRPS,NAK", "\r\n"));
    // A typed sentence (the terminal's raw code) gets the family's framing and an answer.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kAnyLine, "$PRPS,QRY,DDD").reply,
              "$PRPS,DDD,M,01");
}

// The steps have a fixed order: mode 1, the transfer query, mode 2, the data blocks, the check and
// finally mode 0, after which the image counts as installed.
TEST(OstrelDownload, RunsToItsEnd) {
    SimBench bench(Family::kOstrelMkV);
    const int mkv = family::kOstrelMkV;
    EXPECT_EQ(bench.Ask(mkv, ostrel::kDownloadMode, "1").reply, "ACK");
    EXPECT_EQ(bench.Ask(mkv, ostrel::kDownloadTransfer).reply, "1,1");
    EXPECT_EQ(bench.Ask(mkv, ostrel::kDownloadMode, "2").reply, "ACK");
    // 300 bytes make two full blocks of 128 and a last one of 44, so a short block is covered too.
    // The values are the low byte of i * 7.
    std::vector<std::uint8_t> image(300);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7);
    unsigned sum = 0;
    for (std::size_t at = 0; at < image.size(); at += 128) {
        // A block starts with its offset as five hex digits: 00000, 00080 and 00100 for the three
        // blocks.
        std::string payload = FormatC("%05zX,", at);
        for (std::size_t i = at; i < std::min(at + 128, image.size()); ++i) {
            payload += FormatC("%02X", image[i]);
            sum += image[i];
        }
        ASSERT_EQ(bench.Ask(mkv, ostrel::kDownloadData, payload).reply, "ACK") << at;
    }
    // The receiver answers with the byte count, 300 or 12C in hex, and the low 16 bits of the byte
    // sum. For this image the sum is 37470, so the reply is "0012C,925E".
    EXPECT_EQ(bench.Ask(mkv, ostrel::kDownloadCheck).reply, FormatC("0012C,%04X", sum & 0xFFFF));
    EXPECT_EQ(bench.Ask(mkv, ostrel::kDownloadMode, "0").reply, "ACK");
    // The cast is valid only because the bench was made with an Ostrel family.
    EXPECT_EQ(static_cast<sim::OstrelReceiver&>(bench.innerReceiver()).state().imagesInstalled, 1);
}

TEST(OstrelDownload, BlocksOutOfOrderAndStrangeDevicesShowUp) {
    SimBench bench(Family::kOstrelMkIV, "standard", {"memory-device=2,1"});
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadMode, "1").reply, "ACK");
    // The transfer query reports the memory-device setting, where the standard receiver above
    // answers "1,1".
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadTransfer).reply, "2,1");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadMode, "2").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadData, "00000,0102").reply, "ACK");
    // The first block held two bytes, so the next must start at 00002; 00004 would leave a gap.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadData, "00004,0304").result,
              ReplyFailed);
    // The offset is now the right one, which leaves the G, not a hex digit, as the reason for the
    // refusal.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadData, "00002,03G4").result,
              ReplyFailed);
    // An abort: the receiver is told to leave download mode and installs nothing.
    EXPECT_EQ(bench.Ask(family::kOstrelMkIV, ostrel::kDownloadMode, "0").reply, "ACK");
    EXPECT_EQ(static_cast<sim::OstrelReceiver&>(bench.innerReceiver()).state().imagesInstalled, 0);
}

}  // namespace
}  // namespace vadoreru::testing
