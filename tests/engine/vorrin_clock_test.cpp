// The Vorrin clock text in every form receivers answer with, and the texts that must not set the
// clock.
#include <gtest/gtest.h>

#include "engine/vorrin/replies.h"

namespace vadoreru {
namespace {

// 2026-02-01 12:34:56 UTC.
constexpr std::int64_t kExpected = 1769949296;

TEST(VorrinClock, EveryFormReceiversAnswerWithIsRead) {
    const char* forms[] = {
        "12:34:56 01/02/2026",         // the usual form
        "Time=12:34:56 01/02/2026",    // a label
        "Time = 12:34:56 01/02/2026",  // a label with blanks
        "01/02/2026 12:34:56",         // date first
        "12:34:56 01-02-2026",         // other separators
        "12:34:56 01.02.2026",
        "12:34:56 2026-02-01",  // ISO
        "Date/Time=2026-02-01 12:34:56",
        "12:34:56 01/02/26",           // two-digit year below 38
        "12:34:56 1/2/2026",           // one-digit day and month
        "  12:34:56\t01/02/2026\r\n",  // blanks around and between
    };
    for (const char* text : forms)
        EXPECT_EQ(vorrin::ReceiverTimeToUtc(text), kExpected) << text;
}

TEST(VorrinClock, TwoDigitYearsFrom38AreOfTheLastCentury) {
    EXPECT_EQ(vorrin::ReceiverTimeToUtc("00:00:00 01/01/70"), 0);
    EXPECT_EQ(vorrin::ReceiverTimeToUtc("00:00:00 01/01/37"), 2114380800);
    EXPECT_EQ(vorrin::ReceiverTimeToUtc("00:00:00 01/01/38"), std::nullopt);  // 1938: before 1970
}

TEST(VorrinClock, AnythingElseIsRefused) {
    const char* refused[] = {
        "",
        "Time=",
        "12:34:56",                 // no date
        "01/02/2026",               // no time
        "12:34:56 01/02/2026 UTC",  // something more
        "12:34 01/02/2026",         // no seconds
        "12:34:56 01/02-2026",      // mixed separators
        "12:34:56 2026/02/01",      // year first needs the ISO "-"
        "12:34:56 01/13/2026",      // month 13
        "12:34:56 29/02/2025",      // not a leap year
        "24:00:00 01/02/2026",
        "12:60:00 01/02/2026",
        "12:34:61 01/02/2026",
        "12:34:56 01/02/1969",   // before 1970
        "12:34:56 01/02/026",    // three-digit year
        "+12:34:56 01/02/2026",  // signs and blanks inside numbers
        "12: 34:56 01/02/2026",
        "12:34:56 01/02/2026\x01",
    };
    for (const char* text : refused)
        EXPECT_EQ(vorrin::ReceiverTimeToUtc(text), std::nullopt) << text;
}

}  // namespace
}  // namespace vadoreru
