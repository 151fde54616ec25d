/*
 * Builds what a simulated receiver remembers at power-up from an Identity. MakeVorrinState copies
 * the identity into the state, then derives the settings, the download areas and the tables from
 * it. RestoreFactorySettings runs the same settings builder again on the copy kept in the state,
 * so factory values follow the identity and not just the settings table. The two area lookups
 * return pointers into the state's own vector, or null when nothing matches; adding or removing
 * areas makes such a pointer stale.
 */
#include "simulator/vorrin/vorrin_state.h"

#include <numbers>

#include "simulator/core/c_text.h"
#include "simulator/core/version_text.h"
#include "simulator/vorrin/vorrin_settings.h"

namespace vadoreru::sim {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

// Falls back to the first channel when no number equals id.channel. Null means the list is empty,
// so the caller must test before using it.
const Channel* CurrentChannel(const Identity& id) {
    for (const Channel& c : id.channels) {
        if (c.number == id.channel) return &c;
    }
    return id.channels.empty() ? nullptr : &id.channels.front();
}

std::vector<VorrinArea> FactoryAreas(const Identity& id) {
    // Receivers with an early kernel have twelve download areas, the others four.
    const bool twelve = !id.thirdVersion.empty() && CompareVersion(id.thirdVersion, "02.00.00") < 0;
    std::vector<VorrinArea> areas;
    for (int n = 0; n < (twelve ? 12 : 4); ++n) {
        // Areas lie 0x40000 apart, so area 3 starts at 0xC0000.
        areas.push_back({n, static_cast<unsigned>(n) * 0x40000u, "BLANK", "blank"});
    }
    areas[0].status = "KERNEL";
    areas[0].version = id.thirdVersion.empty() ? "01.00.00" : id.thirdVersion;
    // With autodownload set, just the kernel area is filled, and ActiveArea() then returns null.
    if (id.autodownload) return areas;
    areas[1].status = "ACTIVE";
    areas[1].version = id.firmwareVersion;
    areas[2].status = "OK";
    // Keeps the first six characters and ends in "00": "02.13.03" becomes "02.13.00".
    areas[2].version = id.firmwareVersion.substr(0, 6) + "00";
    if (id.options.find("DATA") != std::string::npos) {
        areas[3].status = "DATA";
        areas[3].version = "log data";
    }
    return areas;
}

std::map<std::string, std::string, std::less<>> FactorySettings(const Identity& id) {
    std::map<std::string, std::string, std::less<>> settings;
    // The order of the three layers matters: table defaults first, then values derived from the
    // identity, then the identity's explicit values.
    for (const VorrinSettingRow& row : VorrinSettingRows()) {
        settings[std::string(row.mnemonic)] = std::string(row.factory);
    }
    settings["DM"] = ToUpper(id.mode);
    settings["CR"] = FormatWire("%d,8,N,1", id.baud == 0 ? 9600 : id.baud);
    settings["MOC"] = FormatWire("%04X", id.messageOutputControl);
    settings["LG"] = id.dataLogging ? "ON" : "OFF";
    settings["VASBUFFER"] = id.vasBuffering ? "ON" : "OFF";
    settings["MTGPSTYPE"] = ToUpper(id.gpsType);
    // Without a channel, FR, SR and UP keep their table defaults.
    if (const Channel* c = CurrentChannel(id)) {
        settings["FR"] = FormatWire("%u", c->frequencyHz);
        settings["SR"] = FormatWire("%d", c->symbolRate);
        settings["UP"] = c->name;
    }
    // Written last so that these win over both earlier layers; a mnemonic that has no table row is
    // added as well.
    for (const auto& [mnemonic, value] : id.vorrinValues)
        settings[mnemonic] = value;
    return settings;
}

}  // namespace

VorrinArea* VorrinState::ActiveArea() {
    for (VorrinArea& a : areas) {
        if (a.status == "ACTIVE") return &a;
    }
    return nullptr;
}

