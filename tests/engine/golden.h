/*
 * Compares a test's output byte for byte with a file in the source tree, or rewrites that file
 * when an environment variable is set.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace vadoreru::testing {

inline std::string GoldenPath(const std::string& name) {
    return std::string(VADORERU_SOURCE_DIR) + "/tests/engine/golden/" + name;
}

// Compares with the stored transcript; VADORERU_UPDATE_GOLDEN=1 writes it anew instead.
inline void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = GoldenPath(name);
    if (std::getenv("VADORERU_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // ASSERT_TRUE returns from this helper only, so the calling test runs on after a missing file.
    ASSERT_TRUE(in) << "missing golden transcript " << path;
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "wire transcript differs from " << path;
}

}  // namespace vadoreru::testing
