#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "simulator/identity.h"

namespace vadoreru::sim {

// One download area of a Vorrin receiver: what the "SD" table lists.
struct VorrinArea {
    int number = 0;
    unsigned address = 0;
    std::string status;   // "KERNEL", "ACTIVE", "OK", "BLANK", "DATA", "BAD"
    std::string version;  // "02.13.03", or "blank"
};

struct VorrinService {
    int id = 0;
    std::uint32_t frequencyHz = 0;
    int symbolRate = 2438;
    double latitudeRad = 0;
    double longitudeRad = 0;
    std::string name;
};

struct VorrinServiceId {
    unsigned id = 0;
    unsigned vector = 0;
    std::optional<unsigned> flush;  // none: discovered by the receiver
};

struct VorrinCell {
    int cell = 0;
    int site = 0;
    double latitudeRad = 0;
    double longitudeRad = 0;
};

struct VorrinGlonassSite {
    int index = 0;
    int site = 0;
    bool on = false;
    bool deleted = false;
};

// What a Vorrin receiver is waiting to be told "Y" (or "N") about.
enum class VorrinPrompt { kNone, kFactoryDefaults, kDownload, kSwitch, kProgramMode };

// How the receiver reads its lines at the moment.
enum class VorrinLineMode { kCommands, kDownload, kTableLoad, kProgramMode };

// Everything a simulated Vorrin receiver remembers. Settings that persist are kept by mnemonic.
struct VorrinState {
    Identity identity;
    std::map<std::string, std::string, std::less<>> settings;
    bool echo = true;
    bool maintenance = false;
    bool accessGranted = false;
    int baud = 0;

    VorrinPrompt prompt = VorrinPrompt::kNone;
    int promptArea = -1;
    std::string promptText;  // program mode: the mode asked for

    VorrinLineMode lineMode = VorrinLineMode::kCommands;
    int transferArea = -1;
    int transferLines = 0;
    std::string loadingTable;  // "ALMANAC" or "SITES"
    std::vector<std::string> loadedLines;
    std::int64_t programModeQuietSince = 0;

    std::vector<std::string> almanac;
    std::vector<std::string> sites;
    std::vector<std::string> log;
    std::vector<VorrinArea> areas;
    std::vector<VorrinService> services;
    std::vector<VorrinServiceId> serviceIds;
    std::vector<VorrinCell> cells;
    std::vector<VorrinGlonassSite> glonass;
    double temperatureMin = 0;
    double temperatureMax = 0;
    unsigned vasBytes = 1024;

    std::string Setting(std::string_view mnemonic) const {
        auto it = settings.find(mnemonic);
        return it == settings.end() ? std::string() : it->second;
    }
    VorrinArea* ActiveArea();
    VorrinArea* Area(int number);
};

// The factory state of a receiver with this identity: settings, tables, areas.
VorrinState MakeVorrinState(const Identity& identity);
// Settings back to their factory values (the tables and areas stay).
void RestoreFactorySettings(VorrinState& state);

}  // namespace vadoreru::sim
