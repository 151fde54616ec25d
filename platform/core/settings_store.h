#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vadoreru {

// Values by section, then by key.
using SettingsMap = std::map<std::string, std::map<std::string, std::string>>;

// The per-user settings store: integers and texts by section and key, below the company key
// "Quelm" and the application's title.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual std::optional<std::string> Read(const std::string& section,
                                            const std::string& key) const = 0;
    // False when the value could not be kept (the store names the reason in LastError).
    virtual bool Write(const std::string& section, const std::string& key,
                       const std::string& value) = 0;
    virtual std::string LastError() const { return {}; }

    int GetInt(const std::string& section, const std::string& key, int fallback) const;
    bool SetInt(const std::string& section, const std::string& key, int value);
    std::string GetText(const std::string& section, const std::string& key,
                        const std::string& fallback = {}) const;
    bool SetText(const std::string& section, const std::string& key, const std::string& value);
    // A 32-bit value kept as two 16-bit halves under two keys, low half first; a missing half
    // takes the matching half of fallback.
    std::uint32_t GetSplit32(const std::string& section, const std::string& lowKey,
                             const std::string& highKey, std::uint32_t fallback) const;
    bool SetSplit32(const std::string& section, const std::string& lowKey,
                    const std::string& highKey, std::uint32_t value);
};

inline constexpr const char* kSettingsCompany = "Quelm";

// Settings that live as long as the program (tests, the simulator's demo mode).
class MemorySettingsStore final : public SettingsStore {
  public:
    std::optional<std::string> Read(const std::string& section,
                                    const std::string& key) const override;
    bool Write(const std::string& section, const std::string& key,
               const std::string& value) override;

  private:
    SettingsMap values_;
};

// Settings in an INI file: "[Section]" lines, then "key=value" lines. Texts are kept with "\\",
// "\n" and "\r" escaped. Every change rewrites the file atomically, readable by its owner only. A
// damaged or missing file reads as empty: defaults apply, and the next change writes a good one.
class IniSettingsStore final : public SettingsStore {
  public:
    explicit IniSettingsStore(std::filesystem::path file);

    // ~/.config/Quelm/<application>.ini (XDG_CONFIG_HOME respected).
    static std::filesystem::path DefaultPath(const std::string& application);

    std::optional<std::string> Read(const std::string& section,
                                    const std::string& key) const override;
    bool Write(const std::string& section, const std::string& key,
               const std::string& value) override;
    std::string LastError() const override { return lastError_; }
    const std::filesystem::path& File() const { return file_; }

  private:
    void Load();
    std::string Render() const;

    std::filesystem::path file_;
    SettingsMap values_;
    std::string lastError_;
};

}  // namespace vadoreru