// Searches by the stored number, not by position, so -1 (no area chosen) gives null.
VorrinArea* VorrinState::Area(int number) {
    for (VorrinArea& a : areas) {
        if (a.number == number) return &a;
    }
    return nullptr;
}

VorrinState MakeVorrinState(const Identity& id) {
    VorrinState s;
    s.identity = id;
    s.settings = FactorySettings(id);
    s.echo = id.echo;
    s.baud = id.baud;
    s.areas = FactoryAreas(id);
    s.temperatureMin = id.temperature - 3;
    s.temperatureMax = id.temperature + 4;
    const std::vector<std::string> almanac = {
        "01 0.00488 503712 -7.886E-09 0.96040 -2.04752 -1.73163 5153.703 0.00012 0.00000",
        "02 0.01392 503712 -8.057E-09 0.94187 1.09627 2.61590 5153.623 -0.00003 0.00000",
        "03 0.00224 503712 -7.737E-09 0.95567 -0.98014 0.52861 5153.661 0.00025 0.00000",
        "05 0.00514 503712 -7.886E-09 0.94412 2.13550 -0.31208 5153.597 -0.00009 0.00000",
        "06 0.00691 503712 -8.126E-09 0.95102 0.07233 1.92244 5153.702 0.00031 0.00000",
        "07 0.00877 503712 -7.714E-09 0.97066 -3.01547 -2.40011 5153.587 0.00005 0.00000",
    };
    // More lines than the six repeat them (a receiver keeps several almanac weeks).
    for (int i = 0; i < id.almanacLines; ++i)
        s.almanac.push_back(almanac[static_cast<std::size_t>(i) % almanac.size()]);
    for (const Site& site : id.remoteSites) {
        s.sites.push_back(FormatWire("%04d %.5f %.5f 45.2 %s", site.id, id.latitudeDeg,
                                     id.longitudeDeg, site.usable ? "IN-USE" : "SPARE"));
    }
    s.log = {"2025-12-30 08:14:02 Power up", "2025-12-30 08:14:09 L-band lock",
             "2025-12-31 17:40:55 Power up"};
    // The entry number doubles as seconds since midnight: entry 3725 is stamped 01:02:05. The hour
    // wraps at 24 while the date stays the same.
    for (int i = 1; i <= id.logLines; ++i)
        s.log.push_back(FormatWire("2026-01-02 %02d:%02d:%02d Entry %05d", i / 3600 % 24,
                                   i / 60 % 60, i % 60, i));
    for (const Channel& c : id.channels) {
        // Service ids run from 1 to 31, the range the service table command also accepts; other
        // channels get no row.
        if (c.number < 1 || c.number > 31) continue;
        s.services.push_back({c.number, c.frequencyHz, c.symbolRate, 0.0,
                              c.longitudeDeg * kRadPerDeg, c.name + " (" + c.name + " beam)"});
    }
    s.serviceIds = {{0x0A1B, 0x55AA, 0x3C},
                    {0x0A2C, 0x3C3C, std::nullopt},
                    {0x0B1D, 0x0F0F, 0x00},
                    {0x0C2E, 0x6969, std::nullopt}};
    s.cells = {{3, 101, 0.898460, -0.000026}, {7, 45, 0.900912, 0.010472}};
    int index = 0;
    // The index counts from 0 and is also the bit number that a site has in the GLONASS mask
    // command.
    for (const Site& site : id.glonassSites) {
        s.glonass.push_back({index++, site.id, site.selected, false});
    }
    // One deleted site is added after the configured ones, so the table has a "<deleted>" row even
    // when the identity lists no sites.
    s.glonass.push_back({index++, 106, false, true});
    return s;
}

void RestoreFactorySettings(VorrinState& state) {
    state.settings = FactorySettings(state.identity);
    // Whatever speed it was set to, the command port is back at its factory line setting.
    state.settings["CR"] = "9600,8,N,1";
    // Echo comes back on even if the identity started with it off.
    state.echo = true;
}

}  // namespace vadoreru::sim
