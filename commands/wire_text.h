#pragma once

#include <string>
#include <string_view>

namespace vadoreru {

// Text on the wire is C-locale text, whatever the user's locale: every payload is formatted and
// every reply scanned through these two functions (decimal points, not commas).

// printf-style formatting in the C locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// sscanf-style scanning of text (which need not be NUL-terminated) in the C locale; returns the
// number of fields converted, as sscanf does, or -1 when the text is empty.
int ScanC(std::string_view text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

}  // namespace vadoreru
