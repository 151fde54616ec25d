#include <clocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Take the locale from the environment, as the desktop program does, so that any code that
    // formats or scans wire text through the C library's locale-dependent calls shows up here.
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
