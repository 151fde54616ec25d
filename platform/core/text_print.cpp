/*
 * Cuts the body of a print job into pages and writes each page's number text, working out the page
 * count first because that text may also name the total.
 */
#include "platform/core/text_print.h"

#include <algorithm>

namespace vadoreru {

namespace {

std::string Replace(std::string text, const std::string& marker, const std::string& value) {
    // The search resumes behind the inserted value, so a value containing the marker is not
    // replaced again.
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
    return text;
}

}  // namespace

std::vector<PrintedPage> PaginateText(const TextPrintJob& job, int linesPerPage) {
    // Zero or a negative count becomes 1, which keeps the division below valid.
    const std::size_t perPage = static_cast<std::size_t>(std::max(linesPerPage, 1));
    const std::size_t total = job.lines.size();
    // Rounds up: 7 lines at 3 per page give (7 + 2) / 3 = 3 pages.
    const std::size_t pages = std::max<std::size_t>(1, (total + perPage - 1) / perPage);
    std::vector<PrintedPage> result(pages);
    for (std::size_t p = 0; p < pages; ++p) {
        const std::size_t first = p * perPage;
        const std::size_t last = std::min(total, first + perPage);
        if (first < last) {
            result[p].lines.assign(job.lines.begin() + static_cast<std::ptrdiff_t>(first),
                                   job.lines.begin() + static_cast<std::ptrdiff_t>(last));
        }
        result[p].pageNumber = Replace(Replace(job.pageNumberFormat, "%1", std::to_string(p + 1)),
                                       "%2", std::to_string(pages));
    }
    return result;
}

}  // namespace vadoreru
