#pragma once

// Where the application keeps its own values in the settings store.

namespace vadoreru::settings {

inline constexpr const char* kMain = "Main";
inline constexpr const char* kUpdateRate = "UpdateRate";
inline constexpr const char* kPreferencesLo = "PreferencesLo";
inline constexpr const char* kPreferencesHi = "PreferencesHi";
inline constexpr const char* kDefaultFamily = "DefaultFamily";

inline constexpr int kDefaultUpdateRateMs = 2000;
inline constexpr unsigned kAllConfirmations = 0xFFFFFFFFu;

}  // namespace vadoreru::settings
