/*
 * Translates between a receiver port's settings as command text and the positions a dialog shows,
 * and decides which rates and parities are offered. The readers turn a query answer into
 * PortChoices, with -1 for a value that has no position; the payload functions turn complete
 * choices back into text. A baud position means something only together with the list it was taken
 * from, so reading and writing must use the same list.
 */
#include "dialogs/common/port_lines.h"

#include <algorithm>

#include "commands/wire_text.h"

namespace vadoreru {

namespace {

// A letter's index is its position in AllPortParityItems: N 0, O 1, E 2, M 3, S 4.
constexpr std::string_view kVorrinParityLetters = "NOEMS";
// The Ostrel's line code: bit 0 the stop bits, code / 2 the parity (Even, Odd, None).
constexpr int kOstrelEvenCode = 0;
constexpr int kOstrelOddCode = 2;
constexpr int kOstrelNoneCode = 4;
// Parity positions in the short list.
constexpr int kShortNone = 0;
constexpr int kShortOdd = 1;
constexpr int kShortEven = 2;

std::vector<std::string> Without(std::vector<std::string> items,
                                 std::initializer_list<std::string_view> gone) {
    std::erase_if(items, [&](const std::string& item) {
        return std::find(gone.begin(), gone.end(), item) != gone.end();
    });
    return items;
}

// Both ends are included, hence to + 1. Both texts must be in the full list, the lower rate first.
// "1200" and "9600" give 1200, 2400, 4800 and 9600.
std::vector<std::string> Between(std::string_view first, std::string_view last) {
    const std::vector<std::string>& all = AllPortBaudItems();
    const auto from = std::find(all.begin(), all.end(), first);
    const auto to = std::find(all.begin(), all.end(), last);
    return {from, to + 1};
}

int PositionOf(const std::vector<std::string>& items, std::string_view text) {
    const auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// A position counted from the value's lowest allowed number, or -1 outside.
int Offset(int value, int low, int count) {
    return value >= low && value < low + count ? value - low : -1;
}

}  // namespace

const std::vector<std::string>& AllPortBaudItems() {
    // Between depends on this rising order, and the port dialog stores positions in this list as
    // the PC's baud choice.
    static const std::vector<std::string> items = {"150",  "300",  "600",   "1200",  "2400",
                                                   "4800", "9600", "19200", "38400", "57600"};
    return items;
}

const std::vector<std::string>& AllPortParityItems() {
    static const std::vector<std::string> items = {"None", "Odd", "Even", "Mark", "Space"};
    return items;
}

std::vector<std::string> VorrinBaudItems(const VorrinPortFacts& f) {
    const std::string_view v = f.firmware.substr(0, 8);
    // Comparing as text works because the version fields have two digits each: "01.02.30" and
    // "02.02.28" are fast, "02.01.05" is not.
    const bool fast = (v >= "01.02.28" && v < "02.00.00") || v >= "02.02.28";
    // With the ports swapped, it is the command port that sits on the physical auxiliary port.
    const bool physicalAuxiliary = (f.auxiliaryPort && !f.swapped) || (f.commandPort && f.swapped);
    if (f.hardwareNumber < 1 && (!f.newFirmware || physicalAuxiliary)) {
        return f.newFirmware ? Between("600", "9600") : Between("1200", "9600");
    }
    if (!fast) return Without(AllPortBaudItems(), {"57600"});
    return AllPortBaudItems();
}

std::vector<std::string> ShortBaudItems() {
    return Without(AllPortBaudItems(), {"57600", "150"});
}

std::vector<std::string> ShortParityItems() {
    // The order is kept, so None, Odd and Even have positions 0 to 2 in both parity lists.
    return Without(AllPortParityItems(), {"Space", "Mark"});
}

// "9600,8,N,1" gives dataBits 1, parity 0, stopBits 0 and the place of "9600" in baudItems. Fewer
// than four fields give nothing, while a readable but unknown value leaves only its own position
// at -1.
std::optional<PortChoices> ReadVorrinPort(std::string_view reply,
                                          const std::vector<std::string>& baudItems) {
    char rate[32] = {};
    int dataBits = 0;
    char parity = 0;
    int stopBits = 0;
    if (ScanC(reply, "%31[^,],%d,%c,%d", rate, &dataBits, &parity, &stopBits) < 4) {
        return std::nullopt;
    }
    PortChoices c;
    c.baud = PositionOf(baudItems, rate);
    c.dataBits = Offset(dataBits, 7, 2);
    c.stopBits = Offset(stopBits, 1, 2);
    const std::size_t letter = kVorrinParityLetters.find(parity);
    c.parity = letter == std::string_view::npos ? -1 : static_cast<int>(letter);
    return c;
}

// For kRtcmOutput, "0,T,1,6,4" reads as enabled, baud 5 ("9600" in the short list, as the reply
// counts rates from 1), one stop bit (4 & 1 is 0) and parity None (4 / 2 is 2).
std::optional<PortChoices> ReadOstrelPort(std::string_view reply, OstrelPort port) {
    int number = 0;
    char direction = 0;
    int mode = 0;
    int rate = 0;
    int lineCode = 0;
    if (ScanC(reply, "%d,%c,%d,%d,%d", &number, &direction, &mode, &rate, &lineCode) < 5) {
        return std::nullopt;
    }
    std::optional<OstrelPort> named;
    if (direction == 'R' && number == 0) named = OstrelPort::kNmeaInput;
    if (direction == 'T' && number == 0) named = OstrelPort::kRtcmOutput;
    if (direction == 'T' && number == 1) named = OstrelPort::kDiagnosticOutput;
    // An unknown pair of direction and number leaves named empty, which differs from every port as
    // well.
    if (named != port) return std::nullopt;
    PortChoices c;
    c.dataBits = 1;
    c.enabled = mode != 0;
    // Two output choices; a mode beyond them shows none, so OK asks for one.
    c.output = mode > 3 ? Offset(mode - 3, 0, 2) : 0;
    c.baud = Offset(rate - 1, 0, static_cast<int>(ShortBaudItems().size()));
    c.stopBits = lineCode & 1;
    switch (lineCode / 2) {
        case kOstrelEvenCode / 2:
            c.parity = kShortEven;
            break;
        case kOstrelOddCode / 2:
            c.parity = kShortOdd;
            break;
        case kOstrelNoneCode / 2:
            c.parity = kShortNone;
            break;
        default:
            c.parity = -1;
            break;
    }
    return c;
}

std::optional<PortChoices> ReadZembaPort(std::string_view reply, ZembaPort port,
                                         const std::vector<std::string>& baudItems) {
    char letter = 0;
    char rate[32] = {};
    if (ScanC(reply, "%c,%31s", &letter, rate) < 2) return std::nullopt;
    if (letter != (port == ZembaPort::kCommand ? 'B' : 'A')) return std::nullopt;
    PortChoices c;
    // The answer holds only a port letter and a rate; the other values are fixed.
    c.parity = kShortNone;
    c.stopBits = 0;
    c.dataBits = 1;
    c.baud = PositionOf(baudItems, rate);
    return c;
}

// The rate "9600" with dataBits 1, parity 0 and stopBits 0 gives "=9600,8,N,1". at() throws on a
// position of -1, so the choices must be complete.
std::string VorrinPortPayload(const PortChoices& c, const std::vector<std::string>& baudItems) {
    return FormatC("=%s,%d,%c,%d", baudItems.at(static_cast<std::size_t>(c.baud)).c_str(),
                   c.dataBits + 7, kVorrinParityLetters.at(static_cast<std::size_t>(c.parity)),
                   c.stopBits + 1);
}

// Must match what ReadOstrelPort takes apart. The diagnostic port, enabled, with output 1, baud 5,
// parity None and one stop bit gives "1,T,4,6,4"; a disabled port sends mode 0. Even parity adds
// nothing to the line code.
std::string OstrelPortPayload(const PortChoices& c, OstrelPort port) {
    std::string portPart;
    switch (port) {
        case OstrelPort::kDiagnosticOutput:
            portPart = FormatC("1,T,%d", c.enabled ? c.output + 3 : 0);
            break;
        case OstrelPort::kNmeaInput:
            portPart = FormatC("0,R,%d", c.enabled ? 2 : 0);
            break;
        case OstrelPort::kRtcmOutput:
            portPart = FormatC("0,T,%d", c.enabled ? 1 : 0);
            break;
    }
    int lineCode = c.stopBits;
    if (c.parity == kShortNone) lineCode += kOstrelNoneCode;
    if (c.parity == kShortOdd) lineCode += kOstrelOddCode;
    return FormatC("%s,%d,%d", portPart.c_str(), c.baud + 1, lineCode);
}

std::string ZembaPortPayload(const PortChoices& c, ZembaPort port,
                             const std::vector<std::string>& baudItems) {
    return FormatC("%c,%s", port == ZembaPort::kCommand ? 'B' : 'A',
                   baudItems.at(static_cast<std::size_t>(c.baud)).c_str());
}

std::string_view OstrelQueryPayload(OstrelPort port) {
    switch (port) {
        case OstrelPort::kDiagnosticOutput:
            return "1,T";
        case OstrelPort::kNmeaInput:
            return "0,R";
        case OstrelPort::kRtcmOutput:
            break;
    }
    return "0,T";
}

// These are the same letters that ReadZembaPort checks in the answer and ZembaPortPayload puts
// before the rate.
std::string_view ZembaQueryPayload(ZembaPort port) {
    return port == ZembaPort::kCommand ? "B" : "A";
}

}  // namespace vadoreru
