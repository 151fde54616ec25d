// Receivers that talk while they are asked (chatter): what they say, when, and what the
// application's dialects make of answers that come with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nmea_checksum.h"
#include "simulator/core/nmea.h"
#include "simulator/zemba/zemba_boot_loader.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

// A sentence body with its checksum as the application writes one, and CR LF.
std::string Checked(const std::string& body) {
    // The checksum leaves out the leading $, which substr(1) skips. The body must not be empty,
    // because substr would then throw.
    return body + ChecksumText(NmeaChecksum(std::string_view(body).substr(1))) + "\r\n";
}

// The time field shows whole seconds of the receiver's clock: a position sent at 800 ms still
// reads 000000.00. A case that expects one at 1000 ms or later needs another text.
const std::string kPosition =
    "$GPGGA,000000.00,5128.6740,N,00000.0900,W,2,09,0.9,45.2,M,47.0,M,3.0,0101";
// The two pages share seven satellites, four here and three on the next, and are sent as separate
// chatter lines.
const std::string kSatellitesPage1 =
    "$GPGSV,2,1,07,02,61,074,42,05,27,181,38,07,44,301,40,13,09,039,31";
const std::string kSatellitesPage2 = "$GPGSV,2,2,07,18,33,254,36,21,12,120,29,26,58,190,44";

struct TimedLine {
    std::int64_t atMs;
    std::string bytes;
};

// Keeps the order of the events and drops those that carry no data, so a line error or hang-up
// would not count as a line.
std::vector<TimedLine> DataEvents(const SimBench& bench) {
    std::vector<TimedLine> lines;
    for (const sim::LinkEvent& e : bench.events()) {
        if (e.kind == sim::LinkEvent::Kind::kData)
            lines.push_back({e.atMs, std::string(e.bytes.begin(), e.bytes.end())});
    }
    return lines;
}

// The entries of times and lines belong together by index, so both must have the same length.
struct CadenceCase {
    Family family;
    std::vector<std::string> settings;
    std::vector<std::int64_t> times;
    std::vector<std::string> lines;
};

TEST(Chatter, TimedLinesComeOnTheReceiversClockInTurn) {
    // The GPS families go round position, page 1, page 2 and back to the position; the Vorrin
    // alternates between two lines of its own. Without chatter-every the interval here is 200 ms.
    const CadenceCase cases[] = {
        {Family::kOstrelMkIV,
         {"chatter=timed"},
         {200, 400, 600, 800, 1000},
         {Checked(kPosition), Checked(kSatellitesPage1), Checked(kSatellitesPage2),
          Checked(kPosition), Checked(kSatellitesPage1)}},
        {Family::kZemba,
         {"chatter=on", "chatter-every=500"},
         {500, 1000},
         {Checked(kPosition), Checked(kSatellitesPage1)}},
        {Family::kVorrin,
         {"chatter=timed", "channel=2"},
         {200, 400, 600},
         {"Tracking AORW\r", "VBS sites in use 2\r", "Tracking AORW\r"}},
    };
    for (const CadenceCase& c : cases) {
        SCOPED_TRACE(sim::FamilyName(c.family));
        SimBench bench(c.family, "standard", c.settings);
        // Running exactly to the last expected time must still deliver the line due at that
        // moment.
        bench.RunFor(c.times.back());
        const std::vector<TimedLine> lines = DataEvents(bench);
        // ASSERT ends the test on a wrong count, so the loop below can't index past the expected
        // values.
        ASSERT_EQ(lines.size(), c.times.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].atMs, c.times[i]);
            EXPECT_EQ(lines[i].bytes, c.lines[i]);
        }
    }
    // The position sentence carries the receiver's own clock.
    SimBench late(Family::kOstrelMkV, "standard", {"chatter=timed", "clock-offset=3723"});
    EXPECT_EQ(late.RunFor(200),
              Checked("$GPGGA,010203.00,5128.6740,N,00000.0900,W,2,09,0.9,45.2,M,47.0,M,3.0,0101"));
}

TEST(Chatter, ALineComesRightBeforeEachAnswerWhateverTheFaultsDo) {
    SimBench ostrel(Family::kOstrelMkIV, "standard", {"chatter=before-answers"});
    EXPECT_EQ(ostrel.Exchange(sim::FrameSentence("$PRPS,QRY,DDD", "\r\n")),
              Checked(kPosition) + sim::FrameSentence("$PRPS,DDD,M,01", "\r\n"));
    EXPECT_EQ(ostrel.RunFor(1000), "");  // nothing between answers
    // A Zemba says its line before it echoes the identity query.
    SimBench zemba(Family::kZemba, "standard", {"chatter=before-answers"});
    // The command ends in CR alone, but its echo comes back with CR LF.
    EXPECT_EQ(zemba.Exchange(sim::FrameSentence("$PSLIQ,RID", "\r")),
              Checked(kPosition) + sim::FrameSentence("$PSLIQ,RID", "\r\n") +
                  sim::FrameSentence("$PSLIS,RID,ZEMBA,LBR2,2.01.05,03.01.02,1234", "\r\n"));
    // A Vorrin's line comes before its echo; a dropped answer leaves the line alone.
    SimBench vorrin(Family::kVorrin, "standard", {"chatter=before-answers"}, {"drop:SN"});
    EXPECT_EQ(vorrin.Exchange("SN\r"), "Tracking AORE\r");
    // The dropped answer still used up its turn: the first line went out with SN, so DM gets the
    // second.
    EXPECT_EQ(vorrin.Exchange("DM\r"), "VBS sites in use 2\rDM\rDetector Mode=VBS\rOK\r");
}

