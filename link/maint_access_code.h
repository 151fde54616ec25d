#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/settings_store.h"

namespace vadoreru {

// The maintenance access codes the "PW" command needs. They are kept in the settings, section
// "Maintenance", under the receiver's serial number, falling back to the key "Default" (0 when
// that is missing too); a code given for this run (the command line or the environment) comes
// before both, and a code the user typed without keeping it lasts for the run. A code is a secret:
// nothing prints, logs or shows it.
class MaintAccessCode {
  public:
    static constexpr std::int32_t kDefaultCode = 0;
    static constexpr const char* kSection = "Maintenance";
    static constexpr const char* kDefaultKey = "Default";

    // settings may be nullptr (nothing kept, nothing stored).
    explicit MaintAccessCode(SettingsStore* settings) : settings_(settings) {}

    // A code for every receiver of this run.
    void SetOverride(std::optional<std::int32_t> code) { override_ = code; }

    // The code to send to the receiver with that serial number.
    std::int32_t For(std::int32_t serialNumber) const;
    // Whether anything names a code for the receiver: the override, a code of the run, its own
    // key or the default key. Otherwise the desktop program asks for it once.
    bool IsKnown(std::int32_t serialNumber) const;

    // The code kept for that receiver alone, or under "Default".
    std::optional<std::int32_t> Stored(std::int32_t serialNumber) const;
    std::optional<std::int32_t> StoredDefault() const;

    // Uses the code for the receiver until the program ends.
    void UseForRun(std::int32_t serialNumber, std::int32_t code);
    // Keeps the code in the settings; false when the settings could not be written.
    bool Store(std::int32_t serialNumber, std::int32_t code);
    bool StoreDefault(std::int32_t code);
    // Forgets the receiver's own code (the default applies again).
    bool Forget(std::int32_t serialNumber);
    // Why the last Store, StoreDefault or Forget failed, as the settings store tells it.
    std::string LastError() const;

    // Whether the user has been asked for the receiver's code in this run.
    bool Asked(std::int32_t serialNumber) const { return asked_.contains(serialNumber); }
    void MarkAsked(std::int32_t serialNumber) { asked_.insert(serialNumber); }

  private:
    std::optional<std::int32_t> Read(const std::string& key) const;

    SettingsStore* settings_;
    std::optional<std::int32_t> override_;
    std::map<std::int32_t, std::int32_t> forRun_;
    std::set<std::int32_t> asked_;
};

// A code as the user or the command line gives it: a signed 32-bit decimal number, or one that
// fits 32 bits unsigned (the receiver takes both forms of the same code); nothing otherwise.
std::optional<std::int32_t> ParseAccessCode(const std::string& text);

}  // namespace vadoreru
