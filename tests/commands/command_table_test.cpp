#include "commands/command_table.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "commands/vrn_cmd.h"

namespace vadoreru {
namespace {

// One entry of codes.def as the definition writes it, read here with macros of the test's own.
struct DefinedCode {
    std::string_view name;
    std::string_view family;  // the namespace: vorrin, ostrel, zemba or code
    int code;
    std::string_view bytes;
    AnswerRule answer;
    std::string_view prompt;
    bool raw;
};

std::vector<DefinedCode> DefinedCodes() {
    std::vector<DefinedCode> codes;
#define VADORERU_BLOCK(family, first, last, lineEnd)
#define VADORERU_PSEUDO(family, name, number)
#define VADORERU_ENTRY(family, name, number, text, rule, promptText, isRaw) \
    codes.push_back({#name,                                                 \
                     #family,                                               \
                     number,                                                \
                     {text, sizeof(text) - 1},                              \
                     AnswerRule::k##rule,                                   \
                     promptText,                                            \
                     isRaw});
#define VADORERU_CODE(family, name, number, text, rule, promptText) \
    VADORERU_ENTRY(family, name, number, text, rule, promptText, false)
#define VADORERU_RAW(family, name, number, text, rule, promptText) \
    VADORERU_ENTRY(family, name, number, text, rule, promptText, true)
#include "commands/codes.def"
#undef VADORERU_ENTRY
#undef VADORERU_CODE
#undef VADORERU_RAW
#undef VADORERU_PSEUDO
#undef VADORERU_BLOCK
    return codes;
}

// The blocks of codes.def: each family's codes lie in its block.
struct Block {
    std::string_view family;
    int first;
    int last;
    std::string_view lineEnd;
};

std::vector<Block> Blocks() {
    std::vector<Block> blocks;
#define VADORERU_BLOCK(family, first, last, lineEnd) \
    blocks.push_back({#family, first, last, lineEnd});
#define VADORERU_PSEUDO(family, name, number)
#define VADORERU_CODE(family, name, number, text, rule, promptText)
#define VADORERU_RAW(family, name, number, text, rule, promptText)
#include "commands/codes.def"
#undef VADORERU_CODE
#undef VADORERU_RAW
#undef VADORERU_PSEUDO
#undef VADORERU_BLOCK
    return blocks;
}

int MaskOf(std::string_view family) {
    if (family == "vorrin") return family::kVorrin;
    if (family == "ostrel") return family::kOstrelMkIV | family::kOstrelMkV;
    if (family == "zemba") return family::kZemba;
    return family::kNone;
}

TEST(CommandTable, EachCodeIsDefinedOnceAndTheTableSaysWhatItsDefinitionSays) {
    std::set<int> seen;
    for (const DefinedCode& d : DefinedCodes()) {
        SCOPED_TRACE(std::string(d.name) + " = " + std::to_string(d.code));
        EXPECT_TRUE(seen.insert(d.code).second) << "defined twice";
        EXPECT_GE(d.code, 0);
        EXPECT_LE(d.code, kHighestTableCode);
        const CodeInfo& info = InfoOf(d.code);
        // The bytes are kept whole, 0 bytes of the boot loader's messages included.
        EXPECT_EQ(info.bytes, d.bytes);
        EXPECT_EQ(MnemonicOf(d.code), d.bytes);
        EXPECT_EQ(info.answer, d.answer);
        EXPECT_EQ(info.prompt, d.prompt);
        EXPECT_EQ(info.raw, d.raw);
        EXPECT_EQ(info.family, MaskOf(d.family));
    }
}

// A prompt is what ends a command answered on its prompt, and nothing else has one.
TEST(CommandTable, APromptExactlyForTheCodesAnsweredOnTheirPrompt) {
    for (const DefinedCode& d : DefinedCodes()) {
        EXPECT_EQ(!d.prompt.empty(), d.answer == AnswerRule::kOnPrompt) << d.name;
    }
}

// Only the Zemba boot loader's messages go out raw: without line end or checksum.
TEST(CommandTable, RawEntriesAreTheBootLoadersOnly) {
    for (const DefinedCode& d : DefinedCodes()) {
        const bool bootLoader = d.family == "zemba" && d.name.starts_with("kBoot");
        EXPECT_EQ(d.raw, bootLoader) << d.name;
    }
}

// Each family's codes lie in its block and end with the block's line end; the shared codes and
// the codes outside every block end in CR.
TEST(CommandTable, FamiliesKeepToTheirBlocks) {
    const std::vector<Block> blocks = Blocks();
    std::map<int, const Block*> blockOf;
    for (const Block& b : blocks) {
        for (int c = b.first; c <= b.last; ++c) {
            EXPECT_TRUE(blockOf.emplace(c, &b).second) << "code " << c << " in two blocks";
        }
    }
    for (const DefinedCode& d : DefinedCodes()) {
        if (d.family == "code") continue;
        ASSERT_TRUE(blockOf.contains(d.code)) << d.name;
        EXPECT_EQ(blockOf[d.code]->family, d.family) << d.name;
    }
    for (int c = -1; c <= kHighestTableCode + 1; ++c) {
        const auto block = blockOf.find(c);
        EXPECT_EQ(InfoOf(c).lineEnd, block == blockOf.end() ? "\r" : block->second->lineEnd)
            << "code " << c;
    }
}

TEST(CommandTable, CodesWithoutADefinitionHaveNoEntry) {
    std::set<int> defined;
    for (const DefinedCode& d : DefinedCodes())
        defined.insert(d.code);
    std::vector<int> undefined = {-1, kHighestTableCode + 1, code::kVbsTablesDownload, 2147483647};
    for (int c = 0; c <= kHighestTableCode; ++c) {
        if (!defined.contains(c)) undefined.push_back(c);
    }
    for (int c : undefined) {
        EXPECT_EQ(InfoOf(c).answer, AnswerRule::kNone) << "code " << c;
        EXPECT_TRUE(MnemonicOf(c).empty()) << "code " << c;
    }
}

TEST(CommandTable, MacroCommandList) {
    ASSERT_EQ(MacroCommandCount(), 60);
    EXPECT_EQ(MacroCommandAt(0).code, vorrin::kVasClear);
    EXPECT_EQ(MacroCommandAt(0).name, "Clear VAS Data Buffer");
    EXPECT_EQ(MacroCommandAt(59).name, "VBS Tables Download");
    EXPECT_EQ(FindMacroCommand(code::kVbsTablesDownload), 59);
    EXPECT_EQ(FindMacroCommand(code::kUserCommand), 11);
    EXPECT_EQ(FindMacroCommand(vorrin::kProgramMode), std::nullopt);  // "PM" has no macro name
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
