#include "commands/wire_text.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vadoreru {

namespace {

// Switches the calling thread to the C locale for the lifetime of the guard.
class CLocaleScope {
  public:
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    static locale_t CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t previous_;
};

}  // namespace

std::string FormatC(const char* format, ...) {
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        out.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    va_end(again);
    return out;
}

int ScanC(std::string_view text, const char* format, ...) {
    if (text.empty()) return -1;
    const std::string terminated(text);
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    const int converted = std::vsscanf(terminated.c_str(), format, args);
    va_end(args);
    return converted;
}

}  // namespace vadoreru
