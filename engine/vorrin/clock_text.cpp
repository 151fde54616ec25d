// The Vorrin's clock text (the answer to "TI"). Receivers answer in several forms: an optional
// label ending in "=", then the time and the date in either order; the date day first with "/",
// "-" or "." between its parts, or ISO year first; two-digit years. Anything else is refused, so a
// garbled answer never sets the clock.
#include <cctype>
#include <optional>
#include <string_view>

#include "engine/utc_calendar.h"
#include "engine/vorrin/replies.h"

namespace vadoreru::vorrin {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// A number of minDigits to maxDigits decimal digits filling the whole text.
std::optional<int> Digits(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
    if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Splits text at sep into exactly three parts.
bool SplitThree(std::string_view text, char sep, std::string_view (&parts)[3]) {
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = text.find(sep);
        if (at == std::string_view::npos) return false;
        parts[i] = text.substr(0, at);
        text.remove_prefix(at + 1);
    }
    parts[2] = text;
    return text.find(sep) == std::string_view::npos;
}

struct TimeOfDay {
    int hour, minute, second;
};

std::optional<TimeOfDay> ReadTime(std::string_view text) {
    std::string_view parts[3];
    if (!SplitThree(text, ':', parts)) return std::nullopt;
    const auto hour = Digits(parts[0], 1, 2);
    const auto minute = Digits(parts[1], 1, 2);
    const auto second = Digits(parts[2], 1, 2);
    // A leap second (60) is accepted; it counts as the next minute's first.
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 60) {
        return std::nullopt;
    }
    return TimeOfDay{*hour, *minute, *second};
}

struct Date {
    int year, month, day;
};

std::optional<Date> ReadDate(std::string_view text) {
    for (const char sep : {'/', '-', '.'}) {
        std::string_view parts[3];
        if (!SplitThree(text, sep, parts)) continue;
        std::optional<int> year, month, day;
        if (sep == '-' && parts[0].size() == 4) {
            // ISO: year first.
            year = Digits(parts[0], 4, 4);
            month = Digits(parts[1], 1, 2);
            day = Digits(parts[2], 1, 2);
        } else {
            day = Digits(parts[0], 1, 2);
            month = Digits(parts[1], 1, 2);
            if (parts[2].size() == 2) {
                if (const auto shortYear = Digits(parts[2], 2, 2)) year = FullYearOf(*shortYear);
            } else {
                year = Digits(parts[2], 4, 4);
            }
        }
        if (!year || !month || !day || *year < 1970 || !IsValidDate(*year, *month, *day)) {
            return std::nullopt;
        }
        return Date{*year, *month, *day};
    }
    return std::nullopt;
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::optional<std::int64_t> ReceiverTimeToUtc(std::string_view text) {
    // An optional label: everything up to its "=".
    if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
        text.remove_prefix(equals + 1);
    }
    text = Trim(text);
    const std::size_t gap = text.find_first_of(kBlanks);
    if (gap == std::string_view::npos) return std::nullopt;
    const std::string_view first = text.substr(0, gap);
    const std::string_view second = Trim(text.substr(gap));
    if (second.find_first_of(kBlanks) != std::string_view::npos) return std::nullopt;

    const bool timeFirst = first.find(':') != std::string_view::npos;
    const auto time = ReadTime(timeFirst ? first : second);
    const auto date = ReadDate(timeFirst ? second : first);
    if (!time || !date) return std::nullopt;
    return UtcSecondsOf(date->year, date->month, date->day, time->hour, time->minute, time->second);
}

}  // namespace vadoreru::vorrin
