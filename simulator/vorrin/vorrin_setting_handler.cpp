#include "simulator/core/version_text.h"
#include "simulator/vorrin/vorrin_handlers.h"
#include "simulator/vorrin/vorrin_settings.h"

namespace vadoreru::sim::vorrin {

namespace {

bool HasOption(const VorrinState& s, std::string_view option) {
    return s.identity.options.find(option) != std::string::npos;
}

// Whether the receiver can run in this detector mode with its options and firmware.
bool ModeAvailable(const VorrinState& s, std::string_view mode) {
    if (mode == "VBS") return HasOption(s, "VBS");
    if (mode == "VRC") return HasOption(s, "VRC");
    if (mode == "HP") {
        const auto moc = ParseInteger(s.Setting("MOC"), 16).value_or(0);
        return HasOption(s, "VBS") && (moc & 1) != 0 &&
               VersionAtLeast(s.identity.firmwareVersion, "02.13.03");
    }
    if (mode == "OFF") return VersionAtLeast(s.identity.firmwareVersion, "01.02.08");
    return !HasOption(s, "DATA");  // RTCM, RAW, PROM
}

// Firmware before 01.02.23, and the 02 line before 02.02.23, has the CANBUS output only on or off.
bool CanbusOnOffOnly(const VorrinState& s) {
    const std::string_view firmware = s.identity.firmwareVersion;
    return CompareVersion(firmware, "01.02.23") < 0 ||
           (VersionAtLeast(firmware, "02.00.00") && CompareVersion(firmware, "02.02.23") < 0);
}

// Whether this firmware takes the value, beyond what the setting's row allows.
bool FirmwareTakes(const VorrinState& s, std::string_view key, std::string_view value) {
    if (key == "DM") return ModeAvailable(s, value);
    if (key == "MTCANBUS" && CanbusOnOffOnly(s)) return value == "ON" || value == "OFF";
    return true;
}

}  // namespace

void Setting(Context& c) {
    VorrinState& s = c.state;
    const VorrinSettingRow* row = FindVorrinSetting(c.call.mnemonic);
    if (row == nullptr || (c.call.HasPayload() && !c.call.IsSet())) {
        c.out.Error();
        return;
    }
    const std::string key(row->mnemonic);
    if (!c.call.IsSet()) {
        c.out.Line(SettingReply(*row, s.Setting(key)));
        c.out.Ok();
        return;
    }
    const std::optional<std::string> value = AcceptSetting(*row, c.call.Value(), s.Setting(key));
    if (!value || !FirmwareTakes(s, key, *value)) {
        c.out.Error();
        return;
    }
    s.settings[key] = *value;
    c.out.Line(SettingReply(*row, *value));
    c.out.Ok();
    // The command port takes its new speed once it has answered at the old one.
    if (key == "CR" && s.baud != 0) {
        s.baud =
            static_cast<int>(ParseInteger(value->substr(0, value->find(','))).value_or(s.baud));
        c.out.Note(FormatWire("command port now at %d baud", s.baud));
    }
}

}  // namespace vadoreru::sim::vorrin
