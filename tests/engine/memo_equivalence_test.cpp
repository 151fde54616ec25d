/*
 * Feeds recorded or made-up receiver bytes to the reply parser in pieces of several sizes and
 * checks that the list of results stays the same. Each StreamCase names a command and the bytes
 * that come back; the single test body builds a ReplyFeeder for that command, feeds it the stream
 * and compares the results it collected. The three instantiations at the end supply the cases, one
 * suite per receiver family, and share the small helpers that build long streams and test names.
 */
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/codes.h"
#include "engine/line_dialect.h"
#include "tests/engine/reply_feeder.h"
#include "tests/engine/wire_bytes.h"

namespace vadoreru {
namespace {

using namespace std::string_literals;
using testing::ReplyFeeder;
using testing::WithChecksum;

// A stream of received bytes for one command, and the answers it must give however the bytes
// are cut into reads. ReplyFeeder checks every parse with a memo against a fresh parse.
struct StreamCase {
    // Also becomes the test's name through StreamName, so it must be unique within its suite, even
    // after punctuation is replaced.
    const char* what;
    int familyMask;
    int code;
    // Kept apart from the text because a payload may be present yet empty, as in the self-test
    // case.
    bool hasPayload;
    std::string payload;
    // A std::string, not a C string, since some boot loader replies hold zero bytes and one even
    // starts with one.
    std::string stream;
    // Results in the order they must come out. An empty list means that the stream must give no
    // answer at all.
    std::vector<ReplyResult> answers;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StreamCase. Without it a failure would show the parameter as raw bytes instead of its label.
void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.what;
}

// Builds streams that are long enough to reach the parser's limits: "x\r" taken 60 times is 60
// lines in 120 bytes. A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// GoogleTest accepts only letters, digits and underscores here, so "long answer's line limit"
// becomes "long_answer_s_line_limit". The same label may occur in two suites, as "long line" does,
// because the suite prefix keeps the names apart.
std::string StreamName(const ::testing::TestParamInfo<StreamCase>& info) {
    std::string name;
    for (const char ch : std::string(info.param.what)) {
        // The cast matters: isalnum is undefined for a negative char value other than EOF.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

class MemoEquivalence : public ::testing::TestWithParam<StreamCase> {};

// The expected answers belong to the stream, not to the way it is cut, so one list serves all
// piece sizes.
TEST_P(MemoEquivalence, MemoNeverChangesAResult) {
    const StreamCase& c = GetParam();
    // Size 1 puts a cut between any two bytes, including inside a CR LF pair or a terminator word.
    // The odd sizes move the cuts to different places. 4096 delivers most streams whole, but still
    // splits the 5000-byte one into 4096 and 904.
    for (const std::size_t piece : {1u, 2u, 3u, 5u, 8u, 13u, 64u, 4096u}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        // A new feeder for each size, so that no buffered bytes or earlier answers carry over from
        // the previous size.
        ReplyFeeder feeder(c.familyMask, c.code, c.hasPayload, c.payload);
        feeder.FeedInPieces(c.stream, piece);
        std::vector<ReplyResult> results;
        for (const auto& answer : feeder.answers())
            results.push_back(answer.result);
        // Comparing whole vectors checks number and order too: a missing second answer or an extra
        // one fails. EXPECT lets the remaining sizes run after a mismatch.
        EXPECT_EQ(results, c.answers);
    }
}

// Both sentences carry their own line end, so they can be joined in front of a real answer as
// unrelated traffic.
const std::string kGsv = "$GPGSV,3,2,11,13,37,235,49,20,40,333,46,22,65,083,46,24,02,205,00*79\r\n";
const std::string kGga = "$GPGGA,093802,5213.1439,N,02100.6511,E,2,10,0.9,137.2,M,36.2,M,,*43\r\n";

// Several cases work in pairs. "ERR" completes the empty probe but fails an echo query. Sixty
// short lines fail a temperature query, while a configuration report of 81 lines must pass and one
// of 2100 must fail. The restore prompt completes and the warning fails without any CR, so the
// parser may not wait for a line end there.
INSTANTIATE_TEST_SUITE_P(
    Vorrin, MemoEquivalence,
    ::testing::Values(
        StreamCase{"two answers",
                   family::kVorrin,
                   vorrin::kEchoMode,
                   false,
                   "",
                   "EO\rEcho=ON\rOK\rEcho=OFF\rOK\r",
                   {ReplyComplete, ReplyComplete}},
        StreamCase{"probe", family::kVorrin, code::kEmpty, false, "", "\rERR\r", {ReplyComplete}},
        StreamCase{"long text then terminator",
                   family::kVorrin,
                   vorrin::kTemperature,
                   false,
                   "",
                   Repeat("Temperature log 41 degC ", 12) + "\rOK\r",
                   {ReplyComplete}},
        StreamCase{"prompt",
                   family::kVorrin,
                   vorrin::kFactoryDefaults,
                   false,
                   "",
                   "Restore factory defaults? [Y/N] ",
                   {ReplyComplete}},
        StreamCase{"prompt with CR",
                   family::kVorrin,
                   vorrin::kDownloadConfirmation,
                   false,
                   "",
                   "Y\rREADY\r",
                   {ReplyComplete}},
        StreamCase{"warning",
                   family::kVorrin,
                   vorrin::kEchoMode,
                   true,
                   "=X",
                   "Echo WARN bad value",
                   {ReplyFailed}},
        StreamCase{"error after long text",
                   family::kVorrin,
                   vorrin::kEchoMode,
                   false,
                   "",
                   Repeat("abc\r", 40) + "ERR\r",
                   {ReplyFailed}},
        StreamCase{"line limit",
                   family::kVorrin,
                   vorrin::kTemperature,
                   false,
                   "",
                   Repeat("x\r", 60),
                   {ReplyFailed}},
        StreamCase{"byte limit",
                   family::kVorrin,
                   vorrin::kTemperature,
                   false,
                   "",
                   std::string(5000, 'y'),
                   {ReplyFailed}},
        StreamCase{"long report past the ordinary line limit",
                   family::kVorrin,
                   vorrin::kConfiguration,
                   false,
                   "",
                   Repeat("Record 001 good\r", 80) + "OK\r",
                   {ReplyComplete}},
        StreamCase{"long answer's line limit",
                   family::kVorrin,
                   vorrin::kConfiguration,
                   false,
                   "",
                   Repeat("x\r", 2100),
                   {ReplyFailed}},
        StreamCase{"self-test results then prompt",
                   family::kVorrin,
                   vorrin::kSelfTest,
                   true,
                   "",
                   Repeat("Test passed\r", 70) + "Self test completed.\r",
                   {ReplyComplete}},
        StreamCase{"switch query",
                   family::kVorrin,
                   vorrin::kSoftwareSwitch,
                   false,
                   "",
                   "Currently running [1] 02.13.03.01\rOK\r",
                   {ReplyComplete}},
        StreamCase{"user command",
                   family::kVorrin,
                   code::kUserCommand,
                   true,
                   "MTSTATUS",
                   "status\rOK\r",
                   {ReplyComplete}}),
    StreamName);

// Here lines that are not the answer must be passed over: a satellite sentence, directory lines, a
// $PCNET line, a damaged head or 300 stray dollar signs. The checksum decides too: "$PRPS,ACK*64"
// completes, since the XOR of the characters between $ and * is hex 64, while *65 fails. Unlike a
// Vorrin's endless text, a line of over 3000 characters still completes.
INSTANTIATE_TEST_SUITE_P(
    Ostrel, MemoEquivalence,
    ::testing::Values(
        StreamCase{"noise then ack",
                   family::kOstrelMkIV,
                   ostrel::kSetChannelSelection,
                   true,
                   "05,1545.5",
                   kGsv + "$PRPS,ACK*64\r\n",
                   {ReplyComplete}},
        StreamCase{"directory lines then version",
                   family::kOstrelMkIV,
                   ostrel::kIdentity,
                   false,
                   "",
                   "$PRPS,DIR,A:,12*0A\r\n$PRPS,DIR,A:,12*0A\r\n$PRPS,DDV,MKV 3.01,12345*26\r\n",
                   {ReplyComplete}},
        StreamCase{"pcnet line then value",
                   family::kOstrelMkIV,
                   ostrel::kChannelSelectionMkIV,
                   false,
                   "",
                   "$PCNET,STATUS,1*69\r\n$PRPS,DDD,05,1545.5*72\r\n",
                   {ReplyComplete}},
        StreamCase{"long line",
                   family::kOstrelMkIV,
                   ostrel::kChannelSelectionMkIV,
                   false,
                   "",
                   "$PRPS,DDD," + std::string(3000, '7') + "\r\n",
                   {ReplyComplete}},
        StreamCase{"damaged head is used up",
                   family::kOstrelMkIV,
                   ostrel::kIdentity,
                   false,
                   "",
                   "$PRPSX,1\r$PRPS,DDV,1234,MK4 1V3_2V1,1.03*03\r\n",
                   {ReplyComplete}},
        StreamCase{"bad checksum",
                   family::kOstrelMkIV,
                   ostrel::kSetChannelSelection,
                   true,
                   "1",
                   "$PRPS,ACK*65\r\n",
                   {ReplyFailed}},
        StreamCase{
            "position",
            family::kOstrelMkIV,
            ostrel::kPosition,
            false,
            "",
            WithChecksum("$PRPS,GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,M,,") + "\r\n",
            {ReplyComplete}},
        StreamCase{"many dollars",
                   family::kOstrelMkIV,
                   ostrel::kSetChannelSelection,
                   true,
                   "1",
                   std::string(300, '$') + "$PRPS,ACK*64\r",
                   {ReplyComplete}},
        StreamCase{"refusal",
                   family::kOstrelMkIV,
                   ostrel::kSetChannelEntry,
                   true,
                   "01,X",
                   "$PRPS,NAK*69\r\n",
                   {ReplyFailed}}),
    StreamName);

// Sentence replies come first, then raw boot loader bytes that have no line end. The echoed
// "$PSLIQ,RID" query must not count as the identity; the "$PSLIS" line does. A NAK completes the
// output format query, unlike an Ostrel's refusal. "Abort" fails the block check, yet the reset
// request completes on a stream that ends with it. The s suffix keeps zero bytes: without it
// "\x00xyz" would be an empty string instead of four bytes.
INSTANTIATE_TEST_SUITE_P(
    Zemba, MemoEquivalence,
    ::testing::Values(
        StreamCase{"echo then identity",
                   family::kZemba,
                   zemba::kIdentity,
                   false,
                   "",
                   "$PSLIQ,RID*24\r\n" + WithChecksum("$PSLIS,RID,ZX-1,1.20.05,SN123") + "\r\n",
                   {ReplyComplete}},
        StreamCase{"positions then tuning",
                   family::kZemba,
                   zemba::kTuning,
                   false,
                   "",
                   kGga + kGsv + kGga + WithChecksum("$PSLIS,LBR,TNS,1545.525,1200") + "\r\n",
                   {ReplyComplete}},
        StreamCase{"format refused as empty",
                   family::kZemba,
                   zemba::kOutputFormat,
                   false,
                   "",
                   "$PSLIS,NAK*3D\r\n",
                   {ReplyComplete}},
        StreamCase{"long line",
                   family::kZemba,
                   zemba::kTuning,
                   false,
                   "",
                   "$PSLIS,LBR,TNS," + std::string(3000, '1') + "\r",
                   {ReplyComplete}},
        StreamCase{
            "sync", family::kZemba, zemba::kBootChangeSpeed, false, "", "ab####", {ReplyComplete}},
        StreamCase{"sync after a stray hash",
                   family::kZemba,
                   zemba::kBootChangeSpeed,
                   false,
                   "",
                   "x#y####",
                   {}},
        StreamCase{"reset",
                   family::kZemba,
                   zemba::kBootResetRequest,
                   false,
                   "",
                   "\x00\x08junk Reset 0123Abort"s,
                   {ReplyComplete}},
        StreamCase{"handshake",
                   family::kZemba,
                   zemba::kBootHandshake,
                   false,
                   "",
                   "xx\x06",
                   {ReplyComplete}},
        StreamCase{"check byte",
                   family::kZemba,
                   zemba::kBootBlockCheck,
                   true,
                   "\xFF\x00\x5A"s,
                   "\x00xyz"s,
                   {ReplyComplete}},
        StreamCase{"check aborted",
                   family::kZemba,
                   zemba::kBootBlockCheck,
                   true,
                   "\xFF\x00\x5A"s,
                   "xxAbort",
                   {ReplyFailed}},
        StreamCase{
            "start", family::kZemba, zemba::kBootStart, true, "GO", "..Reset..", {ReplyComplete}}),
    StreamName);

}  // namespace
}  // namespace vadoreru
