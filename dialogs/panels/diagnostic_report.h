#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vadoreru {

// The Ostrel's diagnostic report (the data of its DDX reply: thirteen fields separated by ",")
// as the "Diagnostic Data" panel and the command line show it.
struct DiagnosticReport {
    std::string quality;
    std::string syncErrors;
    std::string decodeErrors;
    std::string region;
    std::string bitErrorRateMin, bitErrorRateAverage, bitErrorRateMax;
    std::string signalMin, signalAverage, signalMax;  // with their "V"
    std::string tuningOffset;                         // with its "Hz"
    std::string status;                               // the five flag letters, "R C S L F"
    std::string service;
    std::string lastUpdated;  // "HH:MM" of the arrival in UTC

    bool operator==(const DiagnosticReport&) const = default;
};

// Decodes the report that arrived at utcSeconds (seconds since 1970 UTC). A missing field is
// empty; a unit is added only to a field that has a value.
DiagnosticReport DecodeDiagnosticReport(std::string_view report, std::int64_t utcSeconds);

// "- - - - -" with F, L, S, C and R put in for flags 1 to 5 whose character is "1".
std::string StatusFlagLetters(std::string_view flags);

}  // namespace vadoreru
