// The VBS table file's rules on their own: what a send reads from a file, the progress, and how a
// received dump is kept.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/vorrin/table_file.h"

namespace vadoreru {
namespace {

// A step as "text", "<end>" or "<end+>" (another table follows), for comparing.
std::vector<std::string> Texts(const std::vector<TableSendStep>& steps) {
    std::vector<std::string> out;
    for (const TableSendStep& s : steps)
        out.push_back(!s.endsTable ? s.text : s.anotherTableFollows ? "<end+>" : "<end>");
    return out;
}

using Lines = std::vector<std::string>;

struct PlanCase {
    const char* name;
    std::string contents;
    bool almanac;
    bool sites;
    std::optional<Lines> expected;  // nothing: the file is refused before anything is sent
};

void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class PlanTableSendTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTableSendTest, ReadsWhatTheChosenTablesNeed) {
    const PlanCase& c = GetParam();
    const auto steps = PlanTableSend(c.contents, c.almanac, c.sites);
    ASSERT_EQ(steps.has_value(), c.expected.has_value());
    if (steps) {
        EXPECT_EQ(Texts(*steps), *c.expected);
    }
}

const std::string kSixLines = "A1\nA2\nA3\n\nS1\nS2\n\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanTableSendTest,
    ::testing::Values(
        PlanCase{"both tables", kSixLines, true, true,
                 Lines{"A1", "A2", "A3", "<end+>", "S1", "S2", "<end>"}},
        // The sites lines are never read.
        PlanCase{"almanac only", kSixLines, true, false, Lines{"A1", "A2", "A3", "<end>"}},
        // A file for the sites alone begins with the sites table.
        PlanCase{"sites only", "S1\nS2\n\nrest", false, true, Lines{"S1", "S2", "<end>"}},
        PlanCase{"what follows the last table is not read", kSixLines + "junk\n\n", true, true,
                 Lines{"A1", "A2", "A3", "<end+>", "S1", "S2", "<end>"}},
        PlanCase{"CR LF line ends and stray CRs", "A\r1\r\n\r\nS1\r\n\r\n", true, true,
                 Lines{"A1", "<end+>", "S1", "<end>"}},
        PlanCase{"an empty table", "\nS1\n\n", true, true, Lines{"<end+>", "S1", "<end>"}},
        PlanCase{"no final empty line", "A1\nA2\nA3\n\nS1\nS2\n", true, true, std::nullopt},
        PlanCase{"no line end at all", "A1", true, false, std::nullopt},
        PlanCase{"an empty file", "", true, false, std::nullopt},
        PlanCase{"no table chosen", kSixLines, false, false, std::nullopt},
        // A 250-character line goes as 199 and 51; one of exactly 199 stays one line.
        PlanCase{"a long line in pieces", std::string(250, 'x') + "\n\n", true, false,
                 Lines{std::string(199, 'x'), std::string(51, 'x'), "<end>"}},
        PlanCase{"a line of exactly one piece", std::string(199, 'y') + "\r\n\r\n", true, false,
                 Lines{std::string(199, 'y'), "<end>"}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(TableSendProgress, FollowsTheFilePositionInSixtyFourBits) {
    const auto steps = PlanTableSend(kSixLines, true, true);
    ASSERT_TRUE(steps);
    std::vector<std::uint64_t> positions;
    for (const TableSendStep& s : *steps)
        positions.push_back(s.filePosition);
    EXPECT_EQ(positions, (std::vector<std::uint64_t>{3, 6, 9, 10, 13, 16, 17}));
    EXPECT_EQ(TableSendPercent(9, kSixLines.size()), 52);
    EXPECT_EQ(TableSendPercent(17, 17), 100);
    EXPECT_EQ(TableSendPercent(0, 0), 100);  // an empty file divides by nothing
    const std::uint64_t huge = std::uint64_t{1} << 40;
    EXPECT_EQ(TableSendPercent(huge / 2, huge), 50);  // position × 100 would overflow 32 bits
}

TEST(TableSendProgress, APieceOfALongLineCountsWhatWasRead) {
    const auto steps = PlanTableSend(std::string(250, 'x') + "\n\n", true, false);
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[0].filePosition, 199u);
    EXPECT_EQ((*steps)[1].filePosition, 251u);
    EXPECT_EQ((*steps)[2].filePosition, 252u);
}

TEST(TableDumpText, EachCrBecomesALineEndAndOneMoreFollows) {
    EXPECT_EQ(TableDumpText("L1\rL2\r"), "L1\nL2\n\n");  // the separator line
    EXPECT_EQ(TableDumpText(""), "\n");                  // an empty table is its empty line
    EXPECT_EQ(TableDumpText("L1"), "L1\n\n");  // a last line without its CR keeps the separator
    // What was written reads back as the same table.
    const std::string file = TableDumpText("A1\rA2\r") + TableDumpText("S1\r");
    const auto steps = PlanTableSend(file, true, true);
    ASSERT_TRUE(steps);
    EXPECT_EQ(Texts(*steps), (Lines{"A1", "A2", "<end+>", "S1", "<end>"}));
}

}  // namespace
}  // namespace vadoreru
