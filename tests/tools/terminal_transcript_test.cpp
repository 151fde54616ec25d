// The command terminal's transcript: how replies become lines, the line cap, the history and
// the scroll rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/access_code_mask.h"
#include "tools/terminal_transcript.h"

namespace vadoreru {
namespace {

using Lines = std::vector<std::string>;

// Only the first line takes the prefix, and an empty reply still yields that one line. A CR at the
// very end closes the last line rather than opening an empty one, while CRs in front of text do
// leave empty lines.
TEST(TerminalReplyLines, CutAtCarriageReturnsWithBellsAsBlanks) {
    struct Case {
        std::string reply;
        Lines lines;
    };
    const Case cases[] = {
        {"VERSION 1.0\rOK\r", {"R: VERSION 1.0", "OK"}},
        {"A\rB", {"R: A", "B"}},
        {"Ring\a\aOK\r", {"R: Ring  OK"}},
        {"\r\rOK\r", {"R: ", "", "OK"}},
        {"", {"R: "}},
        // The LF of a CR LF line end belongs to the break.
        {"$PRPS,ACK*2B\r\n", {"R: $PRPS,ACK*2B"}},
        {"A\r\nB\r\n", {"R: A", "B"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyLines("R: ", c.reply), c.lines) << c.reply;
    }
}

TEST(TerminalTranscript, KeepsTheNewest250Lines) {
    TerminalTranscript t;
    for (int i = 1; i <= 250; ++i)
        t.AddCommand("C" + std::to_string(i));
    EXPECT_EQ(t.Lines().size(), 250U);
    EXPECT_EQ(t.DroppedByLastAdd(), 0U);
    // The transcript is exactly full here, so this one line pushes out "T: C1" and C2 moves to the
    // front.
    t.AddReply("R251\r");
    ASSERT_EQ(t.Lines().size(), 250U);
    EXPECT_EQ(t.DroppedByLastAdd(), 1U);
    EXPECT_EQ(t.AddedByLastAdd(), 1U);
    EXPECT_EQ(t.Lines().front(), "T: C2");
    EXPECT_EQ(t.Lines().back(), "R: R251");
    // A reply of three lines drops three more.
    t.AddReply("a\rb\rc\r");
    // a, b and c push out C2, C3 and C4. The count covers this add alone, not the four lines
    // dropped so far.
    EXPECT_EQ(t.DroppedByLastAdd(), 3U);
    EXPECT_EQ(t.Lines().front(), "T: C5");
}

TEST(TerminalTranscript, HistoryKeepsEachCommandOnce) {
    TerminalTranscript t;
    // A repeated command keeps its first place in the history instead of moving to the end, and
    // the empty command counts as one. The listing still gets all six lines.
    for (const char* typed : {"SN", "TI", "SN", "", "TI", ""})
        t.AddCommand(typed);
    EXPECT_EQ(t.History(), (Lines{"SN", "TI", ""}));
    EXPECT_EQ(t.Lines().size(), 6U);
}

TEST(TerminalTranscript, ScrollsSoTheNewestLineIsJustAboveTheBottom) {
    struct Case {
        int lines;
        std::size_t perPage;
        std::size_t top;
    };
    // The top index is lines + 1 - perPage, held at 0 when that is negative: 40 + 1 - 16 = 25, and
    // 14 lines stay at 0. With no rows per page the same sum gives 3 + 1 = 4.
    const Case cases[] = {{0, 16, 0},  {1, 16, 0},   {14, 16, 0},    {15, 16, 0},
                          {16, 16, 1}, {40, 16, 25}, {250, 16, 235}, {3, 0, 4}};
    for (const Case& c : cases) {
        TerminalTranscript t;
        for (int i = 0; i < c.lines; ++i)
            t.AddCommand("x");
        EXPECT_EQ(t.TopIndex(c.perPage), c.top) << c.lines << " lines, " << c.perPage;
    }
}

TEST(TerminalTranscript, FailuresAndTheSavedText) {
    TerminalTranscript t;
    t.AddCommand("SN");
    t.AddFailure("A timeout error has occurred.  Operation aborted.");
    // A failure is listed without a prefix, and each line of the saved text ends in CR LF, the
    // last one included.
    EXPECT_EQ(t.Text(), "T: SN\r\nA timeout error has occurred.  Operation aborted.\r\n");
}

TEST(AccessCodeMask, HidesTheCodeInEveryFormItIsSent) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The mask is four asterisks whatever the value's length, so the length does not show. It
    // replaces the sign and any trailing letters too, but keeps the mnemonic's case, the blanks
    // around "=" and the text after the CR.
    const Case cases[] = {
        {"PW=123456\r", "PW=****\r"},
        {"PW=-42\r", "PW=****\r"},
        {"pw=99", "pw=****"},
        {"PW = 77\r", "PW = ****\r"},
        {"PW=4294967295\rMAINT=ON\r", "PW=****\rMAINT=ON\r"},
        {"x\rPW=1\rMTLOG READ\rPW=2\r", "x\rPW=****\rMTLOG READ\rPW=****\r"},
        {"PW=12ab\r", "PW=****\r"},
        // Not the access code: no "=", a longer mnemonic, an empty value.
        {"PW\r", "PW\r"},
        {"SPW=5\r", "SPW=5\r"},
        {"PW=\r", "PW=\r"},
        {"Access code accepted\r", "Access code accepted\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaskAccessCode(c.text), c.shown) << c.text;
    }
}

TEST(TerminalTranscript, EchoesTheAccessCodeMasked) {
    TerminalTranscript t;
    // AddCommand gets the raw text and masks it itself, so callers pass what was typed.
    t.AddCommand("PW=31415");
    EXPECT_EQ(t.Lines().back(), "T: PW=****");
    EXPECT_EQ(t.History(), (Lines{"PW=31415"}));  // what the user typed, to send again
}

}  // namespace
}  // namespace vadoreru
