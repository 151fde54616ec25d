/*
 * Saves macro documents to disk and loads them back, checks what failed loads and saves report,
 * and reads seed files from the source tree. Tests that write work in the fixture's own temporary
 * folder; the seed test only reads, so it does without the fixture. A load fills the document it
 * is given and returns a result that tests as a bool and carries a message, while a save returns
 * an optional message that is empty on success.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commands/codes.h"
#include "macros/macro_document.h"

namespace vadoreru {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class MacroFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time apart, and the test's name
        // keeps the tests of one run apart.
        dir_ = fs::temp_directory_path() /
               ("vadoreru-macros-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by a run that died before TearDown could carry
        // this name; a path that does not exist is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(MacroFileOnDisk, SavedMacroLoadsBack) {
    CVrnMacDoc source;
    source.commands.AddTail(
        std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kPassword, true, "=0"));
    source.title = "On disk";
    const fs::path path = dir_ / "setup.mac";
    ASSERT_EQ(SaveMacroFile(path, source), std::nullopt);
    // Only the size is compared here; the load below checks the content.
    EXPECT_EQ(fs::file_size(path), source.Store().size());

    CVrnMacDoc doc;
    const auto result = LoadMacroFile(path, doc);
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(doc.title, "On disk");
    // Must stop the test on a mismatch, since the next line dereferences begin().
    ASSERT_EQ(doc.commands.GetCount(), 1u);
    EXPECT_EQ((*doc.commands.begin())->payload.View(), "=0");
}

// The reasons of the system come in the user's language, so only our own wording is checked.
TEST_F(MacroFileOnDisk, UnreadableFilesAreNamedInTheMessage) {
    {
        // The inner scope closes the stream, so the file has its full size before any load.
        std::ofstream big(dir_ / "big.mac", std::ios::binary);
        // Seeking past the end and writing one byte makes a file of 17 * 1024 * 1024 + 1 =
        // 17825793 bytes without writing the gap, which reads as zeros.
        big.seekp(17 * 1024 * 1024);
        big.put('\0');
    }
    const struct {
        const char* what;
        fs::path path;
        const char* ownWording;
    } cases[] = {
        {"missing", dir_ / "missing.mac", ""},
        {"a folder", dir_, ""},
        {"too large", dir_ / "big.mac", "is too large to be a macro file."},
    };
    for (const auto& c : cases) {
        CVrnMacDoc doc;
        // A title set beforehand shows whether a failed load has touched the caller's document.
        doc.title = "untouched";
        const auto result = LoadMacroFile(c.path, doc);
        ASSERT_FALSE(result) << c.what;
        EXPECT_NE(result.message.find(c.path.string()), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(c.ownWording), std::string::npos) << result.message;
        EXPECT_EQ(doc.title, "untouched");
    }
}

TEST_F(MacroFileOnDisk, SavingIntoAMissingFolderFailsWithAMessage) {
    // SetUp leaves dir_ empty, so the parent folder is sure to be missing.
    const fs::path path = dir_ / "no-such-folder" / "setup.mac";
    const auto error = SaveMacroFile(path, CVrnMacDoc());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("setup.mac"), std::string::npos) << *error;
    EXPECT_FALSE(fs::exists(path));
}

// The seed files of the fuzzer were written by an independent script straight from the layout;
// reading them checks this reader against a writer other than its own.
TEST(MacroFileSeeds, IndependentlyWrittenFilesLoad) {
    const struct {
        const char* file;
        int familyNumber;
        int familyMask;
        std::size_t commands;
        // A std::string rather than a const char*, so that a row can own a title built at run
        // time, such as the 300 letters of the last one.
        std::string title;
    } cases[] = {
        {"empty.mac", 300000, family::kVorrin, 0, ""},
        {"three-commands.mac", 300000, family::kVorrin, 3, "Bench setup"},
        {"older-layout.mac", 500000, family::kZemba, 2, "Zemba"},
        {"unscrambled.mac", 2100000, family::kOstrelMkIV, 1, "Ostrel"},
        {"long-title.mac", 300000, family::kVorrin, 1, std::string(300, 'T')},
    };
    // These are the fuzzer's own files, read in place: editing a seed there changes what this test
    // must expect.
    const fs::path dir = fs::path(VADORERU_SOURCE_DIR) / "fuzz" / "corpus" / "macro_load_fuzzer";
    for (const auto& c : cases) {
        CVrnMacDoc doc;
        const auto result = LoadMacroFile(dir / c.file, doc);
        ASSERT_TRUE(result) << c.file << ": " << result.message;
        EXPECT_EQ(doc.familyNumber, c.familyNumber) << c.file;
        EXPECT_EQ(doc.familyMask, c.familyMask) << c.file;
        EXPECT_EQ(doc.commands.GetCount(), c.commands) << c.file;
        EXPECT_EQ(doc.title, c.title) << c.file;
    }

    CVrnMacDoc three;
    ASSERT_TRUE(LoadMacroFile(dir / "three-commands.mac", three));
    const struct {
        int code;
        bool hasPayload;
        const char* payload;
        const char* reply;
    } expected[] = {{vorrin::kPassword, true, "=0", ""},
                    {vorrin::kMaintenanceMode, true, "=ON", ""},
                    {vorrin::kMaskAngle, false, "", "OK"}};
    // The iterator moves in step with the table, so the rows must stand in the file's command
    // order. The list holds smart pointers, hence the double dereference.
    auto it = three.commands.begin();
    for (const auto& e : expected) {
        const CVrnCmd& cmd = **it++;
        EXPECT_EQ(cmd.code, e.code);
        EXPECT_EQ(cmd.hasPayload, e.hasPayload);
        EXPECT_EQ(cmd.payload.View(), e.payload);
        EXPECT_EQ(cmd.reply.View(), e.reply);
    }
    // Our writer produces the same bytes as the independent one.
    std::ifstream in(dir / "three-commands.mac", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> seed((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    // The document came from that same file, so anything the load dropped or altered would show up
    // as a differing byte.
    EXPECT_EQ(three.Store(), seed);
}

}  // namespace
}  // namespace vadoreru
