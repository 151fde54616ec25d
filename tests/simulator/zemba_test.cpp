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

// Copies the split views into owning strings, so the fields stay valid when the text was a
// temporary, as with the results of Caught(...).at(0) below.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out;
    for (std::string_view f : sim::SplitFields(text))
        out.emplace_back(f);
    return out;
}

// The bench is a member with its own initializer, so it exists before the constructor body hands
// it the listeners. With them in place, a command's own reply lands in Asked.reply, while
// sentences the receiver sends by itself land in Asked.caught, tagged with the listener's code.
class ZembaTest : public ::testing::Test {
  protected:
    ZembaTest() {
        bench.SetListeners(
            {zemba::kStatusListener, zemba::kPositionListener, zemba::kMessageListener});
    }
    // The replies a listener caught during one command.
    static std::vector<std::string> Caught(const Asked& asked, int code) {
        // Keeps the order of arrival and is empty when that listener caught nothing; callers then
        // either assert the size or use at(0), which throws and fails the test instead of reading
        // past the end.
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
    const Asked asked = bench.Ask(family::kZemba, zemba::kIdentity);
    EXPECT_EQ(asked.result, ReplyComplete);
    // The reply is what follows "$PSLIS,RID," with the checksum and line end removed, so field 0
    // is "ZEMBA" and field 2 the software version.
    EXPECT_EQ(asked.reply, "ZEMBA,LBR2,2.01.05,03.01.02,1234");
    EXPECT_EQ(Fields(asked.reply)[2], "2.01.05");
    EXPECT_EQ(Fields(asked.reply)[4], "1234");
    // With the echo off, the raw exchange holds the answer alone and can be compared byte for
    // byte: the query ends in CR, the answer in CR LF.
    SimBench quiet(Family::kZemba, "no-echo");
    EXPECT_EQ(quiet.Exchange(sim::FrameSentence("$PSLIQ,RID", "\r")),
              sim::FrameSentence("$PSLIS,RID,ZEMBA,LBR2,2.01.05,03.01.02,1234", "\r\n"));
    EXPECT_EQ(quiet.Ask(family::kZemba, zemba::kIdentity).result, ReplyComplete);
}

TEST_F(ZembaTest, StatusSentenceIsLaidOutAsTheListenerReadsIt) {
    // 3723000 ms is 3600 + 120 + 3 seconds, which the status sentence must show as 01:02:03.
    bench.clock().AdvanceTo(3723000);
    const Asked asked = bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,STS,B,ONCE");
    EXPECT_EQ(asked.reply, "ACK");
    const std::vector<std::string> status = Caught(asked, zemba::kStatusListener);
    ASSERT_EQ(status.size(), 1u);
    const std::vector<std::string> f = Fields(status[0]);
    // Stops the test here on a short sentence, since the checks below index up to field 22.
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
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,STS,B,2").reply, "ACK");
    const std::string tenSeconds = bench.RunFor(10000);
    std::size_t count = 0;
    // The search resumes one character past the last hit, so a sentence is counted once. A period
    // of 2 seconds over 10 seconds gives five.
    for (std::size_t at = tenSeconds.find("$PSLIS,LBR,STS,"); at != std::string::npos;
         at = tenSeconds.find("$PSLIS,LBR,STS,", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,STS,B,OFF").reply, "ACK");
    EXPECT_EQ(bench.RunFor(10000), "");
    // The data port's output does not come down this line.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,GGA,A,1").reply, "ACK");
    // At one sentence a second, three would show up here if the receiver ignored the port letter.
    EXPECT_EQ(bench.RunFor(3000), "");
    // Port and period are well formed, so the refusal comes from the unknown sentence name.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,XYZ,B,1").result,
              ReplyFailed);
}

TEST_F(ZembaTest, PassOneQueriesAnswer) {
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kTuning).reply, "1545.0650,2438,0A1B,55AA");
    // The third field counts the sites that follow it: three here, two in the next reply.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kRemoteSites).reply, "M,14,3,01211,04510,10111");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kGlonassSites).reply, "M,14,2,10511,10710");
    // The channel list gives the carrier in Hz: 1545065000 is the 1545.0650 MHz of the tuning
    // reply.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kChannelEntry, "01").reply,
              "01,AORE    ,P,1545065000,1");
    // An empty channel is still answered, with blank fields and a zero carrier; number 33 is
    // refused.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kChannelEntry, "17").reply, "17,,,0000000000,1");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kChannelEntry, "33").result, ReplyFailed);
    const Asked gga = bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,GGA,B,ONCE");
    EXPECT_EQ(gga.reply, "ACK");
    const std::vector<std::string> positions = Caught(gga, zemba::kPositionListener);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_TRUE(positions[0].starts_with("$GPGGA,000000.00,5128.6740,N,00000.0900,W,"))
        << positions[0];
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kOutputFormat).reply, "B,VBS");
}

