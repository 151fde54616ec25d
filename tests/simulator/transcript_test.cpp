// The transcript: one line per sentence, readable escapes, times relative to the session, and the
// access code never written.

#include <gtest/gtest.h>

#include <string>

#include "simulator/core/bytes.h"
#include "simulator/link/transcript.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

std::string Repeat(std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

class TranscriptTest : public ::testing::Test {
  protected:
    void In(std::int64_t ms, std::string_view bytes) {
        transcript.FromHost(ms, sim::AsByteSpan(bytes));
    }
    void Out(std::int64_t ms, std::string_view bytes) {
        transcript.ToHost(ms, sim::AsByteSpan(bytes));
    }

    // Declared before the transcript, whose callback appends to it. The transcript's 1000 is the
    // session start in ms, so an input at 1500 prints as 0.500.
    std::string text;
    sim::Transcript transcript{[this](std::string_view line) { text += line; }, 1000};
};

// A carriage return ends a line, so the answer at 1500 becomes two entries with the same time,
// while the "\r\n" at 62750 stays together in one.
TEST_F(TranscriptTest, OneLinePerSentenceWithTimeAndDirection) {
    transcript.Comment("session");
    In(1500, "SN\r");
    Out(1500, "Serial Number=40123\rOK\r");
    Out(62750, "$PSLIS,ACK*30\r\n");
    transcript.Event(63000, "hang-up");
    EXPECT_EQ(text,
              "# session\n"
              "      0.500 > SN\\r\n"
              "      0.500 < Serial Number=40123\\r\n"
              "      0.500 < OK\\r\n"
              "     61.750 < $PSLIS,ACK*30\\r\\n\n"
              "     62.000 ! hang-up\n");
}

// An unfinished "$PSL" is written out once the other direction speaks, which keeps the order of
// arrival; its rest, "IQ\r", then gets an entry of its own at 0.002.
TEST_F(TranscriptTest, PartialLinesKeepTheirOrderAndBinaryIsEscaped) {
    In(1000, "$PSL");
    Out(1001, std::string("\x06\\", 2));
    In(1002, "IQ\r");
    EXPECT_EQ(text,
              "      0.000 > $PSL\n"
              "      0.001 < \\x06\\\\\n"
              "      0.002 > IQ\\r\n");
    text.clear();
    // A boot-loader block: binary lines of 64 bytes.
    In(1000, std::string(100, '\0'));
    // The 100 bytes contain no line end: 64 fill one line, and Flush writes the other 36.
    transcript.Flush();
    EXPECT_EQ(text, "      0.000 > " + Repeat("\\x00", 64) + "\n      0.000 > " +
                        Repeat("\\x00", 36) + "\n");
}

// Masking must hold in both directions, with a space before the "=", and for a code split over
// several calls, even with a Flush between "47" and "11". The unrelated "XPW=1" has to stay
// readable.
TEST_F(TranscriptTest, TheAccessCodeIsMaskedHoweverItArrives) {
    In(1000, "PW=4711\r");
    Out(1000, "PW=4711\rAccess code accepted\rOK\r");  // the receiver's echo
    In(1000, "pw =-2\r");
    // Typed a character at a time, with the receiver talking in between.
    In(1000, "P");
    In(1000, "W=");
    Out(1000, "$GPGGA\r");
    In(1000, "47");
    transcript.Flush();
    In(1000, "11\r");
    In(1000, "XPW=1\r");
    EXPECT_EQ(text.find("4711"), std::string::npos) << text;
    EXPECT_EQ(text.find("-2"), std::string::npos) << text;
    EXPECT_NE(text.find("> PW=****\\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("< PW=****\\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("> pw =****\\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("> XPW=1\\r\n"), std::string::npos) << text;
}

// The same rule for a whole session through the application's dialect: the code is masked, while
// the mask angle set afterwards can still be read.
TEST(TranscriptSession, AMaintenanceGroupLeavesNoAccessCodeBehind) {
    SimBench bench(sim::Family::kVorrin);
    bench.Ask(family::kVorrin, vorrin::kPassword, StandardAccessCodePayload());
    bench.Ask(family::kVorrin, vorrin::kMaintenanceMode, "=ON");
    bench.Ask(family::kVorrin, vorrin::kMaskAngle, "=12");
    EXPECT_EQ(bench.transcript().find("PW" + StandardAccessCodePayload()), std::string::npos);
    EXPECT_NE(bench.transcript().find("      0.000 > PW=****\\r\n"), std::string::npos)
        << bench.transcript();
    EXPECT_NE(bench.transcript().find("      0.000 < MTANGLE=12\\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vadoreru::testing
