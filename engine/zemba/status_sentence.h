#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "link/vrn_rec_doc.h"

namespace vadoreru::zemba {

// What the status sentences remember from one to the next.
struct SentenceMemory {
    // Sentences in a row that reported no decoded data; starts high so that the first one shows.
    static constexpr int kNoDataShownAfter = 5;
    int noDataCount = kNoDataShownAfter;
    // The last tuned frequency seen (MHz), from a status sentence or the tuning reply.
    std::optional<double> lastFrequencyMhz;
};

struct SentenceResult {
    bool fits = false;              // false: unreadable date or time, nothing was changed
    bool frequencyChanged = false;  // the receiver was retuned: its configuration is read again
};

// The receiver's status sentence after "LBR,STS,": date, time, firmware, status word, tuning,
// quality, data decoding and tracking state into the document and its display texts.
SentenceResult ReadStatusSentence(std::string_view reply, std::int64_t pcUtcSeconds,
                                  CVrnRecDoc& doc, SentenceMemory& memory);

// Seconds since 1970 (UTC) of a "ddmmyy" date and an "hh:mm:ss" time (only the first two
// characters of each colon group count); years below 38 are 20xx. Nothing for an unreadable one.
std::optional<std::int64_t> SentenceTime(std::string_view date, std::string_view time);

}  // namespace vadoreru::zemba
