#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace vadoreru::testing {

// Compares `actual` with a golden file, a readable file kept beside its test (a wire transcript,
// a dump of a resource table); path is from the source folder. With VADORERU_UPDATE_GOLDEN=1 set
// the file is written anew instead, for a person to review in the diff.
inline void ExpectGolden(const std::string& path, const std::string& actual) {
    const std::string file = std::string(VADORERU_SOURCE_DIR) + "/" + path;
    if (std::getenv("VADORERU_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(file, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << file;
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str())
        << "differs from " << path << " (VADORERU_UPDATE_GOLDEN=1 writes it anew)";
}

}  // namespace vadoreru::testing