TEST_F(ZembaTest, OldSoftwareHasNoSiteTablesOrChannelList) {
    // A second bench with older software: the site and channel queries fail, yet periodic output
    // is still accepted.
    SimBench old(Family::kZemba, "old");
    EXPECT_EQ(Fields(old.Ask(family::kZemba, zemba::kIdentity).reply)[2], "1.20.03");
    EXPECT_EQ(old.Ask(family::kZemba, zemba::kRemoteSites).result, ReplyFailed);
    EXPECT_EQ(old.Ask(family::kZemba, zemba::kChannelEntry, "01").result, ReplyFailed);
    EXPECT_EQ(old.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,STS,B,1").reply, "ACK");
}

TEST_F(ZembaTest, SilentSetsAreCarriedOut) {
    // Speed and tuning sets are not answered: the command completes when sent.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kPortSpeed, "B").reply, "B,9600");
    // ReplyComplete says only that the command was sent, so the query after it is what proves the
    // new speed was taken.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetPortSpeed, "B,19200").result, ReplyComplete);
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kPortSpeed, "B").reply, "B,19200");
    const Asked tune = bench.Ask(family::kZemba, zemba::kSetTuning, "1539.8850,1219.0,0A2C,3C3C");
    EXPECT_EQ(tune.result, ReplyComplete);
    EXPECT_EQ(Caught(tune, zemba::kMessageListener),
              std::vector<std::string>{"Tuned to 1539.8850 MHz"});
    // The rate was sent as 1219.0 and is reported without its fraction.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kTuning).reply, "1539.8850,1219,0A2C,3C3C");
    // An unknown carrier goes into the user channel.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetTuning, "1541.0000,2438").result, ReplyComplete);
    // The two fields left out read back as 0000; they do not keep 0A2C and 3C3C from the tuning
    // before.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kTuning).reply, "1541.0000,2438,0000,0000");
}

TEST_F(ZembaTest, DemodulatorLocksSecondsAfterTuning) {
    // These are the values the receiver already starts with, so the test also shows that retuning
    // to the same carrier drops the lock.
    ASSERT_EQ(bench.Ask(family::kZemba, zemba::kSetTuning, "1545.0650,2438.0,0A1B,55AA").result,
              ReplyComplete);
    std::vector<std::string> f =
        Fields(Caught(bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,STS,B,ONCE"),
                      zemba::kStatusListener)
                   .at(0));
    EXPECT_EQ(f[7], "00F0");
    EXPECT_EQ(f[21], "0");
    EXPECT_EQ(f[22], "0");
    // Simulated time, so nothing waits; the lock must be back within these 5 seconds.
    bench.RunFor(5000);
    f = Fields(Caught(bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,STS,B,ONCE"),
                      zemba::kStatusListener)
                   .at(0));
    EXPECT_EQ(f[7], "0000");
    EXPECT_EQ(f[21], "1");
    EXPECT_EQ(f[22], "5");
}

