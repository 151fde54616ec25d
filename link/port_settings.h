#pragma once

#include <optional>
#include <string>

#include "platform/core/serial_port.h"
#include "platform/core/settings_store.h"

namespace vadoreru {

inline constexpr const char* kPortSection = "CmdPort";

// The port settings as the configuration dialog stores them: every value is the position of the
// choice in the dialog, not a line parameter; -1 means "not chosen".
struct PortSettings {
    std::string port;   // "COM3", "/dev/ttyUSB0", a pseudo-terminal path
    int baudRate = -1;  // index into the baud list; 10 is the automatic sequence
    int dataBits = -1;  // 0 = 7 bits, 1 = 8 bits
    int parity = -1;    // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    int stopBits = -1;  // 0 = one, 1 = two
    int flow = -1;      // 0 None, 1 Software, 2 Hardware, 3 both
    // A "BaudRate" of -1 means no port has been configured yet.
    bool Configured() const { return baudRate != -1; }
    friend bool operator==(const PortSettings&, const PortSettings&) = default;
};

inline constexpr int kAutoBaudChoice = 10;

PortSettings LoadPortSettings(const SettingsStore& store);
bool StorePortSettings(SettingsStore& store, const PortSettings& settings);

// The line rate of a baud choice; the automatic sequence starts at 57600. nullopt outside 0 .. 10.
std::optional<int> BaudRateOfChoice(int choice);

// The line settings the stored choices describe; nullopt when a choice is missing or out of range.
std::optional<LineSettings> DeriveLineSettings(const PortSettings& settings);

// 9600 baud, 8 data bits, no parity, one stop bit, no flow control: what a receiver speaks after
// it was reset to its defaults.
LineSettings FactoryLineSettings(const std::string& portName);

// "%s:%u,%d,%c,%d": port name, baud rate, data bits, parity letter, stop bits.
std::string PortTitle(const LineSettings& settings);

// Three character times, rounded up, for a port that supports a read interval time-out.
int ReadIntervalTimeoutMs(const LineSettings& settings);

// The family last identified on a port, kept beside the port's settings ("LastFamily" and the
// port it was found on, "LastFamilyPort"), so that the next identification on that port asks that
// family first. 0 when none is kept for portName.
int LoadLastFamily(const SettingsStore& store, const std::string& portName);
bool StoreLastFamily(SettingsStore& store, const std::string& portName, int family);

}  // namespace vadoreru
