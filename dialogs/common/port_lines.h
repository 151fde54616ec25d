#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vadoreru {

// The line parameters of one of the receiver's own ports as the port dialog shows them: positions
// in its controls, -1 where nothing is chosen.
struct PortChoices {
    int baud = -1;      // position in the dialog's (cut) baud list
    int parity = -1;    // position in the dialog's parity list
    int dataBits = -1;  // 0 = 7 bits, 1 = 8 bits
    int stopBits = -1;  // 0 = one, 1 = two
    bool enabled = true;
    int output = 0;  // 0 broadcast messages, 1 diagnostic messages
    friend bool operator==(const PortChoices&, const PortChoices&) = default;
};

// Which of a receiver's ports, by the first letter of its name.
enum class OstrelPort { kRtcmOutput, kNmeaInput, kDiagnosticOutput };
enum class ZembaPort { kCommand, kData };

// Every baud item the dialog's template offers, and the parity items.
const std::vector<std::string>& AllPortBaudItems();
const std::vector<std::string>& AllPortParityItems();

// What a Vorrin port offers. v is the firmware version's first 8 characters; the physical
// auxiliary port of an early unit (hardware number below 1), and any port of early firmware, runs
// at 600 … 9600 baud only (1200 … 9600 without the full rate list); 57600 baud needs firmware
// 01.02.28 … below 02.00.00, or 02.02.28 on.
struct VorrinPortFacts {
    std::string_view firmware;
    int hardwareNumber = -1;
    bool newFirmware = true;
    bool auxiliaryPort = false;  // the port asked is AR
    bool commandPort = false;    // the port asked is CR
    bool swapped = false;
};
std::vector<std::string> VorrinBaudItems(const VorrinPortFacts& facts);
// The Ostrel and Zemba ports: 300 … 38400 baud; parity None, Odd, Even.
std::vector<std::string> ShortBaudItems();
std::vector<std::string> ShortParityItems();

// The query answers. Nothing when the answer cannot be read, or names another port.
std::optional<PortChoices> ReadVorrinPort(std::string_view reply,
                                          const std::vector<std::string>& baudItems);
std::optional<PortChoices> ReadOstrelPort(std::string_view reply, OstrelPort port);
std::optional<PortChoices> ReadZembaPort(std::string_view reply, ZembaPort port,
                                         const std::vector<std::string>& baudItems);

// The set payloads, from complete choices.
std::string VorrinPortPayload(const PortChoices& c, const std::vector<std::string>& baudItems);
std::string OstrelPortPayload(const PortChoices& c, OstrelPort port);
std::string ZembaPortPayload(const PortChoices& c, ZembaPort port,
                             const std::vector<std::string>& baudItems);

// The query payloads of the Ostrel and Zemba ports.
std::string_view OstrelQueryPayload(OstrelPort port);
std::string_view ZembaQueryPayload(ZembaPort port);

}  // namespace vadoreru