TEST_F(ZembaTest, OutputFormatsAndSitesPersist) {
    // The argument carries its own leading comma; with no argument at all the query answers for
    // port B.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kOutputFormat, ",B").reply, "B,VBS");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetOutputFormat, "B,HP").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetOutputFormat, "A,NONE").reply, "ACK");
    // Still HP after the set for port A: the two ports keep separate formats.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kOutputFormat, ",B").reply, "B,HP");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kOutputFormat, ",A").reply, "A,NONE");
    // The mode commands name the mode alone; it goes to the command port.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetOutputFormat, "BOTH").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kOutputFormat).reply, "B,BOTH");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetOutputFormat, "B,FAST").result, ReplyFailed);
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetRemoteSites, "M,0120,0451,1010").reply, "ACK");
    // The new list replaces the old one. Sites are set with four digits and reported with five, so
    // 0120 comes back as 01210.
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kRemoteSites).reply, "M,14,3,01210,04511,10110");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetRemoteSites, "A").reply, "ACK");
    // Only the mode letter is checked, as the sites listed after it are not this test's concern.
    EXPECT_TRUE(bench.Ask(family::kZemba, zemba::kRemoteSites).reply.starts_with("A,"));
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetGlonassSites, "M").reply, "ACK");
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kSetRemoteSites, "M,9990").result, ReplyFailed);
}

TEST_F(ZembaTest, FactoryDefaultsAndRestartTellTheDebugListener) {
    // Moves the format away from VBS first; otherwise the query after the reset could not tell
    // restored from untouched.
    ASSERT_EQ(bench.Ask(family::kZemba, zemba::kSetOutputFormat, "B,RAW").reply, "ACK");
    const Asked defaults = bench.Ask(family::kZemba, zemba::kFactoryDefaults);
    EXPECT_EQ(defaults.result, ReplyComplete);
    // The order matters: the defaults are reported before the restart they cause. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(Caught(defaults, zemba::kMessageListener),
              (std::vector<std::string>{"Factory defaults restored", "Restart, software 2.01.05"}));
    EXPECT_EQ(bench.Ask(family::kZemba, zemba::kOutputFormat).reply, "B,VBS");
    EXPECT_EQ(Caught(bench.Ask(family::kZemba, zemba::kRestart), zemba::kMessageListener),
              std::vector<std::string>{"Restart, software 2.01.05"});
}

TEST_F(ZembaTest, AGgaSentenceSeedsThePosition) {
    const Asked seed = bench.Ask(family::kZemba, zemba::kSendPosition, "5130.500,N,00007.250,W,1");
    EXPECT_EQ(Caught(seed, zemba::kMessageListener), std::vector<std::string>{"Position seeded"});
    const Asked gga = bench.Ask(family::kZemba, zemba::kSetMessageOutput, "LBR,GGA,B,ONCE");
    // The position comes back padded to four decimals, 5130.500 as 5130.5000. The leading comma
    // pins the match to the start of a field.
    EXPECT_NE(Caught(gga, zemba::kPositionListener).at(0).find(",5130.5000,N,00007.2500,W,"),
              std::string::npos);
}

TEST_F(ZembaTest, DamagedAndUnknownSentencesAreRefused) {
    // The first exchange returns the echo ahead of the refusal; the later ones expect the answer
    // alone.
    EXPECT_EQ(bench.Exchange("$PSLIQ,RID*00\r"),
              "$PSLIQ,RID*00\r\n" + sim::FrameSentence("$PSLIS,NAK", "\r\n"));
    EXPECT_EQ(bench.Exchange(sim::FrameSentence("$PSLIQ,XYZ", "\r")),
              sim::FrameSentence("$PSLIS,NAK", "\r\n"));
    // Text that does not form a sentence gets silence, not a NAK.
    EXPECT_EQ(bench.Exchange("garbage\r"), "");
    // A typed command gets its checksum and line end from the toolkit, and an answer.
    CVrnCmd typed(family::kZemba, code::kUserCommand, true, "$PSLIQ,LBR,FMT");
    EXPECT_EQ(bench.Exchange(BuildSentence(typed).View()),
              sim::FrameSentence("$PSLIS,LBR,FMT,B,VBS", "\r\n"));
}

}  // namespace
}  // namespace vadoreru::testing
