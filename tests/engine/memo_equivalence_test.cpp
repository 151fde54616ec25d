#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
    const char* what;
    int familyMask;
    int code;
    bool hasPayload;
    std::string payload;
    std::string stream;
    std::vector<ReplyResult> answers;
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.what;
}

std::string Repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

std::string StreamName(const ::testing::TestParamInfo<StreamCase>& info) {
    std::string name;
    for (const char ch : std::string(info.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

class MemoEquivalence : public ::testing::TestWithParam<StreamCase> {};

TEST_P(MemoEquivalence, MemoNeverChangesAResult) {
    const StreamCase& c = GetParam();
    for (const std::size_t piece : {1u, 2u, 3u, 5u, 8u, 13u, 64u, 4096u}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        ReplyFeeder feeder(c.familyMask, c.code, c.hasPayload, c.payload);
        feeder.FeedInPieces(c.stream, piece);
        std::vector<ReplyResult> results;
        for (const auto& answer : feeder.answers())
            results.push_back(answer.result);
        EXPECT_EQ(results, c.answers);
    }
}

const std::string kGsv = "$GPGSV,3,2,11,13,37,235,49,20,40,333,46,22,65,083,46,24,02,205,00*79\r\n";
const std::string kGga = "$GPGGA,093802,5213.1439,N,02100.6511,E,2,10,0.9,137.2,M,36.2,M,,*43\r\n";

INSTANTIATE_TEST_SUITE_P(
    Vorrin, MemoEquivalence,
    ::testing::Values(
        StreamCase{"two answers",
                   1,
                   12,
                   false,
                   "",
                   "EO\rEcho=ON\rOK\rEcho=OFF\rOK\r",
                   {ReplyComplete, ReplyComplete}},
        StreamCase{"probe", 1, 300, false, "", "\rERR\r", {ReplyComplete}},
        StreamCase{"long text then terminator",
                   1,
                   44,
                   false,
                   "",
                   Repeat("Temperature log 41 degC ", 12) + "\rOK\r",
                   {ReplyComplete}},
        StreamCase{"prompt", 1, 14, false, "", "Restore factory defaults? [Y/N] ", {ReplyComplete}},
        StreamCase{"prompt with CR", 1, 54, false, "", "Y\rREADY\r", {ReplyComplete}},
        StreamCase{"warning", 1, 12, true, "=X", "Echo WARN bad value", {ReplyFailed}},
        StreamCase{"error after long text",
                   1,
                   12,
                   false,
                   "",
                   Repeat("abc\r", 40) + "ERR\r",
                   {ReplyFailed}},
        StreamCase{"line limit", 1, 44, false, "", Repeat("x\r", 60), {ReplyFailed}},
        StreamCase{"byte limit", 1, 44, false, "", std::string(5000, 'y'), {ReplyFailed}},
        StreamCase{"switch query",
                   1,
                   61,
                   false,
                   "",
                   "Currently running [1] 02.13.03.01\rOK\r",
                   {ReplyComplete}},
        StreamCase{"user command", 1, 66, true, "MTSTATUS", "status\rOK\r", {ReplyComplete}}),
    StreamName);

INSTANTIATE_TEST_SUITE_P(
    Ostrel, MemoEquivalence,
    ::testing::Values(
        StreamCase{"noise then ack",
                   2,
                   203,
                   true,
                   "05,1545.5",
                   kGsv + "$PRPS,ACK*64\r\n",
                   {ReplyComplete}},
        StreamCase{"directory lines then version",
                   2,
                   200,
                   false,
                   "",
                   "$PRPS,DIR,A:,12*0A\r\n$PRPS,DIR,A:,12*0A\r\n$PRPS,DDV,MKV 3.01,12345*26\r\n",
                   {ReplyComplete}},
        StreamCase{"pcnet line then value",
                   2,
                   201,
                   false,
                   "",
                   "$PCNET,STATUS,1*69\r\n$PRPS,DDD,05,1545.5*72\r\n",
                   {ReplyComplete}},
        StreamCase{"long line",
                   2,
                   201,
                   false,
                   "",
                   "$PRPS,DDD," + std::string(3000, '7') + "\r\n",
                   {ReplyComplete}},
        StreamCase{"damaged head is used up",
                   2,
                   200,
                   false,
                   "",
                   "$PRPSX,1\r$PRPS,DDV,1234,MK4 1V3_2V1,1.03*03\r\n",
                   {ReplyComplete}},
        StreamCase{"bad checksum", 2, 203, true, "1", "$PRPS,ACK*65\r\n", {ReplyFailed}},
        StreamCase{
            "position",
            2,
            218,
            false,
            "",
            WithChecksum("$PRPS,GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,M,,") + "\r\n",
            {ReplyComplete}},
        StreamCase{"many dollars",
                   2,
                   203,
                   true,
                   "1",
                   std::string(300, '$') + "$PRPS,ACK*64\r",
                   {ReplyComplete}},
        StreamCase{"refusal", 2, 205, true, "01,X", "$PRPS,NAK*69\r\n", {ReplyFailed}}),
    StreamName);

INSTANTIATE_TEST_SUITE_P(
    Zemba, MemoEquivalence,
    ::testing::Values(
        StreamCase{"echo then identity",
                   8,
                   250,
                   false,
                   "",
                   "$PSLIQ,RID*24\r\n" + WithChecksum("$PSLIS,RID,ZX-1,1.20.05,SN123") + "\r\n",
                   {ReplyComplete}},
        StreamCase{"positions then tuning",
                   8,
                   263,
                   false,
                   "",
                   kGga + kGsv + kGga + WithChecksum("$PSLIS,LBR,TNS,1545.525,1200") + "\r\n",
                   {ReplyComplete}},
        StreamCase{
            "format refused as empty", 8, 259, false, "", "$PSLIS,NAK*3D\r\n", {ReplyComplete}},
        StreamCase{"long line",
                   8,
                   263,
                   false,
                   "",
                   "$PSLIS,LBR,TNS," + std::string(3000, '1') + "\r",
                   {ReplyComplete}},
        StreamCase{"sync", 8, 272, false, "", "ab####", {ReplyComplete}},
        StreamCase{"sync after a stray hash", 8, 272, false, "", "x#y####", {}},
        StreamCase{"reset", 8, 273, false, "", "\x00\x08junk Reset 0123Abort"s, {ReplyComplete}},
        StreamCase{"handshake", 8, 274, false, "", "xx\x06", {ReplyComplete}},
        StreamCase{"check byte", 8, 277, true, "\xFF\x00\x5A"s, "\x00xyz"s, {ReplyComplete}},
        StreamCase{"check aborted", 8, 277, true, "\xFF\x00\x5A"s, "xxAbort", {ReplyFailed}},
        StreamCase{"start", 8, 278, true, "GO", "..Reset..", {ReplyComplete}}),
    StreamName);

}  // namespace
}  // namespace vadoreru
