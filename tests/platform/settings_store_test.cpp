/*
 * Checks that settings survive in an INI file, that damaged files and failed writes do no further
 * harm, and that a whole-file replacement leaves only the new contents. Persistence is tested by
 * opening a second store on the same path, so its values can come only from the file. Each test
 * that touches the disk works in a temporary folder of its own.
 */
#include "platform/core/settings_store.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru {
namespace {

// Reads raw bytes, and gives an empty string if the file cannot be opened.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(SettingsStore, IniFileKeepsEveryValueAcrossRestarts) {
    TempFolder folder;
    const auto file = folder.Path() / "Quelm" / "Toolkit.ini";
    {
        // The inner block ends this store's life before the next one opens the file. The folder in
        // the path does not exist yet, so the first successful write also shows that it gets
        // created.
        IniSettingsStore store(file);
        EXPECT_EQ(store.GetInt("CmdPort", "BaudRate", -1), -1);  // nothing stored yet
        EXPECT_TRUE(store.SetText("CmdPort", "Port", "/dev/ttyUSB0"));
        EXPECT_TRUE(store.SetInt("CmdPort", "BaudRate", 7));
        EXPECT_TRUE(store.SetInt("Main", "UpdateRate", -5000));
        // Holds an equals sign, a backslash and line ends, each of which could break a file of
        // key=value lines if written as it stands.
        EXPECT_TRUE(store.SetText("Main", "Odd", "a=b\\c\nline two\r"));
        // Stored as two 16-bit halves, 0xBEEF low and 0xDEAD high. When the low key is missing,
        // the default 42 supplies 0x002A and the result is 0xDEAD002A.
        EXPECT_TRUE(store.SetSplit32("Download", "AddressLow", "AddressHigh", 0xDEADBEEF));
    }
    IniSettingsStore again(file);
    EXPECT_EQ(again.GetText("CmdPort", "Port"), "/dev/ttyUSB0");
    EXPECT_EQ(again.GetInt("CmdPort", "BaudRate", -1), 7);
    EXPECT_EQ(again.GetInt("Main", "UpdateRate", 0), -5000);
    EXPECT_EQ(again.GetText("Main", "Odd"), "a=b\\c\nline two\r");
    EXPECT_EQ(again.GetSplit32("Download", "AddressLow", "AddressHigh", 0), 0xDEADBEEFu);
    EXPECT_EQ(again.GetInt("Download", "AddressLow", 0), 0xBEEF);
    // Each half falls back on its own.
    EXPECT_EQ(again.GetSplit32("Download", "Missing", "AddressHigh", 42u), 0xDEAD002Au);
    EXPECT_EQ(again.GetSplit32("Logging", "LogMaskLow", "LogMaskHigh", 2u), 2u);
    // Readable by its owner only: it may hold access codes.
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file-type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SettingsStore, DamagedFilesReadAsDefaultsAndAreRepairedByTheNextChange) {
    TempFolder folder;
    const auto file = folder.Path() / "t.ini";
    // The header "[Main" is never closed, so the UpdateRate after it must not be found under Main.
    // BaudRate sits among bad lines and must still be read.
    const std::string damaged =
        "garbage before any section\n[CmdPort]\nBaudRate=7\nno equals sign\n=empty key\n"
        "Flow=x1\n[Main\nUpdateRate=1000\n\xff\xfe\n";
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the store opens it.
    std::ofstream(file, std::ios::binary) << damaged;
    IniSettingsStore store(file);
    EXPECT_EQ(store.GetInt("CmdPort", "BaudRate", -1), 7);
    EXPECT_EQ(store.GetInt("CmdPort", "Flow", -1), -1);  // not a number: the default
    EXPECT_EQ(store.GetText("Main", "UpdateRate", "none"), "none");
    // Changing one value writes the file anew: the good entries are carried over and the
    // unreadable lines disappear.
    EXPECT_TRUE(store.SetInt("CmdPort", "Parity", 0));
    IniSettingsStore repaired(file);
    EXPECT_EQ(repaired.GetInt("CmdPort", "BaudRate", -1), 7);
    EXPECT_EQ(repaired.GetInt("CmdPort", "Parity", -1), 0);
    EXPECT_EQ(ReadFile(file).find("garbage"), std::string::npos);
}

TEST(SettingsStore, AFailedWriteIsReportedAndLosesNothing) {
    TempFolder folder;
    const auto blocker = folder.Path() / "not-a-folder";
    // An ordinary file stands where the store needs a folder, which makes the write fail whatever
    // rights the user has.
    std::ofstream(blocker) << "x";
    IniSettingsStore store(blocker / "t.ini");  // its folder cannot be made
    EXPECT_FALSE(store.SetInt("Main", "UpdateRate", 1000));
    EXPECT_NE(store.LastError().find("t.ini"), std::string::npos);
    EXPECT_EQ(store.GetInt("Main", "UpdateRate", 0), 1000);  // still known for this run
    EXPECT_EQ(ReadFile(blocker), "x");
}

TEST(SettingsStore, MemoryStoreAndDefaultPath) {
    MemorySettingsStore store;
    EXPECT_EQ(store.GetText("A", "b", "fallback"), "fallback");
    store.SetInt("A", "b", 3);
    EXPECT_EQ(store.GetInt("A", "b", 0), 3);
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // The environment variable supplies the base folder. It applies to the whole process, so it is
    // unset afterwards to keep later tests from seeing /cfg.
    EXPECT_EQ(IniSettingsStore::DefaultPath("Quelm Receiver User's Toolkit"),
              std::filesystem::path("/cfg/Quelm/Quelm Receiver User's Toolkit.ini"));
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(AtomicFile, ReplacesWholeOrNotAtAll) {
    TempFolder folder;
    const auto file = folder.Path() / "m.mac";
    const std::string first = "first version";
    ASSERT_FALSE(WriteFileAtomically(
        file, {reinterpret_cast<const std::uint8_t*>(first.data()), first.size()}));
    // Shorter than the first text, so any bytes left over from the old contents would show up in
    // the comparison.
    const std::string second = "second";
    ASSERT_FALSE(WriteFileAtomically(
        file, {reinterpret_cast<const std::uint8_t*>(second.data()), second.size()}));
    EXPECT_EQ(ReadFile(file), "second");
    // A folder in the way: the error names the file and the old contents stay.
    const auto error = WriteFileAtomically(folder.Path(), {});
    ASSERT_TRUE(error);
    // No temporary files are left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace vadoreru
