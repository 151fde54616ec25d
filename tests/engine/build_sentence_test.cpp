#include <cctype>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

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
    bool hasPayload;
    std::string payload;  // in the payload text form: 0xFF, n, then n + 1 bytes for binary
    std::string expected;
};

void PrintTo(const BuildCase& c, std::ostream* out) {
    *out << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<BuildCase>& info) {
    std::string name;
    for (const char c : std::string(info.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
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

INSTANTIATE_TEST_SUITE_P(
    Examples, BuildSentenceTest,
    ::testing::Values(
        BuildCase{"Vorrin set", 1, 12, true, "=OFF", "EO=OFF\r"},
        BuildCase{"Vorrin query", 1, 68, false, "", "VR\r"},
        BuildCase{"Vorrin mnemonic with a blank", 1, 45, false, "", "MTVBS RESET\r"},
        BuildCase{"Vorrin user line", 1, 66, true, "MTSTATUS", "MTSTATUS\r"},
        BuildCase{"Vorrin payload ignored without the flag", 1, 12, false, "=OFF", "EO\r"},
        BuildCase{"Vorrin empty probe", 1, 300, false, "", "\r"},
        BuildCase{"Ostrel query", 2, 200, false, "", "$PRPS,QRY,DDV*0D\r\n"},
        BuildCase{"Ostrel MkV query", 4, 200, false, "", "$PRPS,QRY,DDV*0D\r\n"},
        BuildCase{"Ostrel query with payload", 2, 204, true, "01", "$PRPS,QRY,DDC,01*35\r\n"},
        BuildCase{"Ostrel empty entry", 2, 230, true, "$A", "$A*41\r\n"},
        BuildCase{"Zemba query", 8, 250, false, "", "$PSLIQ,RID*24\r"},
        BuildCase{"Zemba set", 8, 257, true, "A", "$PSLIS,LBR,GLONASS,A*2F\r"},
        BuildCase{"Zemba empty entry sums nothing", 8, 252, false, "", "*00\r"},
        BuildCase{"checksum starts after the first $", 8, 66, true, "xx$A", "xx$A*41\r"},
        BuildCase{"a line without $ is summed from its second byte", 8, 66, true, "QA", "QA*41\r"},
        BuildCase{"no family: plain, line end by code", 0, 200, false, "", "$PRPS,QRY,DDV\r\n"},
        BuildCase{"loaded family: plain", -1, 12, true, "=ON", "EO=ON\r"},
        BuildCase{"download family 16: plain", 16, 250, false, "", "$PSLIQ,RID\r"},
        BuildCase{"download family 32: plain", 32, 53, true, ":00000001FF", ":00000001FF\r"},
        BuildCase{"LF only for codes 200 to 249", 1, 249, true, "X", "X\r\n"},
        BuildCase{"no LF below 200", 1, 199, true, "X", "X\r"},
        BuildCase{"code without entry builds from the payload", 1, 1000, true, "file.tbl",
                  "file.tbl\r"}),
    CaseName);

// The boot loader's messages go out exactly as given: no checksum, no line end, 0 bytes kept.
INSTANTIATE_TEST_SUITE_P(
    BootLoader, BuildSentenceTest,
    ::testing::Values(BuildCase{"sync", 8, 272, false, "", "\x02\x7F\x00\x04\x83\x03"s},
                      BuildCase{"reset", 8, 273, false, "", "\x00\x08\x00\x00\x00\x00\x00\x00"s},
                      BuildCase{"handshake", 8, 274, false, "", "$"},
                      BuildCase{"block header and binary payload", 8, 275, true,
                                "\xFF\x02\x00\x41\x00"s, "\x00\x08\x00\x00\x00\x41\x00"s},
                      BuildCase{"payload only", 8, 276, true, "\xFF\x00\x55"s, "\x55"},
                      BuildCase{"check byte", 8, 277, true, "\xFF\x00\x00"s, "\x00"s},
                      BuildCase{"start", 8, 278, true, "GO", "GO"},
                      BuildCase{"also without a family", 0, 272, false, "",
                                "\x02\x7F\x00\x04\x83\x03"s}),
    CaseName);

TEST(BuildSentence, BinaryPayloadWithZeroBytesSurvivesIntoAChecksummedSentence) {
    CVrnCmd cmd(8, 66, true, "\xFF\x03$A\x00Z"s);
    EXPECT_EQ(AsString(BuildSentence(cmd)), "$A\x00Z*1B\r"s);
}

TEST(BuildSentence, SentenceOfTheLongestAllowedLengthIsSentWhole) {
    // 2047 payload bytes and the CR.
    const std::string payload(2047, 'x');
    CVrnCmd cmd(1, 66, true, payload);
    const CBinaryData sentence = BuildSentence(cmd);
    ASSERT_EQ(sentence.Size(), 2048u);
    EXPECT_EQ(AsString(sentence), payload + "\r");

    // "$", 2041 "A", "B", "*HH", CR, LF.
    const std::string body = "$" + std::string(2041, 'A');
    CVrnCmd ostrel(2, 230, true, body + "B");
    const std::string built = AsString(BuildSentence(ostrel));
    ASSERT_EQ(built.size(), 2048u);
    EXPECT_EQ(built.substr(built.size() - 5), "*03\r\n");
}

}  // namespace
}  // namespace vadoreru
