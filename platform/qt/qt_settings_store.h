#pragma once

#include <memory>
#include <string>

#include "platform/core/settings_store.h"

class QSettings;

namespace vadoreru {

// The per-user settings in an INI file at the platform's standard place, below the company
// "Quelm" and the application's title. The file is readable by its owner only: it may hold the
// maintenance access codes.
class QtSettingsStore final : public SettingsStore {
  public:
    explicit QtSettingsStore(const std::string& application);
    // A store in an INI file of the caller's choosing (tests).
    static std::unique_ptr<QtSettingsStore> AtFile(const std::string& path);
    explicit QtSettingsStore(std::unique_ptr<QSettings> settings);
    ~QtSettingsStore() override;

    std::optional<std::string> Read(const std::string& section,
                                    const std::string& key) const override;
    bool Write(const std::string& section, const std::string& key,
               const std::string& value) override;
    std::string LastError() const override { return lastError_; }
    std::string FileName() const;

  private:
    std::unique_ptr<QSettings> settings_;
    std::string lastError_;
};

}  // namespace vadoreru
