#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vadoreru::sim {

enum class Family { kVorrin, kOstrelMkIV, kOstrelMkV, kZemba };

// How a Vorrin writes its clock in the answer to TI (vorrin/vorrin_clock_text.h names the forms).
enum class ClockForm { kStandard, kLabelled, kDateFirst, kDashes, kDots, kIsoDate, kTwoDigitYear };

// Which identity answers an Ostrel (DDV) or a Zemba (RID) sends behind a damaged head line.
enum class HeadDamage { kNever, kOnce, kEveryTime };

// The code a standard Vorrin wants before it opens maintenance mode; the toolkit sends the same
// code by default, so the two change together.
inline constexpr std::int32_t kDefaultAccessCode = 0;

// "vorrin", "ostrel-mkiv", "ostrel-mkv", "zemba" (any letter case).
std::optional<Family> ParseFamily(std::string_view name);
std::string_view FamilyName(Family family);

// One satellite service a receiver knows: its channel (service) number, name, carrier, symbol
// rate, the descrambling parameters and the satellite's longitude.
struct Channel {
    int number = 0;
    std::string name;
    std::uint32_t frequencyHz = 0;
    int symbolRate = 2438;  // bits per second: 609, 1219, 2438 or 4876
    unsigned serviceId = 0;
    unsigned vector = 0;
    double longitudeDeg = 0;
};

// A reference station a receiver can put out corrections for.
struct Site {
    int id = 0;
    bool usable = true;
    bool selected = false;
};

// Everything that makes one simulated receiver this receiver and not another. Each family reads
// the fields that mean something to it.
struct Identity {
    Family family = Family::kVorrin;
    std::string preset;

    std::int32_t serialNumber = 0;
    std::string firmwareVersion;  // Vorrin "02.13.03"; Ostrel "1.03"; Zemba status firmware
    std::string versionText;      // Ostrel: the version field of the identity report
    std::string softwareVersion;  // Zemba: the software version of the identity report
    std::string dspVersion;       // Vorrin: second line of the full version report
    std::string thirdVersion;     // Vorrin: third line (the boot kernel in area 0)
    std::string downloadVersion;  // version an area holds after a download; empty: unchanged
    int hardwareNumber = -1;      // -1: the version report has no hardware line
    std::string model;
    std::string options;
    std::string gpsType;
    std::string mode;
    std::string memory;                // data memory ("4mb"; "0mb" for none)
    std::string memoryDevice = "1,1";  // Ostrel: what the memory device query reports
    int downloadMode = 0;  // Ostrel: the download mode at power-up (2: left in by a download)
    std::int32_t accessCode = 0;
    int baud = 0;  // the command port's speed; 0: the receiver follows any speed
    bool echo = true;
    bool echoIdentityQuery = true;  // Zemba: echo "$PSLIQ,RID" before the answer
    bool autodownload = false;      // Vorrin without main software
    bool dataLogging = false;
    bool vasBuffering = false;
    unsigned messageOutputControl = 0;
    int channel = 1;
    bool autoChannel = false;
    std::vector<Channel> channels;
    std::vector<Site> remoteSites;
    std::vector<Site> glonassSites;
    int signalQuality = 6;  // 0 .. 8
    double temperature = 41;
    int almanacLines = 6;   // Vorrin: almanac table lines at power-up
    int logLines = 0;       // Vorrin: internal log entries beyond the standard three
    int configLines = 0;    // Vorrin: lines the CONFIG report has beyond the standard ones
    int selfTestLines = 5;  // Vorrin: result lines of the self-test before "completed."
    double latitudeDeg = 51.4779;
    double longitudeDeg = -0.0015;
    std::int64_t clockOffsetS = 0;  // receiver clock minus the platform clock
    ClockForm clockForm = ClockForm::kStandard;
    HeadDamage identityHeadDamage = HeadDamage::kNever;
    // Lines nobody asked for (the chatter setting): every chatterEveryMs, right before each
    // answer, or both.
    bool chatterTimed = false;
    bool chatterBeforeAnswers = false;
    int chatterEveryMs = 200;
    // Vorrin: settings that differ from the factory values, by mnemonic ("FIXRATE", "2.5"), as
    // the receiver keeps them; they hold at power-up and after factory defaults.
    std::vector<std::pair<std::string, std::string>> vorrinValues;
    int debugEverySeconds = 0;  // Zemba: a debug message this often (0: only on events)
    // Zemba: how a port without outputs is reported: "B,NONE", "B," or "B".
    std::string noOutputsForm = "none";
    int bootStartMs = 50;  // Zemba: boot loader start-up before "####"
};

// The family's standard receiver with a preset applied ("" or "standard" for none).
struct IdentityResult {
    std::optional<Identity> identity;
    std::string error;
};
IdentityResult MakeIdentity(Family family, std::string_view preset);

// Changes one field by its key (as given to --set); returns an error text, or "" when done.
std::string ApplySetting(Identity& identity, std::string_view key, std::string_view value);

struct NamedEntry {
    std::string_view name;
    std::string_view description;
};
std::vector<NamedEntry> PresetsOf(Family family);
std::vector<NamedEntry> SettingKeys();

// "zemba: serial 1234, software 2.01.05, ..." for the ready line and the transcript header.
std::string DescribeIdentity(const Identity& identity);

}  // namespace vadoreru::sim
