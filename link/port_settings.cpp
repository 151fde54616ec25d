/*
 * Translates between the port choices kept in the settings and the line parameters a serial port
 * is opened with. LoadPortSettings yields dialog positions, and DeriveLineSettings checks them and
 * turns them into real values, which PortTitle and ReadIntervalTimeoutMs then work from. The last
 * identified family is kept in the same settings section, for one port at a time.
 */
#include "link/port_settings.h"

#include <array>

#include "commands/wire_text.h"

namespace vadoreru {

namespace {

// The position is the stored choice, so entries must not be reordered or removed. Positions 9 and
// 10 share a rate; LineSettings::baudChoice is what still tells them apart.
constexpr std::array<int, 11> kBaudRates = {150,  300,   600,   1200,  2400, 4800,
                                            9600, 19200, 38400, 57600, 57600};
constexpr const char* kParityLetters = "NOEMS";

}  // namespace

// A missing number becomes -1, which DeriveLineSettings refuses, so a partly filled section never
// yields line settings.
PortSettings LoadPortSettings(const SettingsStore& store) {
    PortSettings s;
    s.port = store.GetText(kPortSection, "Port");
    s.baudRate = store.GetInt(kPortSection, "BaudRate", -1);
    s.dataBits = store.GetInt(kPortSection, "DataBits", -1);
    s.parity = store.GetInt(kPortSection, "Parity", -1);
    s.stopBits = store.GetInt(kPortSection, "StopBits", -1);
    s.flow = store.GetInt(kPortSection, "Flow", -1);
    return s;
}

bool StorePortSettings(SettingsStore& store, const PortSettings& s) {
    // The chain stops at the first failure; values before it have already been handed to the
    // store.
    return store.SetText(kPortSection, "Port", s.port) &&
           store.SetInt(kPortSection, "BaudRate", s.baudRate) &&
           store.SetInt(kPortSection, "DataBits", s.dataBits) &&
           store.SetInt(kPortSection, "Parity", s.parity) &&
           store.SetInt(kPortSection, "StopBits", s.stopBits) &&
           store.SetInt(kPortSection, "Flow", s.flow);
}

std::optional<int> BaudRateOfChoice(int choice) {
    if (choice < 0 || choice >= static_cast<int>(kBaudRates.size())) return std::nullopt;
    return kBaudRates[static_cast<std::size_t>(choice)];
}

std::optional<LineSettings> DeriveLineSettings(const PortSettings& s) {
    const std::optional<int> rate = BaudRateOfChoice(s.baudRate);
    // Every choice is checked before any is used. For port "COM3", baud choice 6, data bits 1 and
    // 0 for the rest give 9600 baud, 8 data bits, no parity and one stop bit, which PortTitle
    // shows as "COM3:9600,8,N,1".
    if (!rate || s.port.empty() || s.dataBits < 0 || s.dataBits > 1 || s.parity < 0 ||
        s.parity > 4 || s.stopBits < 0 || s.stopBits > 1 || s.flow < 0 || s.flow > 3) {
        return std::nullopt;
    }
    LineSettings line;
    line.portName = s.port;
    line.baudChoice = s.baudRate;
    line.baudRate = *rate;
    line.dataBits = s.dataBits == 0 ? 7 : 8;
    line.parity = s.parity;
    line.stopBits = s.stopBits == 0 ? 1 : 2;
    line.flow = s.flow;
    return line;
}

LineSettings FactoryLineSettings(const std::string& portName) {
    LineSettings line;
    line.portName = portName;
    // Must stay the position of 9600 in kBaudRates, as the next line sets the rate separately.
    line.baudChoice = 6;
    line.baudRate = 9600;
    line.dataBits = 8;
    line.parity = LineSettings::kNone;
    line.stopBits = 1;
    line.flow = 0;
    return line;
}

std::string PortTitle(const LineSettings& s) {
    // The range check keeps the index inside the five letters.
    const char parity = (s.parity >= 0 && s.parity <= 4) ? kParityLetters[s.parity] : '?';
    return FormatC("%s:%u,%d,%c,%d", s.portName.c_str(), static_cast<unsigned>(s.baudRate),
                   s.dataBits, parity, s.stopBits);
}

int ReadIntervalTimeoutMs(const LineSettings& s) {
    // Parity checking is never turned on, so no parity bit is counted.
    const int bitsPerChar = 1 + s.dataBits + (s.stopBits == 2 ? 2 : 1);
    // Guards the division below against a zero denominator.
    if (s.baudRate <= 0 || s.dataBits <= 0) return 0;
    // ceil((c * 1000 / baud) * 8 / dataBits) in whole milliseconds, in integers.
    const long long numerator = static_cast<long long>(bitsPerChar) * 1000 * 8;
    const long long denominator = static_cast<long long>(s.baudRate) * s.dataBits;
    // Each character time is rounded up before it is tripled. At 9600 baud with 8 data bits and
    // one stop bit, 80000 / 76800 rounds up to 2, giving 6 ms.
    return static_cast<int>(3 * ((numerator + denominator - 1) / denominator));
}

int LoadLastFamily(const SettingsStore& store, const std::string& portName) {
    if (portName.empty() || store.GetText(kPortSection, "LastFamilyPort") != portName) return 0;
    return store.GetInt(kPortSection, "LastFamily", 0);
}

// Storing for another port replaces the one remembered before. Family 0 for a port not remembered
// writes nothing, since LoadLastFamily already answers 0 for it.
bool StoreLastFamily(SettingsStore& store, const std::string& portName, int family) {
    if (portName.empty()) return true;
    if (LoadLastFamily(store, portName) == family) return true;  // no write on every identification
    return store.SetText(kPortSection, "LastFamilyPort", portName) &&
           store.SetInt(kPortSection, "LastFamily", family);
}

}  // namespace vadoreru
