/*
 * Checks what is read out of firmware file names and version texts, without looking at file
 * contents. An eight-digit name carries three two-digit version parts and a two-digit area, and
 * the chooser, the parser and the kernel search all rest on that layout. The kernel tests need
 * real files in a temporary folder, since the search lists the folder of the given file. The last
 * tests cover two other naming schemes.
 */
#include <gtest/gtest.h>

#include "firmware/h86_name.h"
#include "firmware/image_names.h"
#include "firmware/kernel_file.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru::firmware {
namespace {

TEST(H86NameTest, ChooserAcceptsOnlyEightDigitsAndAnAreaInRange) {
    struct Case {
        const char* name;
        const char* highest;
        bool accepted;
    };
    // The area limit is inclusive: with highest 03, a name ending in 03 passes and 04 fails.
    // Folders before the name are ignored with either kind of slash, and the extension matches in
    // either case.
    const Case cases[] = {
        {"01020703.H86", "03", true},
        {"01020704.h86", "03", false},
        {"1203.h86", "03", false},
        {"0102070A.h86", "03", false},
        {"01020703.hex", "03", false},
        {"01020711.h86", "11", true},
        {"01020712.h86", "11", false},
        {"/fw/v2/01020700.h86", "03", true},
        {"C:\\fw\\01020703.h86", "03", true},
        {"010207003.h86", "11", false},
        {"01020703", "03", false},
        {".h86", "03", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckH86Name(c.name, "00", c.highest), c.accepted) << c.name;
    }
    EXPECT_FALSE(CheckH86Name("01020701.h86", "00", "00")) << "the kernel chooser takes area 00";
    EXPECT_TRUE(CheckH86Name("01020700.h86", "00", "00"));
}

TEST(H86NameTest, NameGivesVersionAndAreaAndRefusesAnythingElse) {
    const auto parsed = ParseH86Name("/fw/01020703.h86");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->fileVersion, "01.02.07");
    EXPECT_EQ(parsed->areaNumber, 3);
    // 02041511 splits into version 02.04.15 and area 11.
    EXPECT_EQ(ParseH86Name("C:\\fw\\02041511.H86")->areaNumber, 11);
    // Non-digits must not turn into area 0, the kernel.
    for (const char* bad : {"abcdefgh.h86", "01020703", "0102070x.h86", "01020703.bin", "readme"}) {
        EXPECT_FALSE(ParseH86Name(bad)) << bad;
    }
}

TEST(H86NameTest, MaxAreaFollowsTheThirdVersionText) {
    EXPECT_EQ(MaxArea("01.09.05"), 11);
    EXPECT_EQ(MaxArea("02.00.00"), 3);
    EXPECT_EQ(MaxArea(""), 3);
    EXPECT_EQ(MaxAreaText("01.09.00"), "11");
    EXPECT_EQ(MaxAreaText("02.01.00"), "03");
}

TEST(KernelFileTest, NewestKernelOfTheSameMajorVersionInTheSameFolder) {
    TempFolder dir;
    // Only names ending in area 00 are kernels. Of these, 01.03.02 beats 01.02.99 and 01.00.01;
    // 02.99.00 has another major version, and 01ab0000 is not all digits.
    for (const char* name : {"01000100.h86", "01030200.H86", "01029900.h86", "01040001.h86",
                             "02990000.h86", "01ab0000.h86"}) {
        dir.Write(name, ":00000001FF\n");
    }
    EXPECT_EQ(FindKernelFile(dir / "01040001.h86"), dir / "01030200.H86");
}

TEST(KernelFileTest, NoKernelOfTheMajorVersionGivesNothing) {
    TempFolder dir;
    dir.Write("02000100.h86", ":00000001FF\n");
    EXPECT_FALSE(FindKernelFile(dir / "01040001.h86"));
    EXPECT_FALSE(FindKernelFile(dir / "not-a-firmware.h86"));
}

TEST(KernelFileTest, CompatibilityByMajorVersions) {
    struct Case {
        const char* kernel;
        const char* file;
        int area;
        KernelFit fit;
    };
    // The kernel's major version is compared with the file's. A newer file needs a kernel update
    // first, except in area 0, where the file is itself the kernel. An unknown kernel version also
    // asks for the update.
    const Case cases[] = {
        {"02.01.00", "01.05.00", 1, KernelFit::kIncompatible},
        {"01.05.00", "00.09.00", 1, KernelFit::kIncompatible},
        {"03.00.00", "02.04.00", 1, KernelFit::kDoubtful},
        {"01.02.00", "02.00.00", 2, KernelFit::kKernelUpdateNeeded},
        {"01.02.00", "02.00.00", 0, KernelFit::kCompatible},
        {"02.01.00", "02.07.00", 3, KernelFit::kCompatible},
        {"", "02.07.00", 3, KernelFit::kKernelUpdateNeeded},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckKernelCompatibility(c.kernel, c.file, c.area), c.fit)
            << c.kernel << " " << c.file << " " << c.area;
    }
}

TEST(ImageNamesTest, OstrelVersionKey) {
    EXPECT_EQ(OstrelVersionKey("/images/1V2_3V4.BIN"), "1234");
    EXPECT_EQ(OstrelVersionKey("c:\\x\\5v6_7v8.bin"), "5678");
    EXPECT_FALSE(OstrelVersionKey("firmware.bin"));
    EXPECT_FALSE(OstrelVersionKey("1V2.BIN"));
    // The receiver's text yields the same four-digit form as a file name; a text that is too short
    // yields an empty key.
    EXPECT_EQ(OstrelReceiverKey("1x2xxxxxxxx3x4"), "1234");
    EXPECT_EQ(OstrelReceiverKey("1.2.3"), "");
}

TEST(ImageNamesTest, ZembaVersionText) {
    // The leading zero of the first pair is dropped and the letters become upper case, so 0231rc
    // gives 2.31RC.
    EXPECT_EQ(ZembaVersionText("/z/0102B3.BIN"), "1.02B3");
    EXPECT_EQ(ZembaVersionText("0231rc.bin"), "2.31RC");
    EXPECT_FALSE(ZembaVersionText("0102.BIN")) << "no text between the digits and the dot";
    EXPECT_FALSE(ZembaVersionText("image.bin"));
}

}  // namespace
}  // namespace vadoreru::firmware
