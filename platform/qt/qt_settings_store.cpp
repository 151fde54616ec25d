/*
 * Settles the INI file's path once, at construction, then hands each read and write to the
 * IniSettingsStore it owns.
 */
#include "platform/qt/qt_settings_store.h"

#include <QSettings>
#include <QString>

namespace vadoreru {
namespace {

// Where Qt keeps an application's per-user INI settings on this platform.
std::filesystem::path StandardPath(const std::string& application) {
    // Built only to be asked for its file name; no value is read or set through it. The title
    // "Abc" gives a path ending in Abc.ini.
    const QSettings place(QSettings::IniFormat, QSettings::UserScope, kSettingsCompany,
                          QString::fromStdString(application));
    return place.fileName().toStdString();
}

}  // namespace

QtSettingsStore::QtSettingsStore(const std::string& application)
    : QtSettingsStore(InFile{}, StandardPath(application)) {}

// The empty InFile tag keeps a file path apart from an application title, as both may start out as
// strings.
QtSettingsStore::QtSettingsStore(InFile, std::filesystem::path file) : store_(std::move(file)) {}

std::unique_ptr<QtSettingsStore> QtSettingsStore::AtFile(const std::string& path) {
    return std::make_unique<QtSettingsStore>(InFile{}, std::filesystem::path(path));
}

QtSettingsStore::~QtSettingsStore() = default;

std::string QtSettingsStore::FileName() const {
    return store_.File().string();
}

std::optional<std::string> QtSettingsStore::Read(const std::string& section,
                                                 const std::string& key) const {
    return store_.Read(section, key);
}

bool QtSettingsStore::Write(const std::string& section, const std::string& key,
                            const std::string& value) {
    // LastError asks this same store_, so both answers come from one place.
    return store_.Write(section, key, value);
}

}  // namespace vadoreru
