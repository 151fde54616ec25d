/*
 * Passes the caller's variable arguments on as a va_list to the formatting and scanning calls.
 */
#include "commands/wire_text.h"

#include <cstdarg>
#include <cstdio>

#include "platform/core/c_locale.h"

namespace vadoreru {

std::string FormatC(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = VFormatInCLocale(format, args);
    va_end(args);
    return out;
}

int ScanC(std::string_view text, const char* format, ...) {
    if (text.empty()) return -1;
    // vsscanf needs a terminating NUL, and the view may be a slice of a longer text.
    const std::string terminated(text);
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    const int converted = std::vsscanf(terminated.c_str(), format, args);
    va_end(args);
    return converted;
}

}  // namespace vadoreru
