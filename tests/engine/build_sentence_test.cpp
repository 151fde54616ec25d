/*
 * Checks the exact bytes a command turns into before it goes on the wire. Each table row gives a
 * family, a code and a payload; the parameterised test makes a CVrnCmd from them, passes it to
 * BuildSentence and compares both the returned bytes and the copy left in the command. Two tables
 * feed that one test, the first with text sentences and the second with the boot loader's raw
 * messages. Separate tests cover zero bytes under a checksum and sentences of 2048 bytes.
 * Comparison runs on std::string because zero bytes are part of some expected results.
 */
#include <cctype>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "commands/codes.h"
#include "commands/vrn_cmd.h"
#include "engine/line_dialect.h"
#include "tests/engine/wire_bytes.h"

namespace vadoreru {
namespace {

using namespace std::string_literals;
using testing::AsString;

struct BuildCase {
    const char* what;
    int familyMask;
    int code;
    // While this is false the payload is left out even if it is set: "=OFF" without the flag gives
    // only "EO\r".
    bool hasPayload;
    // For example FF 02 00 41 00 has n = 2 and so carries the three bytes 00 41 00.
    std::string payload;  // in the payload text form: 0xFF, n, then n + 1 bytes for binary
    std::string expected;
};

// GoogleTest finds this by overload and prints the row's label in a failure; otherwise it would
// dump the struct's raw bytes.
void PrintTo(const BuildCase& c, std::ostream* out) {
    *out << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<BuildCase>& info) {
    std::string name;
    for (const char c : std::string(info.param.what)) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "Vorrin
        // set" becomes "Vorrin_set". The cast matters because isalnum is undefined for a negative
        // char.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    // Names must differ within one table after the replacement too: two labels that differ only in
    // punctuation would collide.
    return name;
}

class BuildSentenceTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildSentenceTest, BuildsTheBytesToSend) {
    const BuildCase& c = GetParam();
    CVrnCmd cmd(c.familyMask, c.code, c.hasPayload, c.payload);
    const CBinaryData sentence = BuildSentence(cmd);
    EXPECT_EQ(AsString(sentence), c.expected);
    EXPECT_EQ(AsString(cmd.sentence), c.expected) << "the built sentence is kept in the command";
}

// Family and code act separately in these rows. The Ostrel and Zemba families add "*" and two hex
// digits, the XOR of the bytes after the first "$"; the other families send plain text. The line
// end follows the code: the block from ostrel::kIdentity to zemba::kIdentity - 1 ends in CR LF,
// its neighbours in CR, which the two boundary rows show with a Vorrin family.
INSTANTIATE_TEST_SUITE_P(
    Examples, BuildSentenceTest,
    ::testing::Values(
        BuildCase{"Vorrin set", family::kVorrin, vorrin::kEchoMode, true, "=OFF", "EO=OFF\r"},
        BuildCase{"Vorrin query", family::kVorrin, vorrin::kVersion, false, "", "VR\r"},
        BuildCase{"Vorrin mnemonic with a blank", family::kVorrin, vorrin::kClearVbsTables, false,
                  "", "MTVBS RESET\r"},
        BuildCase{"Vorrin user line", family::kVorrin, code::kUserCommand, true, "MTSTATUS",
                  "MTSTATUS\r"},
        BuildCase{"Vorrin payload ignored without the flag", family::kVorrin, vorrin::kEchoMode,
                  false, "=OFF", "EO\r"},
        BuildCase{"Vorrin empty probe", family::kVorrin, code::kEmpty, false, "", "\r"},
        BuildCase{"Ostrel query", family::kOstrelMkIV, ostrel::kIdentity, false, "",
                  "$PRPS,QRY,DDV*0D\r\n"},
        BuildCase{"Ostrel MkV query", family::kOstrelMkV, ostrel::kIdentity, false, "",
                  "$PRPS,QRY,DDV*0D\r\n"},
        BuildCase{"Ostrel query with payload", family::kOstrelMkIV, ostrel::kChannelEntry, true,
                  "01", "$PRPS,QRY,DDC,01*35\r\n"},
        BuildCase{"Ostrel empty entry", family::kOstrelMkIV, ostrel::kAnyLine, true, "$A",
                  "$A*41\r\n"},
        BuildCase{"Zemba query", family::kZemba, zemba::kIdentity, false, "", "$PSLIQ,RID*24\r"},
        BuildCase{"Zemba set", family::kZemba, zemba::kSetGlonassSites, true, "A",
                  "$PSLIS,LBR,GLONASS,A*2F\r"},
        BuildCase{"Zemba empty entry sums nothing", family::kZemba, zemba::kStatusListener, false,
                  "", "*00\r"},
        BuildCase{"checksum starts after the first $", family::kZemba, code::kUserCommand, true,
                  "xx$A", "xx$A*41\r"},
        BuildCase{"a line without $ is summed from its second byte", family::kZemba,
                  code::kUserCommand, true, "QA", "QA*41\r"},
        BuildCase{"no family: plain, line end by code", family::kNone, ostrel::kIdentity, false, "",
                  "$PRPS,QRY,DDV\r\n"},
        BuildCase{"loaded family: plain", family::kAny, vorrin::kEchoMode, true, "=ON", "EO=ON\r"},
        BuildCase{"download family 16: plain", 16, zemba::kIdentity, false, "", "$PSLIQ,RID\r"},
        BuildCase{"download family 32: plain", 32, vorrin::kLastDataLine, true, ":00000001FF",
                  ":00000001FF\r"},
        BuildCase{"LF up to the last code before the Zemba block", family::kVorrin,
                  zemba::kIdentity - 1, true, "X", "X\r\n"},
        BuildCase{"no LF below the Ostrel block", family::kVorrin, ostrel::kIdentity - 1, true, "X",
                  "X\r"},
        BuildCase{"code without entry builds from the payload", family::kVorrin,
                  code::kVbsTablesDownload, true, "file.tbl", "file.tbl\r"}),
    CaseName);

// The boot loader's messages go out exactly as given: no checksum, no line end, 0 bytes kept.
INSTANTIATE_TEST_SUITE_P(
    BootLoader, BuildSentenceTest,
    ::testing::Values(
        BuildCase{"sync", family::kZemba, zemba::kBootChangeSpeed, false, "",
                  "\x02\x7F\x00\x04\x83\x03"s},
        BuildCase{"reset", family::kZemba, zemba::kBootResetRequest, false, "",
                  "\x00\x08\x00\x00\x00\x00\x00\x00"s},
        BuildCase{"handshake", family::kZemba, zemba::kBootHandshake, false, "", "$"},
        BuildCase{"block header and binary payload", family::kZemba, zemba::kBootReset, true,
                  "\xFF\x02\x00\x41\x00"s, "\x00\x08\x00\x00\x00\x41\x00"s},
        BuildCase{"payload only", family::kZemba, zemba::kBootBlock, true, "\xFF\x00\x55"s, "\x55"},
        BuildCase{"check byte", family::kZemba, zemba::kBootBlockCheck, true, "\xFF\x00\x00"s,
                  "\x00"s},
        BuildCase{"start", family::kZemba, zemba::kBootStart, true, "GO", "GO"},
        BuildCase{"also without a family", family::kNone, zemba::kBootChangeSpeed, false, "",
                  "\x02\x7F\x00\x04\x83\x03"s}),
    CaseName);

// The s suffix keeps the zero byte, at which a plain literal would end. The payload's count of 3
// stands for the four bytes "$", "A", 0 and "Z"; the checksum is 41 ^ 00 ^ 5A = 1B, so the zero is
// summed and sent like the rest.
TEST(BuildSentence, BinaryPayloadWithZeroBytesSurvivesIntoAChecksummedSentence) {
    CVrnCmd cmd(family::kZemba, code::kUserCommand, true, "\xFF\x03$A\x00Z"s);
    EXPECT_EQ(AsString(BuildSentence(cmd)), "$A\x00Z*1B\r"s);
}

TEST(BuildSentence, SentenceOfTheLongestAllowedLengthIsSentWhole) {
    // 2047 payload bytes and the CR.
    const std::string payload(2047, 'x');
    // A Vorrin user line gets no checksum, so the CR is the only byte added to the payload.
    CVrnCmd cmd(family::kVorrin, code::kUserCommand, true, payload);
    const CBinaryData sentence = BuildSentence(cmd);
    ASSERT_EQ(sentence.Size(), 2048u);
    EXPECT_EQ(AsString(sentence), payload + "\r");

    // "$", 2041 "A", "B", "*HH", CR, LF.
    const std::string body = "$" + std::string(2041, 'A');
    // The length is 1 + 2041 + 1 + 3 + 2 = 2048. An odd number of "A" leaves 41 in the XOR, and 41
    // ^ 42 for the "B" gives the 03 expected below; a byte lost from the middle would change it.
    CVrnCmd anyLine(family::kOstrelMkIV, ostrel::kAnyLine, true, body + "B");
    const std::string built = AsString(BuildSentence(anyLine));
    ASSERT_EQ(built.size(), 2048u);
    EXPECT_EQ(built.substr(built.size() - 5), "*03\r\n");
}

}  // namespace
}  // namespace vadoreru
