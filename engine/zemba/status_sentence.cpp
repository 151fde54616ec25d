/*
 * Reads the receiver's status sentence into the document and its display texts. The date and time
 * decide whether the sentence counts at all; after that each field is taken independently, and an
 * unreadable one either leaves its old value or clears its text. The memory passed in carries the
 * last frequency and the run of sentences without data from one call to the next, which is how a
 * retune and a lasting loss of data are noticed.
 */
#include "engine/zemba/status_sentence.h"

#include <array>
#include <cmath>
#include <string>

#include "commands/wire_text.h"
#include "engine/reply_fields.h"
#include "engine/utc_calendar.h"

namespace vadoreru::zemba {

namespace {

// Positions of the status sentence's fields (after "LBR,STS,").
enum Field : std::size_t {
    kDate = 0,
    kTime = 1,
    kFirmware = 3,
    kStatusWord = 7,
    kFrequency = 9,
    kSymbolRate = 10,
    kQuality = 11,
    kData = 21,
    kTracking = 22,
};

constexpr int kMaxQuality = 8;
// Differences up to this are not taken for a retune.
constexpr double kRetuneMhz = 0.1;
constexpr double kMaxFrequencyMhz = 100000.0;

// Indexed by the tracking field; the range test in ReadStatusSentence must match the number of
// texts.
constexpr std::array<std::string_view, 6> kTrackingTexts{
    "Idle",          "Start Acquisition", "Coarse Acquisition", "Spectrum Analysis",
    "Phase Locking", "Tracking"};

// Two decimal digits at the front of text.
std::optional<int> TwoDigits(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    // Checked before the scan, which would also take a sign or a blank, as in "+5". Text after the
    // second character is ignored: "45.50" gives 45.
    for (std::size_t i = 0; i < 2; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    int value = 0;
    if (ScanC(text.substr(0, 2), "%2d", &value) != 1) return std::nullopt;
    return value;
}

// The status word's texts: a clear bit 7 … 4 means that kind of data arrives; bit 15 warns of
// too few satellites.
std::string DataStatusText(std::uint32_t word) {
    // The word 0 gives "Time Posn Almanac Sites ", 0xF0 gives "No L-Band data", and 0x80F0 only
    // the satellite warning.
    std::string text;
    if ((word & 0x80) == 0) text += "Time ";
    if ((word & 0x40) == 0) text += "Posn ";
    if ((word & 0x20) == 0) text += "Almanac ";
    if ((word & 0x10) == 0) text += "Sites ";
    if ((word & 0x8000) != 0) text += "  <4 Sats";
    return text.empty() ? std::string("No L-Band data") : text;
}

}  // namespace

std::optional<std::int64_t> SentenceTime(std::string_view date, std::string_view time) {
    if (date.size() != 6) return std::nullopt;
    const auto day = TwoDigits(date.substr(0, 2));
    const auto month = TwoDigits(date.substr(2, 2));
    const auto shortYear = TwoDigits(date.substr(4, 2));
    if (!day || !month || !shortYear || *month < 1 || *month > 12) return std::nullopt;
    const int year = FullYearOf(*shortYear);
    if (!IsValidDate(year, *month, *day)) return std::nullopt;

    std::array<int, 3> hms{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < hms.size(); ++i) {
        const std::size_t colon = time.find(':', start);
        const bool last = i + 1 == hms.size();
        // The first two groups must end in a colon and the third must not: "12:30" fails at its
        // second group, "12:30:45:1" at its third.
        if (last != (colon == std::string_view::npos)) return std::nullopt;
        const std::string_view group =
            time.substr(start, last ? std::string_view::npos : colon - start);
        const auto value = TwoDigits(group);
        if (!value) return std::nullopt;
        hms[i] = *value;
        start = colon + 1;
    }
    // Second 60 is let through for leap seconds.
    if (hms[0] > 23 || hms[1] > 59 || hms[2] > 60) return std::nullopt;
    return UtcSecondsOf(year, *month, *day, hms[0], hms[1], hms[2]);
}

SentenceResult ReadStatusSentence(std::string_view reply, std::int64_t pcUtcSeconds,
                                  CVrnRecDoc& doc, SentenceMemory& memory) {
    const std::vector<std::string_view> fields = SplitFields(reply);
    SentenceResult result;
    const auto clock = SentenceTime(FieldAt(fields, kDate), FieldAt(fields, kTime));
    // Nothing has been written yet, so a sentence without a readable time leaves document and
    // memory as they were.
    if (!clock) return result;
    result.fits = true;
    ReceiverStatus& status = doc.status;
    doc.receiverClock = *clock;
    doc.clockReadAt = pcUtcSeconds;
    doc.firmwareVersion = std::string(FieldAt(fields, kFirmware));

    if (const auto word = WholeHex(FieldAt(fields, kStatusWord))) {
        status.dataStatusText = DataStatusText(*word);
    }

    const auto mhz = WholeReal(FieldAt(fields, kFrequency));
    const auto rate = WholeInteger(FieldAt(fields, kSymbolRate));
    const bool frequencyOk = mhz && *mhz >= 0 && *mhz <= kMaxFrequencyMhz;
    // The rate is printed as an int below, so it has to fit one.
    if (frequencyOk && rate && *rate >= INT32_MIN && *rate <= INT32_MAX) {
        const std::string hz = FormatC("%10lld", static_cast<long long>(std::llround(*mhz * 1e6)));
        const std::string rateText = FormatC("%d", static_cast<int>(*rate));
        status.actualFrequencyText = FormatC("%s   (%s)", hz.c_str(), rateText.c_str());
    } else {
        status.actualFrequencyText.clear();
    }
    if (frequencyOk) {
        // Compared before the new value is stored. As the stored value follows every readable
        // sentence, slow drift in steps of 0.05 MHz does not add up to a retune.
        if (memory.lastFrequencyMhz && std::fabs(*mhz - *memory.lastFrequencyMhz) > kRetuneMhz) {
            result.frequencyChanged = true;
        }
        memory.lastFrequencyMhz = *mhz;
    }

    if (const auto quality = WholeReal(FieldAt(fields, kQuality))) {
        // Cut to 0 to 8 and rounded down between: 6.9 gives 6, 7.5 gives 8, -2 gives 0. The limits
        // are tested first because casting a huge double to int is undefined.
        status.signalQuality = *quality > kMaxQuality - 1
                                   ? kMaxQuality
                                   : (*quality < 0 ? 0 : static_cast<int>(*quality));
    }

    const std::string_view data = FieldAt(fields, kData);
    if (data == "0") {
        // The count stops at the limit. After a sentence with data, four "0" sentences leave the
        // display alone and the fifth changes it.
        if (memory.noDataCount < SentenceMemory::kNoDataShownAfter) ++memory.noDataCount;
        if (memory.noDataCount >= SentenceMemory::kNoDataShownAfter) {
            // Overrides the quality read above, so this step must stay after it.
            status.signalQuality = 0;
            status.signalPowerText = "No data decoding";
        }
    } else {
        status.signalPowerText = "Data available";
        memory.noDataCount = 0;
    }

    const auto tracking = WholeInteger(FieldAt(fields, kTracking));
    // An unreadable or unlisted state clears the text instead of keeping the old one.
    status.serviceIdText = tracking && *tracking >= 0 && *tracking < 6
                               ? std::string(kTrackingTexts[static_cast<std::size_t>(*tracking)])
                               : std::string();
    return result;
}

}  // namespace vadoreru::zemba
