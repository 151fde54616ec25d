#include "platform/qt/qt_settings_store.h"

#include <QFile>
#include <QSettings>
#include <QString>

namespace vadoreru {
namespace {

QString KeyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

}  // namespace

QtSettingsStore::QtSettingsStore(const std::string& application)
    : QtSettingsStore(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                  kSettingsCompany,
                                                  QString::fromStdString(application))) {}

QtSettingsStore::QtSettingsStore(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)) {}

std::unique_ptr<QtSettingsStore> QtSettingsStore::AtFile(const std::string& path) {
    return std::make_unique<QtSettingsStore>(
        std::make_unique<QSettings>(QString::fromStdString(path), QSettings::IniFormat));
}

QtSettingsStore::~QtSettingsStore() = default;

std::string QtSettingsStore::FileName() const {
    return settings_->fileName().toStdString();
}

std::optional<std::string> QtSettingsStore::Read(const std::string& section,
                                                 const std::string& key) const {
    const QVariant value = settings_->value(KeyPath(section, key));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

bool QtSettingsStore::Write(const std::string& section, const std::string& key,
                            const std::string& value) {
    settings_->setValue(KeyPath(section, key), QString::fromStdString(value));
    settings_->sync();
    if (settings_->status() != QSettings::NoError) {
        lastError_ = "could not write " + FileName();
        return false;
    }
    // QSettings creates the file with the process's umask; the owner alone may read it.
    QFile::setPermissions(settings_->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

}  // namespace vadoreru
