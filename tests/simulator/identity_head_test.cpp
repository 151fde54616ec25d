// Ostrel and Zemba receivers whose identity answer comes behind a damaged head line
// (damaged-identity-head), as a line glitch at the start of an answer leaves it.

#include <gtest/gtest.h>

#include <string>

#include "simulator/core/nmea.h"
#include "tests/simulator/sim_bench.h"

namespace vadoreru::testing {
namespace {

using sim::Family;

// The head of the answer with ",DDV," or ",RID," after it, each byte's top bit set.
const std::string kDamagedOstrelHead = "$PRPS\xAC\xC4\xC4\xD6\xAC\r\n";
const std::string kDamagedZembaHead = "$PSLIS\xAC\xD2\xC9\xC4\xAC\r\n";

struct HeadCase {
    Family family;
    const char* setting;
    bool firstDamaged;
    bool secondDamaged;
};

TEST(DamagedIdentityHead, TheDamagedLineComesRightBeforeTheIdentityAnswerOnceOrEveryTime) {
    const HeadCase cases[] = {
        {Family::kOstrelMkIV, "on", true, true},    {Family::kOstrelMkIV, "once", true, false},
        {Family::kOstrelMkV, "on", true, true},     {Family::kZemba, "on", true, true},
        {Family::kZemba, "once", true, false},      {Family::kZemba, "off", false, false},
        {Family::kOstrelMkIV, "off", false, false},
    };
    const std::string ostrelQuery = sim::FrameSentence("$PRPS,QRY,DDV", "\r\n");
    const std::string zembaQuery = sim::FrameSentence("$PSLIQ,RID", "\r");
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(std::string(sim::FamilyName(c.family)) + " " + c.setting);
        SimBench bench(c.family, "standard", {std::string("damaged-identity-head=") + c.setting});
        const bool zemba = c.family == Family::kZemba;
        const std::string& damaged = zemba ? kDamagedZembaHead : kDamagedOstrelHead;
        // The Zemba's echo of the query still comes first.
        const std::string before = zemba ? sim::FrameSentence("$PSLIQ,RID", "\r\n") : "";
        const std::string answer =
            zemba ? sim::FrameSentence("$PSLIS,RID,ZEMBA,LBR2,2.01.05,03.01.02,1234", "\r\n")
            : c.family == Family::kOstrelMkV
                ? sim::FrameSentence("$PRPS,DDV,2345,MKV 1V5_2V1,1.05,MKV", "\r\n")
                : sim::FrameSentence("$PRPS,DDV,1234,MK4 1V3_2V1,1.03,MK4", "\r\n");
        const std::string query = zemba ? zembaQuery : ostrelQuery;
        EXPECT_EQ(bench.Exchange(query), before + (c.firstDamaged ? damaged : "") + answer);
        EXPECT_EQ(bench.Exchange(query), before + (c.secondDamaged ? damaged : "") + answer);
    }
}

TEST(DamagedIdentityHead, OtherAnswersStayWhole) {
    SimBench ostrel(Family::kOstrelMkIV, "standard", {"damaged-identity-head=on"});
    EXPECT_EQ(ostrel.Exchange(sim::FrameSentence("$PRPS,QRY,DDD", "\r\n")),
              sim::FrameSentence("$PRPS,DDD,M,01", "\r\n"));
    // A refused identity query is a refusal, not an identity answer.
    EXPECT_EQ(ostrel.Exchange("$PRPS,QRY,DDV*00\r\n"), sim::FrameSentence("$PRPS,NAK", "\r\n"));
    SimBench zemba(Family::kZemba, "no-echo", {"damaged-identity-head=on"});
    EXPECT_EQ(zemba.Exchange(sim::FrameSentence("$PSLIQ,LBR,FMT", "\r")).find("$PSLIS\xAC"),
              std::string::npos);
}

// The engine empties its receive buffer when a probe times out; the probe after it then finds
// the clean answer of a receiver that damaged its head only once.
TEST(DamagedIdentityHead, TheDialectsIdentifyTheCleanAnswerAfterADamagedOnce) {
    struct Case {
        Family family;
        int probe;
        int identifiedAs;
        const char* reply;
    };
    const Case cases[] = {
        {Family::kOstrelMkIV, 200, family::kOstrelMkIV, "1234,MK4 1V3_2V1,1.03,MK4"},
        {Family::kOstrelMkV, 200, family::kOstrelMkV, "2345,MKV 1V5_2V1,1.05,MKV"},
        {Family::kZemba, 250, family::kZemba, "ZEMBA,LBR2,2.01.05,03.01.02,1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sim::FamilyName(c.family));
        SimBench bench(c.family, "standard", {"damaged-identity-head=once"});
        const int mask = c.family == Family::kZemba ? family::kZemba : family::kOstrelMkIV;
        bench.Ask(mask, c.probe);
        bench.ClearBuffer();
        const Asked again = bench.Ask(mask, c.probe);
        EXPECT_EQ(again.result, ReplyComplete);
        EXPECT_EQ(again.reply, c.reply);
        EXPECT_EQ(again.familyMask, c.identifiedAs);
        EXPECT_EQ(bench.buffer(), "");
    }
}

}  // namespace
}  // namespace vadoreru::testing
