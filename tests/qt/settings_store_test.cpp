/*
 * Checks that values written through one QtSettingsStore come back from a second one on the same
 * file, that only the owner may read or write that file, and where a store made from a title keeps
 * it.
 */
#include "platform/qt/qt_settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>

namespace vadoreru {
namespace {

TEST(QtSettingsStore, KeepsValuesInAnIniFileReadableByItsOwnerOnly) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("Toolkit.ini").toStdString();
    {
        auto store = QtSettingsStore::AtFile(path);
        EXPECT_FALSE(store->Read("Main", "UpdateRate"));
        EXPECT_EQ(store->GetInt("Main", "UpdateRate", 2000), 2000);
        ASSERT_TRUE(store->SetInt("Main", "UpdateRate", 65000));
        ASSERT_TRUE(store->SetText("CmdPort", "Port", "/dev/ttyUSB0"));
        ASSERT_TRUE(store->SetSplit32("Main", "PreferencesLo", "PreferencesHi", 0xA5A5A5A2u));
    }
    // The first store has been destroyed by now, so its values must already be in the file.
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto again = QtSettingsStore::AtFile(path);
    EXPECT_EQ(again->GetInt("Main", "UpdateRate", 0), 65000);
    EXPECT_EQ(again->GetText("CmdPort", "Port"), "/dev/ttyUSB0");
    EXPECT_EQ(again->GetSplit32("Main", "PreferencesLo", "PreferencesHi", 0), 0xA5A5A5A2u);
}

TEST(QtSettingsStore, LivesBelowTheCompanyAndTheApplicationTitle) {
    const QtSettingsStore store("Quelm Receiver User's Toolkit");
    const std::string file = store.FileName();
    EXPECT_NE(file.find("Quelm/Quelm Receiver User's Toolkit.ini"), std::string::npos) << file;
}

}  // namespace
}  // namespace vadoreru
