// A simulated Zemba receiver through the application's Zemba dialect, with the listener commands
// of the status view catching what the receiver sends by itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/core/nmea.h"
#include "simulator/zemba/zemba_receiver.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

constexpr int kZemba = family::kZemba;

std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out;
    for (std::string_view f : sim::SplitFields(text))
        out.emplace_back(f);
    return out;
}

class ZembaTest : public ::testing::Test {
  protected:
    ZembaTest() { bench.SetListeners({252, 268, 270}); }
    // The replies a listener caught during one command.
    static std::vector<std::string> Caught(const Asked& asked, int code) {
        std::vector<std::string> out;
        for (const auto& [c, reply] : asked.caught) {
            if (c == code) out.push_back(reply);
        }
        return out;
    }

    SimBench bench{Family::kZemba};
};

TEST_F(ZembaTest, IdentityQueryIsAnsweredBehindItsEcho) {
    // Echo and answer arrive in one burst; the echo is consumed and the answer still found.
    const Asked asked = bench.Ask(kZemba, 250);
    EXPECT_EQ(asked.result, ReplyComplete);
    EXPECT_EQ(asked.reply, "ZEMBA,LBR2,2.01.05,03.01.02,1234");
    EXPECT_EQ(Fields(asked.reply)[2], "2.01.05");
    EXPECT_EQ(Fields(asked.reply)[4], "1234");
    SimBench quiet(Family::kZemba, "no-echo");
    EXPECT_EQ(quiet.Exchange(sim::FrameSentence("$PSLIQ,RID", "\r")),
              sim::FrameSentence("$PSLIS,RID,ZEMBA,LBR2,2.01.05,03.01.02,1234", "\r\n"));
    EXPECT_EQ(quiet.Ask(kZemba, 250).result, ReplyComplete);
}

TEST_F(ZembaTest, StatusSentenceIsLaidOutAsTheListenerReadsIt) {
    bench.clock().AdvanceTo(3723000);
    const Asked asked = bench.Ask(kZemba, 258, "LBR,STS,B,ONCE");
    EXPECT_EQ(asked.reply, "ACK");
    const std::vector<std::string> status = Caught(asked, 252);
    ASSERT_EQ(status.size(), 1u);
    const std::vector<std::string> f = Fields(status[0]);
    ASSERT_EQ(f.size(), 23u) << status[0];
    EXPECT_EQ(f[0], "010126");     // day, month, year
    EXPECT_EQ(f[1], "01:02:03");   // hours, minutes, seconds
    EXPECT_EQ(f[3], "03.01.02");   // firmware
    EXPECT_EQ(f[7], "0000");       // time, position, almanac and sites all arrive
    EXPECT_EQ(f[9], "1545.0650");  // MHz
    EXPECT_EQ(f[10], "2438");
    EXPECT_EQ(f[11], "6.0");
    EXPECT_EQ(f[21], "1");  // data decoded
    EXPECT_EQ(f[22], "5");  // tracking
}

