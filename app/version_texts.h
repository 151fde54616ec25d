#pragma once

#include <string>

namespace vadoreru {

// The program's version information, shown by the About box. Empty entries show as empty texts.
struct VersionTexts {
    std::string productVersion;
    std::string author;
    std::string legalNotice;
};

// The entries this build was made with.
VersionTexts BuildVersionTexts();

}  // namespace vadoreru
