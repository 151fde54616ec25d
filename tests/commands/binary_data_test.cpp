/*
 * Exercises a byte buffer that carries its own length, so zero bytes inside it count as data. The
 * tests build buffers with Bytes, then check searching, cutting, trimming in place, and reading
 * the content as text. View gives the whole buffer, while Text gives a shortened form of it. The
 * last test covers a separate text copy, which changes apart from the bytes.
 */
#include "commands/binary_data.h"

#include <string>

#include <gtest/gtest.h>

namespace vadoreru {
namespace {

using namespace std::string_literals;

// Passes the size explicitly, so "AB\0CD"s arrives as five bytes instead of ending at the zero.
// Callers often pass a temporary string that is gone by the next statement, so the buffer has to
// hold its own copy.
CBinaryData Bytes(const std::string& s) {
    return CBinaryData(s.data(), s.size());
}

// An empty needle matches at 0 in "ABC", but an empty buffer gives -1 even for an empty needle.
TEST(BinaryData, FindRespectsEmptyBuffersAndWholeMatches) {
    struct Case {
        std::string buffer, needle;
        std::ptrdiff_t expected;
    } cases[] = {
        {"", "", -1},        {"ABC", "", 0},       {"xxOK", "OK\r", -1}, {"aOK\rOK\r", "OK\r", 1},
        {"abc", "abcd", -1}, {"a\0b\0c"s, "c", 4}, {"ERR", "ERR", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bytes(c.buffer).Find(c.needle), c.expected) << c.buffer << " / " << c.needle;
    }
    // The result counts from the start of the buffer, not from the search start: 3, not 2.
    EXPECT_EQ(Bytes("abcabc").Find("abc", 1), 3);
    // A start equal to the size finds nothing, not even the empty needle.
    EXPECT_EQ(Bytes("abc").Find("", 3), -1);
}

TEST(BinaryData, FindBytes) {
    const CBinaryData d = Bytes("a,b,c");
    EXPECT_EQ(d.FindByte(','), 1);
    EXPECT_EQ(d.FindByte(',', 2), 3);
    EXPECT_EQ(d.FindByte('x'), -1);
    EXPECT_EQ(d.FindLastByte(','), 3);
    EXPECT_EQ(CBinaryData().FindLastByte(','), -1);
}

TEST(BinaryData, CuttingPieces) {
    const CBinaryData abc = Bytes("abc");
    EXPECT_EQ(abc.Mid(1).View(), "bc");
    EXPECT_EQ(abc.Mid(5).View(), "");
    EXPECT_EQ(abc.Tail(5).View(), "abc");  // Tail past the end keeps everything, Mid gives nothing
    EXPECT_EQ(abc.Tail(2).View(), "c");
    EXPECT_EQ(abc.Mid(1, 1).View(), "b");
    EXPECT_EQ(abc.Mid(1, 99).View(), "bc");
    EXPECT_EQ(abc.Left(2).View(), "ab");
    EXPECT_EQ(abc.Left(9).View(), "abc");
    // The argument is a set of stop bytes; with none of them present the whole buffer comes back.
    EXPECT_EQ(Bytes("12,34").SpanExcluding(",").View(), "12");
    EXPECT_EQ(Bytes("1234").SpanExcluding(",;").View(), "1234");
    EXPECT_EQ(abc.Plus("de").View(), "abcde");
    // Plus returned a new buffer and left its operand as it was.
    EXPECT_EQ(abc.View(), "abc");
}

TEST(BinaryData, TrimRemoveAndUpper) {
    CBinaryData d = Bytes(" \t=ON\r\n");
    // The trim arguments are sets too: space, tab and '=' go in whatever order they stand.
    d.TrimLeft(" \t=");
    d.TrimRight("\r\n");
    EXPECT_EQ(d.View(), "ON");
    CBinaryData lines = Bytes("a\nb\n\n");
    lines.RemoveByte('\n');
    EXPECT_EQ(lines.View(), "ab");
    CBinaryData mixed = Bytes("abc-\xe4z");
    mixed.MakeUpper();
    EXPECT_EQ(mixed.View(), "ABC-\xe4Z");  // plain ASCII rules only
    CBinaryData front = Bytes("abcdef");
    front.RemoveFront(2);
    EXPECT_EQ(front.View(), "cdef");
    front.RemoveFront(99);
    EXPECT_TRUE(front.IsEmpty());
}

TEST(BinaryData, TextStopsAtLimitAndAtFirstZero) {
    EXPECT_EQ(CBinaryData(std::string(4096, 'x').data(), 4096).Text().size(), 2048u);
    EXPECT_EQ(Bytes("AB\0CD"s).Text(), "AB");
    EXPECT_EQ(Bytes("AB\0CD"s).Size(), 5u);
}

// The buffer's length decides how much is compared. "PRP" therefore equals "PRPS", and an empty
// buffer equals any text here, while "PRPS," is longer than its text and differs.
TEST(BinaryData, CompareTextComparesOverTheBufferLength) {
    struct Case {
        std::string buffer, text;
        bool equal;
    } cases[] = {
        {"", "PRPS", true},         {"PRP", "PRPS", true},       {"PRPS,", "PRPS", false},
        {"$PRPS,", "$PRPS,", true}, {"$PRPX,", "$PRPS,", false}, {"OK", "OK\r", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bytes(c.buffer).CompareText(c.text) == 0, c.equal) << c.buffer << " / " << c.text;
    }
    EXPECT_EQ(Bytes("prps").CompareTextNoCase("PRPS"), 0);
    EXPECT_NE(Bytes("prps").CompareText("PRPS"), 0);
}

TEST(BinaryData, AssignCopiesBytesButNotTheTextCopy) {
    CBinaryData a = Bytes("one");
    // Takes the text copy while the bytes are still "one"; Assign then replaces the bytes alone.
    a.UpdateText();
    const CBinaryData b = Bytes("two");
    a.Assign(b);
    EXPECT_EQ(a.View(), "two");
    EXPECT_EQ(a.text(), "one");
    const CBinaryData c(a);  // a copy takes both
    EXPECT_EQ(c.text(), "one");
    EXPECT_TRUE(c.Equals(a));
}

}  // namespace
}  // namespace vadoreru
