#include "commands/command_table.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace vadoreru {
namespace {

using namespace std::string_view_literals;

TEST(CommandTable, MnemonicLookup) {
    struct Case {
        int code;
        std::string_view bytes;
    } cases[] = {
        {12, "EO"},
        {28, "MTFACTORY TEST"},
        {15, "Y"},
        {54, "Y"},
        {66, ""},
        {200, "$PRPS,QRY,DDV"},
        {210, "$PRPS,QRY,DDR,0"},
        {250, "$PSLIQ,RID"},
        {272, "\x02\x7F\x00\x04\x83\x03"sv},
        {273, "\x00\x08\x00\x00\x00\x00\x00\x00"sv},
        {274, "$"},
        {275, "\x00\x08\x00\x00"sv},
        {300, ""},
        {1000, ""},
        {150, ""},
        {301, ""},
        {-1, ""},
        {999, ""},
        {2147483647, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MnemonicOf(c.code), c.bytes) << "code " << c.code;
    EXPECT_EQ(MnemonicOf(272).size(), 6u);
}

TEST(CommandTable, MacroCommandList) {
    ASSERT_EQ(MacroCommandCount(), 60);
    EXPECT_EQ(MacroCommandAt(0).code, 84);
    EXPECT_EQ(MacroCommandAt(0).name, "Clear VAS Data Buffer");
    EXPECT_EQ(MacroCommandAt(59).name, "VBS Tables Download");
    EXPECT_EQ(FindMacroCommand(1000), 59);
    EXPECT_EQ(FindMacroCommand(66), 11);
    EXPECT_EQ(FindMacroCommand(46), std::nullopt);  // "PM" has no macro name
    EXPECT_THROW(MacroCommandAt(60), std::invalid_argument);

    std::set<int> codes;
    for (int i = 0; i < MacroCommandCount(); ++i) {
        const MacroCommand entry = MacroCommandAt(i);
        EXPECT_TRUE(codes.insert(entry.code).second) << "code " << entry.code << " listed twice";
        // Every receiver command the editor offers has a mnemonic, or is a payload-only line.
        if (entry.code != code::kVbsTablesDownload && entry.code != code::kUserCommand) {
            EXPECT_FALSE(MnemonicOf(entry.code).empty()) << entry.name;
        }
    }
}

}  // namespace
}  // namespace vadoreru
