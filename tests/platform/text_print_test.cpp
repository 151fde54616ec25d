/*
 * Checks how a print job's lines are divided into pages and how the pages are numbered.
 */
#include "platform/core/text_print.h"

#include <gtest/gtest.h>

namespace vadoreru {
namespace {

// Counts from 1, so a line's text tells its position in the job.
TextPrintJob JobOf(int lines) {
    TextPrintJob job;
    for (int i = 1; i <= lines; ++i)
        job.lines.push_back("line " + std::to_string(i));
    return job;
}

TEST(PaginateText, SplitsTheBodyIntoFullPagesAndNumbersThem) {
    struct Case {
        int lines;
        int perPage;
        std::vector<std::size_t> sizes;
    };
    const Case cases[] = {
        {0, 10, {0}},  // an empty macro still prints its heading
        {10, 10, {10}},        {11, 10, {10, 1}},
        {25, 10, {10, 10, 5}}, {3, 0, {1, 1, 1}},  // a page always holds a line, however small
    };
    for (const Case& c : cases) {
        // With 25 lines and 10 per page the sizes are 10, 10 and 5. A page size of 0 is treated as
        // 1. Even an empty job gives one page, which the call to back() below relies on.
        const std::vector<PrintedPage> pages = PaginateText(JobOf(c.lines), c.perPage);
        std::vector<std::size_t> sizes;
        for (const PrintedPage& page : pages)
            sizes.push_back(page.lines.size());
        EXPECT_EQ(sizes, c.sizes) << c.lines << " lines, " << c.perPage << " per page";
        EXPECT_EQ(pages.back().pageNumber,
                  "Page " + std::to_string(pages.size()) + " of " + std::to_string(pages.size()));
    }
    // Nothing lost or repeated, in order.
    const std::vector<PrintedPage> pages = PaginateText(JobOf(25), 10);
    EXPECT_EQ(pages[1].lines.front(), "line 11");
    EXPECT_EQ(pages[2].lines.back(), "line 25");
    EXPECT_EQ(pages[1].pageNumber, "Page 2 of 3");
}

}  // namespace
}  // namespace vadoreru
