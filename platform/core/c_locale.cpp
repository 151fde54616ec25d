/*
 * Switches the calling thread to one shared C locale for a guard's lifetime, and formats text
 * under that guard by measuring first and printing second.
 */
#include "platform/core/c_locale.h"

#include <locale.h>

#include <cstdio>

namespace vadoreru {

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

CLocaleScope::CLocaleScope() : previous_(uselocale(CLocale())) {}

CLocaleScope::~CLocaleScope() {
    uselocale(static_cast<locale_t>(previous_));
}

std::string VFormatInCLocale(const char* format, va_list args) {
    CLocaleScope scope;
    va_list again;
    // The measuring call uses up args, so the printing call needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string out;
    if (length > 0) {
        // Leaves room for the terminating zero: 5 characters need 6 bytes, cut back to 5
        // afterwards.
        out.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return out;
}

}  // namespace vadoreru
