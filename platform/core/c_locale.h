#pragma once

#include <cstdarg>
#include <string>

namespace vadoreru {

// printf-style formatting under the C locale, whatever the process locale (the desktop program
// takes the user's): decimal points stay points. Switches only the calling thread.
std::string VFormatInCLocale(const char* format, va_list args);

// Runs the calling thread in the C locale for the guard's lifetime (for sscanf and friends).
class CLocaleScope {
  public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    void* previous_;  // the thread's locale_t before the switch
};

}  // namespace vadoreru
