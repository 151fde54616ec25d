#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/vrn_rec_doc.h"

namespace vadoreru {

// How the status window's form looks for a receiver family: the group box title, the labels that
// change and the lines shown or hidden. Applied on top of the form's own start-up state.
struct StatusLayout {
    struct Label {
        int id;
        std::string text;
    };
    struct Line {
        int labelId;  // 0 for a line whose label has no number
        int valueId;
        bool visible;
    };
    std::string groupTitle;
    std::vector<Label> labels;
    std::vector<Line> lines;
};

// baseTitle is the group box's own text, read once from the form. Ostrel MkIV and MkV differ only
// in the title.
StatusLayout LayoutForFamily(int familyCode, std::string_view baseTitle);

// A value control of the form and the text it shows.
struct StatusText {
    int id;
    std::string text;
};

// The refresh hint's parts as control texts: bit 1 dynamic values, bit 2 detector mode and
// versions, bit 4 date and time and the data status, bit 8 static values; 0 everything. The
// labels that follow what the receiver reported ("Auto Channel:") come with the static part.
std::vector<StatusText> StatusTexts(const CVrnRecDoc& doc, int hint);


// "%j %b %d %H:%M:%S %Y UTC" (day of the year first) in English whatever the locale; empty for
// -1 (not read).
std::string FormatReceiverClock(std::int64_t utcSeconds);

// A label text from the string table, or its identifier name when the table has none.
std::string LabelString(int stringId, std::string_view identifierName);

}  // namespace vadoreru