TEST_F(ZembaTest, PeriodicOutputComesEveryPeriodUntilSwitchedOff) {
    EXPECT_EQ(bench.Ask(kZemba, 258, "LBR,STS,B,2").reply, "ACK");
    const std::string tenSeconds = bench.RunFor(10000);
    std::size_t count = 0;
    for (std::size_t at = tenSeconds.find("$PSLIS,LBR,STS,"); at != std::string::npos;
         at = tenSeconds.find("$PSLIS,LBR,STS,", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(bench.Ask(kZemba, 258, "LBR,STS,B,OFF").reply, "ACK");
    EXPECT_EQ(bench.RunFor(10000), "");
    // The data port's output does not come down this line.
    EXPECT_EQ(bench.Ask(kZemba, 258, "LBR,GGA,A,1").reply, "ACK");
    EXPECT_EQ(bench.RunFor(3000), "");
    EXPECT_EQ(bench.Ask(kZemba, 258, "LBR,XYZ,B,1").result, ReplyFailed);
}

TEST_F(ZembaTest, PassOneQueriesAnswer) {
    EXPECT_EQ(bench.Ask(kZemba, 263).reply, "1545.0650,2438,0A1B,55AA");
    EXPECT_EQ(bench.Ask(kZemba, 254).reply, "M,14,3,01211,04510,10111");
    EXPECT_EQ(bench.Ask(kZemba, 256).reply, "M,14,2,10511,10710");
    EXPECT_EQ(bench.Ask(kZemba, 253, "01").reply, "01,AORE    ,P,1545065000,1");
    EXPECT_EQ(bench.Ask(kZemba, 253, "17").reply, "17,,,0000000000,1");
    EXPECT_EQ(bench.Ask(kZemba, 253, "33").result, ReplyFailed);
    const Asked gga = bench.Ask(kZemba, 258, "LBR,GGA,B,ONCE");
    EXPECT_EQ(gga.reply, "ACK");
    const std::vector<std::string> positions = Caught(gga, 268);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_TRUE(positions[0].starts_with("$GPGGA,000000.00,5128.6740,N,00000.0900,W,"))
        << positions[0];
    EXPECT_EQ(bench.Ask(kZemba, 259).reply, "B,VBS");
}

TEST_F(ZembaTest, OldSoftwareHasNoSiteTablesOrChannelList) {
    SimBench old(Family::kZemba, "old");
    EXPECT_EQ(Fields(old.Ask(kZemba, 250).reply)[2], "1.20.03");
    EXPECT_EQ(old.Ask(kZemba, 254).result, ReplyFailed);
    EXPECT_EQ(old.Ask(kZemba, 253, "01").result, ReplyFailed);
    EXPECT_EQ(old.Ask(kZemba, 258, "LBR,STS,B,1").reply, "ACK");
}

TEST_F(ZembaTest, SilentSetsAreCarriedOut) {
    // Speed and tuning sets are not answered: the command completes when sent.
    EXPECT_EQ(bench.Ask(kZemba, 261, "B").reply, "B,9600");
    EXPECT_EQ(bench.Ask(kZemba, 262, "B,19200").result, ReplyComplete);
    EXPECT_EQ(bench.Ask(kZemba, 261, "B").reply, "B,19200");
    const Asked tune = bench.Ask(kZemba, 264, "1539.8850,1219.0,0A2C,3C3C");
    EXPECT_EQ(tune.result, ReplyComplete);
    EXPECT_EQ(Caught(tune, 270), std::vector<std::string>{"Tuned to 1539.8850 MHz"});
    EXPECT_EQ(bench.Ask(kZemba, 263).reply, "1539.8850,1219,0A2C,3C3C");
    // An unknown carrier goes into the user channel.
    EXPECT_EQ(bench.Ask(kZemba, 264, "1541.0000,2438").result, ReplyComplete);
    EXPECT_EQ(bench.Ask(kZemba, 263).reply, "1541.0000,2438,0000,0000");
}

TEST_F(ZembaTest, DemodulatorLocksSecondsAfterTuning) {
    ASSERT_EQ(bench.Ask(kZemba, 264, "1545.0650,2438.0,0A1B,55AA").result, ReplyComplete);
    std::vector<std::string> f =
        Fields(Caught(bench.Ask(kZemba, 258, "LBR,STS,B,ONCE"), 252).at(0));
    EXPECT_EQ(f[7], "00F0");
    EXPECT_EQ(f[21], "0");
    EXPECT_EQ(f[22], "0");
    bench.RunFor(5000);
    f = Fields(Caught(bench.Ask(kZemba, 258, "LBR,STS,B,ONCE"), 252).at(0));
    EXPECT_EQ(f[7], "0000");
    EXPECT_EQ(f[21], "1");
    EXPECT_EQ(f[22], "5");
}

TEST_F(ZembaTest, OutputFormatsAndSitesPersist) {
    EXPECT_EQ(bench.Ask(kZemba, 259, ",B").reply, "B,VBS");
    EXPECT_EQ(bench.Ask(kZemba, 260, "B,HP").reply, "ACK");
    EXPECT_EQ(bench.Ask(kZemba, 260, "A,NONE").reply, "ACK");
    EXPECT_EQ(bench.Ask(kZemba, 259, ",B").reply, "B,HP");
    EXPECT_EQ(bench.Ask(kZemba, 259, ",A").reply, "A,NONE");
    // The mode commands name the mode alone; it goes to the command port.
    EXPECT_EQ(bench.Ask(kZemba, 260, "BOTH").reply, "ACK");
    EXPECT_EQ(bench.Ask(kZemba, 259).reply, "B,BOTH");
    EXPECT_EQ(bench.Ask(kZemba, 260, "B,FAST").result, ReplyFailed);
    EXPECT_EQ(bench.Ask(kZemba, 255, "M,0120,0451,1010").reply, "ACK");
    EXPECT_EQ(bench.Ask(kZemba, 254).reply, "M,14,3,01210,04511,10110");
    EXPECT_EQ(bench.Ask(kZemba, 255, "A").reply, "ACK");
    EXPECT_TRUE(bench.Ask(kZemba, 254).reply.starts_with("A,"));
    EXPECT_EQ(bench.Ask(kZemba, 257, "M").reply, "ACK");
    EXPECT_EQ(bench.Ask(kZemba, 255, "M,9990").result, ReplyFailed);
}

TEST_F(ZembaTest, FactoryDefaultsAndRestartTellTheDebugListener) {
    ASSERT_EQ(bench.Ask(kZemba, 260, "B,RAW").reply, "ACK");
    const Asked defaults = bench.Ask(kZemba, 271);
    EXPECT_EQ(defaults.result, ReplyComplete);
    EXPECT_EQ(Caught(defaults, 270),
              (std::vector<std::string>{"Factory defaults restored", "Restart, software 2.01.05"}));
    EXPECT_EQ(bench.Ask(kZemba, 259).reply, "B,VBS");
    EXPECT_EQ(Caught(bench.Ask(kZemba, 267), 270),
              std::vector<std::string>{"Restart, software 2.01.05"});
}

TEST_F(ZembaTest, AGgaSentenceSeedsThePosition) {
    const Asked seed = bench.Ask(kZemba, 269, "5130.500,N,00007.250,W,1");
    EXPECT_EQ(Caught(seed, 270), std::vector<std::string>{"Position seeded"});
    const Asked gga = bench.Ask(kZemba, 258, "LBR,GGA,B,ONCE");
    EXPECT_NE(Caught(gga, 268).at(0).find(",5130.5000,N,00007.2500,W,"), std::string::npos);
}

TEST_F(ZembaTest, DamagedAndUnknownSentencesAreRefused) {
    EXPECT_EQ(bench.Exchange("$PSLIQ,RID*00\r"),
              "$PSLIQ,RID*00\r\n" + sim::FrameSentence("$PSLIS,NAK", "\r\n"));
    EXPECT_EQ(bench.Exchange(sim::FrameSentence("$PSLIQ,XYZ", "\r")),
              sim::FrameSentence("$PSLIS,NAK", "\r\n"));
    EXPECT_EQ(bench.Exchange("garbage\r"), "");
    // A typed command gets its checksum and line end from the toolkit, and an answer.
    CVrnCmd typed(kZemba, 66, true, "$PSLIQ,LBR,FMT");
    EXPECT_EQ(bench.Exchange(BuildSentence(typed).View()),
              sim::FrameSentence("$PSLIS,LBR,FMT,B,VBS", "\r\n"));
}

}  // namespace
}  // namespace vadoreru::testing
