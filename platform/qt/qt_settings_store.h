#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/settings_store.h"

namespace vadoreru {

// The per-user settings in an INI file at the platform's standard place, below the company
// "Quelm" and the application's title. Qt only finds the place; the file is kept by the core's
// IniSettingsStore, so the desktop program writes it the way the command-line tool does: through
// a temporary file that is synced, renamed over the old one and made readable by its owner only
// before it holds anything (it may hold maintenance access codes), the folder synced after.
class QtSettingsStore final : public SettingsStore {
  public:
    explicit QtSettingsStore(const std::string& application);
    // A store in an INI file of the caller's choosing (tests).
    static std::unique_ptr<QtSettingsStore> AtFile(const std::string& path);
    struct InFile {};
    QtSettingsStore(InFile, std::filesystem::path file);
    ~QtSettingsStore() override;

    std::optional<std::string> Read(const std::string& section,
                                    const std::string& key) const override;
    bool Write(const std::string& section, const std::string& key,
               const std::string& value) override;
    std::string LastError() const override { return store_.LastError(); }
    std::string FileName() const;

  private:
    IniSettingsStore store_;
};

}  // namespace vadoreru