TEST(Chatter, TheBootLoaderRunsQuietly) {
    SimBench bench(Family::kZemba, "standard", {"chatter=on"});
    bench.SetRaw(true);
    const std::span<const std::uint8_t> hello(sim::ZembaBootLoader::kHello);
    EXPECT_EQ(bench.Exchange(std::string(hello.begin(), hello.end())), "####");
    // Two seconds of silence with chatter switched on show that the boot loader holds back the
    // timed lines as well.
    EXPECT_EQ(bench.RunFor(2000), "");
    EXPECT_EQ(bench.Exchange("$"), "\x06");
}

TEST(Chatter, OstrelAnswersAreFoundBehindTheGpsSentences) {
    for (Family f : {Family::kOstrelMkIV, Family::kOstrelMkV}) {
        SCOPED_TRACE(sim::FamilyName(f));
        SimBench bench(f, "standard", {"chatter=on"});
        bench.RunFor(1000);  // timed sentences wait in the receive buffer
        // Each model is asked through both dialects. The mask must name the model that answered,
        // not the dialect used for asking.
        for (int probe : {family::kOstrelMkIV, family::kOstrelMkV}) {
            const Asked identity = bench.Ask(probe, 200);
            EXPECT_EQ(identity.result, ReplyComplete);
            EXPECT_EQ(identity.familyMask,
                      f == Family::kOstrelMkV ? family::kOstrelMkV : family::kOstrelMkIV);
        }
        const Asked status = bench.Ask(family::kOstrelMkIV, 206);
        EXPECT_EQ(status.result, ReplyComplete);
        EXPECT_EQ(status.reply.substr(0, 8), "11100,6,");
        // Here the wanted answer is itself a $GPGGA sentence, the same kind as the chatter around
        // it, so the dialect can't simply throw such sentences away.
        EXPECT_EQ(bench.Ask(family::kOstrelMkIV, 218).reply.substr(0, 7), "$GPGGA,");
    }
}

TEST(Chatter, ZembaListenersTakeThePositionAndTheAnswerStillCompletes) {
    SimBench bench(Family::kZemba, "standard", {"chatter=before-answers"});
    // Of these three listeners only 268 takes the position sentence. It gets the sentence without
    // checksum and line end, which is why the bare kPosition is compared.
    bench.SetListeners({252, 268, 270});
    const Asked tuned = bench.Ask(family::kZemba, 263);  // behind the position sentence
    EXPECT_EQ(tuned.result, ReplyComplete);
    EXPECT_EQ(tuned.reply, "1545.0650,2438,0A1B,55AA");
    ASSERT_EQ(tuned.caught.size(), 1u);
    EXPECT_EQ(tuned.caught[0], std::make_pair(268, kPosition));
    const Asked format = bench.Ask(family::kZemba, 259);  // behind a satellite page
    EXPECT_EQ(format.result, ReplyComplete);
    EXPECT_EQ(format.reply, "B,VBS");
    // None of the listeners takes a satellite page, and the catch of the earlier Ask is not
    // carried over.
    EXPECT_TRUE(format.caught.empty());
}

TEST(Chatter, VorrinValuesAfterTheirKeywordSurviveALineInFront) {
    SimBench bench(Family::kVorrin, "standard", {"chatter=before-answers"});
    EXPECT_EQ(bench.Ask(family::kVorrin, 300).result, ReplyComplete);
    EXPECT_EQ(bench.Ask(family::kVorrin, 12, "=OFF").reply, "OFF");
    EXPECT_EQ(bench.Ask(family::kVorrin, 58).reply, "40123");
    // The chatter line "VBS sites in use 2" starts with the very value expected here, so finding
    // those letters somewhere in the input is not enough.
    EXPECT_EQ(bench.Ask(family::kVorrin, 9).reply, "VBS");
    EXPECT_EQ(bench.Ask(family::kVorrin, 59).reply, "6");
    // Nothing is left over: the chatter lines and the ends of the answers have been consumed along
    // with the values.
    EXPECT_EQ(bench.buffer(), "");
}

}  // namespace
}  // namespace vadoreru::testing
