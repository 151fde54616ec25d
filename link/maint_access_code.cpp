/*
 * Decides which maintenance access code applies to a receiver, and keeps codes in the settings
 * store. A lookup goes from the override through the codes of this run to the receiver's own key
 * and the default key, and the first one present wins. Settings are read afresh at each lookup, so
 * a stored change takes effect at once unless an override or a code of the run hides it.
 */
#include "link/maint_access_code.h"

#include <cstdlib>

namespace vadoreru {

namespace {

std::string KeyOf(std::int32_t serialNumber) {
    return std::to_string(serialNumber);
}

}  // namespace

std::optional<std::int32_t> ParseAccessCode(const std::string& text) {
    // Eleven characters hold a sign and ten digits, enough for both ends of the range, and keep
    // the number small enough that strtoll cannot overflow.
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (at == text.size()) return std::nullopt;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < -2147483648LL || value > 4294967295LL) return std::nullopt;
    // Values above 2147483647 wrap to the negative form of the same 32 bits: "4294967295" becomes
    // -1, just as "-1" does.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> MaintAccessCode::Read(const std::string& key) const {
    if (settings_ == nullptr) return std::nullopt;
    const std::optional<std::string> text = settings_->Read(kSection, key);
    // Text that does not parse counts as no code, so the lookup moves on to the next source.
    return text ? ParseAccessCode(*text) : std::nullopt;
}

std::optional<std::int32_t> MaintAccessCode::Stored(std::int32_t serialNumber) const {
    return Read(KeyOf(serialNumber));
}

std::optional<std::int32_t> MaintAccessCode::StoredDefault() const {
    return Read(kDefaultKey);
}

std::int32_t MaintAccessCode::For(std::int32_t serialNumber) const {
    if (override_) return *override_;
    if (const auto it = forRun_.find(serialNumber); it != forRun_.end()) return it->second;
    // Presence is tested, not the value: a kept code of 0 ends the search before the default key.
    if (const auto own = Stored(serialNumber)) return *own;
    return StoredDefault().value_or(kDefaultCode);
}

// Must consult the same sources as For, apart from its built-in fallback, which does not count as
// known.
bool MaintAccessCode::IsKnown(std::int32_t serialNumber) const {
    return override_ || forRun_.contains(serialNumber) || Stored(serialNumber) || StoredDefault();
}

void MaintAccessCode::UseForRun(std::int32_t serialNumber, std::int32_t code) {
    forRun_[serialNumber] = code;
}

bool MaintAccessCode::Store(std::int32_t serialNumber, std::int32_t code) {
    // For prefers a code of the run, so an old one left here would hide the code now being stored.
    forRun_.erase(serialNumber);
    return settings_ && settings_->Write(kSection, KeyOf(serialNumber), std::to_string(code));
}

bool MaintAccessCode::StoreDefault(std::int32_t code) {
    return settings_ && settings_->Write(kSection, kDefaultKey, std::to_string(code));
}

bool MaintAccessCode::Forget(std::int32_t serialNumber) {
    forRun_.erase(serialNumber);
    if (settings_ == nullptr || !Stored(serialNumber)) return true;
    // An empty value reads as no code, so the default applies again.
    return settings_->Write(kSection, KeyOf(serialNumber), "");
}

std::string MaintAccessCode::LastError() const {
    return settings_ ? settings_->LastError() : "there is no settings store";
}

}  // namespace vadoreru
