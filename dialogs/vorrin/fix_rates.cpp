#include "dialogs/vorrin/fix_rates.h"

#include <string>

namespace vadoreru {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the name appears in the text as a whole model number: "G12_2" is in "G12_2HZ" but not
// in "G12_20HZ", which is a 20 Hz GPS.
bool NamesModel(std::string_view text, std::string_view name) {
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if (end == text.size() || !IsDigit(text[end])) return true;
    }
    return false;
}

struct GpsLimit {
    std::string_view name;
    int allowed;
};

// Searched in this order; the first model found decides.
constexpr GpsLimit kGpsLimits[] = {
    {"ALLSTAR2", 2}, {"ALLSTAR5", 3}, {"G12_2", 2}, {"G12_5", 3}, {"G12_10", 4}, {"G12_20", 5},
};

}  // namespace

int FixRateButton(std::string_view reply) {
    const std::size_t hz = reply.find("Hz");
    const std::string_view rate = Trim(reply.substr(0, hz));
    for (std::size_t i = 0; i < kFixRateWords.size(); ++i) {
        if (EqualsNoCase(rate, kFixRateWords[i])) return static_cast<int>(i);
    }
    // A 2.5 Hz GPS is offered the nearest rate below.
    if (EqualsNoCase(rate, "2.5")) return 1;
    return -1;
}

int FixRatesAllowed(std::string_view gpsType) {
    std::string upper(gpsType);
    for (char& c : upper)
        c = Upper(c);
    for (const GpsLimit& limit : kGpsLimits) {
        if (NamesModel(upper, limit.name)) return limit.allowed;
    }
    return static_cast<int>(kFixRateWords.size());
}

}  // namespace vadoreru
