/*
 * Checks reading a firmware file line by line and the check of a whole file for overlong lines.
 * Most tests write a small file into a temporary folder and compare the lines, and the byte
 * position after each, with what was written. The reader keeps a long line whole; reporting it is
 * left to the file check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/h86_lines.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru::firmware {
namespace {

struct ReadLine {
    std::string text;
    std::uint64_t position;
};

std::vector<ReadLine> ReadAll(const std::string& path) {
    H86LineReader reader;
    EXPECT_TRUE(reader.Open(path));
    std::vector<ReadLine> lines;
    while (auto line = reader.NextLine())
        lines.push_back({*line, reader.Position()});
    // The loop ends when no line comes back, so a read error has to be ruled out separately.
    EXPECT_FALSE(reader.ReadFailed());
    return lines;
}

TEST(H86LinesTest, WholeLinesWithoutTheirLineEndsAndThePositionAfterEach) {
    TempFolder dir;
    struct Case {
        std::string contents;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {":10\n:20\n", {":10", ":20"}},
        {":10\r\n:20\r\n", {":10", ":20"}},
        {":10\n:20", {":10", ":20"}},
        {":10\n\n", {":10", ""}},  // the empty last line is a line
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("01020701.h86", c.contents);
        const auto lines = ReadAll(path);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.contents;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].text, c.lines[i]);
        // Stripped line ends still count in the position: two three-character lines with CR LF
        // finish at 10.
        if (!lines.empty()) {
            EXPECT_EQ(lines.back().position, c.contents.size()) << c.contents;
        }
    }
}

TEST(H86LinesTest, ALongLineStaysWholeAndTheCheckNamesIt) {
    TempFolder dir;
    const std::string ok(199, 'A');
    const std::string tooLong(200, 'B');
    const std::string path = dir.Write("01020701.h86", ok + "\r\n" + ":00\n" + tooLong + "\n:01\n");
    const auto lines = ReadAll(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].text, tooLong);
    const H86FileCheck check = CheckH86File(path);
    EXPECT_TRUE(check.opened);
    // Lines count from 1, and 0 means none is too long; 199 characters pass and 200 do not.
    EXPECT_EQ(check.tooLongLine, 3);
    // The length includes line ends: 201 + 4 + 201 + 4 = 410 bytes.
    EXPECT_EQ(check.length, ok.size() + 2 + 4 + tooLong.size() + 1 + 4);
    EXPECT_EQ(CheckH86File(dir.Write("01020702.h86", ok + "\n")).tooLongLine, 0);
}

TEST(H86LinesTest, MissingFileOrFolderDoesNotOpen) {
    TempFolder dir;
    H86LineReader reader;
    EXPECT_FALSE(reader.Open(dir / "01020701.h86"));
    // A folder exists but must be refused just like a missing file.
    EXPECT_FALSE(reader.Open(dir.Path().string()));
    EXPECT_FALSE(CheckH86File(dir / "none.h86").opened);
}

}  // namespace
}  // namespace vadoreru::firmware
