#pragma once

#include <string>
#include <vector>

namespace vadoreru {

// A document printed as plain lines: a heading repeated on every page, the body split over as many
// pages as it needs, and a footer naming the document with the page number. The backend measures
// the page and the font; the split itself is PaginateText's, so it is the same everywhere.
struct TextPrintJob {
    std::string documentName;          // the print job's name, shown by the print queue
    std::vector<std::string> heading;  // on top of every page
    std::vector<std::string> lines;    // the body
    std::string footer;                // left in every page's footer (the file name)
    // Right in the footer; "%1" is the page number and "%2" the number of pages.
    std::string pageNumberFormat = "Page %1 of %2";
};

struct PrintedPage {
    std::vector<std::string> lines;
    std::string pageNumber;  // the footer's right part, filled in
};

// The body in pages of at most linesPerPage lines (at least one line per page); an empty body
// still prints one page, so the heading and footer show.
std::vector<PrintedPage> PaginateText(const TextPrintJob& job, int linesPerPage);

}  // namespace vadoreru
