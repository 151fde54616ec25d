// The traffic console's lines: which way, when, the bytes shown readably, and the access code
// masked in every form it crosses the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "tools/traffic_console.h"
#include "tools/traffic_listing.h"

namespace vadoreru {
namespace {

using Lines = std::vector<std::string>;

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Lines Shown(const TrafficConsole& console) {
    Lines lines;
    for (const TrafficLine& line : console.Lines())
        lines.push_back(std::string(1, line.direction) + " " + ReadableBytes(line.bytes));
    return lines;
}

TEST(TrafficConsole, WritesAreLinesAndReadsAreCutAtLineEnds) {
    VirtualClock clock;
    TrafficConsole console(clock);
    console.Sent(Bytes("SN\r"));
    console.Received(Bytes("SN\rSerial "));
    console.Received(Bytes("Number=40123\r"));
    console.Received(Bytes("OK\r"));
    console.Received(Bytes("\n$PRPS,ACK*2B\r\n$GP"));
    console.Sent(Bytes("$PRPS,QRY,DDV*4F\r\n"));
    EXPECT_EQ(Shown(console),
              (Lines{"> SN<CR>", "< SN<CR>", "< Serial Number=40123<CR>", "< OK<CR><LF>",
                     "< $PRPS,ACK*2B<CR><LF>", "< $GP", "> $PRPS,QRY,DDV*4F<CR><LF>"}));
}

TEST(TrafficConsole, TheAccessCodeIsMaskedInEveryFormItIsSent) {
    struct Case {
        std::vector<std::pair<char, std::string>> traffic;
        Lines shown;
    };
    const Case cases[] = {
        // The Vorrin's access code, and the receiver's echo of it.
        {{{'>', "PW=123456\r"}, {'<', "PW=123456\rAccess code accepted\rOK\r"}},
         {"> PW=****<CR>", "< PW=****<CR>", "< Access code accepted<CR>", "< OK<CR>"}},
        // A negative code, lower case, blanks around "=".
        {{{'>', "pw = -42\r"}}, {"> pw = ****<CR>"}},
        // An echo cut in two by the reads, with a write between them.
        {{{'<', "PW=12"}, {'>', "MAINT=ON\r"}, {'<', "34\rOK\r"}},
         {"< PW=****", "> MAINT=ON<CR>", "< ****<CR>", "< OK<CR>"}},
        // An echo cut right after "=".
        {{{'<', "PW="}, {'>', "X\r"}, {'<', "777\r"}}, {"< PW=", "> X<CR>", "< ****<CR>"}},
        // Not a code: other mnemonics that end in PW, and no value.
        {{{'>', "SPW=5\r"}, {'>', "PW\r"}}, {"> SPW=5<CR>", "> PW<CR>"}},
    };
    for (const Case& c : cases) {
        VirtualClock clock;
        TrafficConsole console(clock);
        for (const auto& [direction, bytes] : c.traffic) {
            if (direction == '>') {
                console.Sent(Bytes(bytes));
            } else {
                console.Received(Bytes(bytes));
            }
        }
        console.FlushReceived();
        EXPECT_EQ(Shown(console), c.shown);
    }
}

TEST(TrafficConsole, LinesCarryTheirUtcTimeToTheMillisecond) {
    VirtualClock clock(1772600767);  // 2026-03-04 05:06:07
    TrafficConsole console(clock);
    clock.Advance(1234);
    console.Sent(Bytes("\x01\xFF\\A\r"));
    ASSERT_EQ(console.Lines().size(), 1U);
    EXPECT_EQ(FormatTrafficLine(console.Lines()[0]),
              "2026-03-04 05:06:08.234 > \\x01\\xFF\\\\A<CR>");
    EXPECT_EQ(FormatTrafficLine(console.Lines()[0], true),
              "2026-03-04 05:06:08.234 > \\x01\\xFF\\\\A<CR>\t01 FF 5C 41 0D");
    // A reply line that waited for its end carries the time its last byte came, not the time
    // it was let go.
    clock.Advance(100);
    console.Received(Bytes("OK\r"));
    clock.Advance(300);
    console.FlushReceived();
    ASSERT_EQ(console.Lines().size(), 2U);
    EXPECT_EQ(FormatTrafficLine(console.Lines()[1]), "2026-03-04 05:06:08.334 < OK<CR>");
}

TEST(TrafficConsole, KeepsTheNewestLinesAndFilters) {
    VirtualClock clock;
    TrafficConsole console(clock, 3);
    for (const char* text : {"A\r", "BB\r", "CC\r", "DD\r"})
        console.Sent(Bytes(text));
    EXPECT_EQ(Shown(console), (Lines{"> BB<CR>", "> CC<CR>", "> DD<CR>"}));
    EXPECT_TRUE(TrafficLineMatches(console.Lines()[0], ""));
    EXPECT_TRUE(TrafficLineMatches(console.Lines()[0], "bb"));
    EXPECT_TRUE(TrafficLineMatches(console.Lines()[0], "<cr>"));
    EXPECT_FALSE(TrafficLineMatches(console.Lines()[0], "CC"));
}

// The window's list: new lines taken in batches, the filter and the hex column applied to all
// lines again, a paused window's backlog bounded by the console, and the window's own cap.
TEST(TrafficListing, TakesNewLinesFiltersAgainAndCountsWhatItMissed) {
    VirtualClock clock(1772600767);  // 2026-03-04 05:06:07
    TrafficConsole console(clock, 4);
    TrafficListing listing;
    console.Sent(Bytes("PW=4711\r"));
    console.Received(Bytes("OK\r"));
    // The console waits for a line feed after the CR until it is told the line is over.
    EXPECT_EQ(listing.TakeNew(console, 100).size(), 1U);
    console.FlushReceived();
    EXPECT_EQ(listing.TakeNew(console, 100), (Lines{"2026-03-04 05:06:07.000 < OK<CR>"}));
    EXPECT_TRUE(listing.TakeNew(console, 100).empty());

    // Only the lines holding the filter, in any letter case, now and from now on.
    listing.SetFilter("ok");
    console.Sent(Bytes("SQ\r"));
    console.Received(Bytes("Ok\r"));
    console.FlushReceived();
    EXPECT_EQ(listing.Rebuild(console, 100),
              (Lines{"2026-03-04 05:06:07.000 < OK<CR>", "2026-03-04 05:06:07.000 < Ok<CR>"}));
    console.Sent(Bytes("OK?\r"));
    console.Sent(Bytes("AF\r"));
    EXPECT_EQ(listing.TakeNew(console, 100), (Lines{"2026-03-04 05:06:07.000 > OK?<CR>"}));
    // The filter sees the line as listed: its direction, and the hex column when it is shown.
    listing.SetFilter("> ");
    EXPECT_EQ(listing.Rebuild(console, 100),
              (Lines{"2026-03-04 05:06:07.000 > SQ<CR>", "2026-03-04 05:06:07.000 > OK?<CR>",
                     "2026-03-04 05:06:07.000 > AF<CR>"}));
    listing.SetFilter("41 46");
    EXPECT_TRUE(listing.Rebuild(console, 100).empty());
    listing.SetHex(true);
    EXPECT_EQ(listing.Rebuild(console, 100).size(), 1U);
    listing.SetHex(false);

    // The hex column for every line shown.
    listing.SetFilter("");
    listing.SetHex(true);
    // The hex column lines up in the window's fixed-pitch font.
    const std::string af = "2026-03-04 05:06:07.000 > AF<CR>";
    EXPECT_EQ(listing.Rebuild(console, 1),
              (Lines{af + std::string(TrafficListing::kHexColumn - af.size(), ' ') + "41 46 0D"}));

    // Six lines while paused: the console keeps four, the listing says two went by unseen, and
    // the window's cap takes the newest.
    listing.SetHex(false);
    for (const char* text : {"1\r", "2\r", "3\r", "4\r", "5\r", "6\r"})
        console.Sent(Bytes(text));
    EXPECT_EQ(listing.Waiting(console), 6U);
    EXPECT_EQ(listing.TakeNew(console, 3),
              (Lines{"2026-03-04 05:06:07.000 > 4<CR>", "2026-03-04 05:06:07.000 > 5<CR>",
                     "2026-03-04 05:06:07.000 > 6<CR>"}));
    EXPECT_EQ(listing.Missed(), 2U);
    EXPECT_EQ(listing.Waiting(console), 0U);
}

}  // namespace
}  // namespace vadoreru
