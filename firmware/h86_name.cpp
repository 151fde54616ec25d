/*
 * Turns the eight digits of a software file's name into a version text and an area number, and
 * derives the highest area from a receiver's version. Both the range check and the parser go
 * through Digits, so they accept exactly the same names. The area limit is independent of file
 * names and exists as a number and as text.
 */
#include "firmware/h86_name.h"

#include <algorithm>
#include <cctype>

namespace vadoreru::firmware {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because toupper is undefined for negative char values.
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The eight digits in front of ".h86", or nothing.
std::optional<std::string_view> Digits(std::string_view path) {
    // The result is a view into the caller's path, which must outlive it.
    const std::string_view name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || !EqualsIgnoringCase(name.substr(dot + 1), "H86")) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(0, dot);
    if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return std::nullopt;
    }
    return digits;
}

}  // namespace

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool CheckH86Name(std::string_view path, std::string_view lowestArea,
                  std::string_view highestArea) {
    const auto digits = Digits(path);
    if (!digits) return false;
    // Both digits are present here, so against two-digit limits text order equals numeric order.
    const std::string_view area = digits->substr(6, 2);
    return area >= lowestArea && area <= highestArea;
}

std::optional<H86Name> ParseH86Name(std::string_view path) {
    const auto digits = Digits(path);
    if (!digits) return std::nullopt;
    const std::string_view d = *digits;
    H86Name name;
    // 01020703.h86 gives "01.02.07" here and area 3 below.
    name.fileVersion = std::string(d.substr(0, 2)) + "." + std::string(d.substr(2, 2)) + "." +
                       std::string(d.substr(4, 2));
    name.areaNumber = (d[6] - '0') * 10 + (d[7] - '0');
    return name;
}

int MaxArea(std::string_view thirdVersion) {
    // "01.02.22" sorts lower and gives 11; "02.00.00" itself gives 3.
    return !thirdVersion.empty() && thirdVersion < std::string_view("02.00.00") ? 11 : 3;
}

std::string MaxAreaText(std::string_view thirdVersion) {
    return MaxArea(thirdVersion) == 11 ? "11" : "03";
}

}  // namespace vadoreru::firmware
