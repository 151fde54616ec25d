// The rules of the receiver-port dialog on their own: which rates a port offers, how each
// family's answer reads and what each family's set says.
#include "dialogs/common/port_lines.h"

#include <gtest/gtest.h>

namespace vadoreru {
namespace {

using Items = std::vector<std::string>;

// Tests below give a rate by its position in such a list: in kAll 9600 is 6, 19200 is 7 and 57600
// is 9. A rate inserted or moved here shifts those expected numbers.
const Items kAll = {"150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600"};
const Items kNo57600 = {"150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400"};
const Items k600To9600 = {"600", "1200", "2400", "4800", "9600"};
const Items k1200To9600 = {"1200", "2400", "4800", "9600"};

// The facts are filled by position, so a reordered VorrinPortFacts could still compile with its
// flags swapped.
TEST(PortLines, VorrinRatesFollowFirmwareHardwareAndSwap) {
    struct Case {
        const char* what;
        VorrinPortFacts facts;
        Items expected;
    };
    // The firmware cases rule out one minimum version for 57600: 01.02.28 offers it, yet the
    // higher 02.01.00 does not. The pair 01.02.27 and 01.02.28 pins the edge in the 01 line.
    const Case cases[] = {
        {"current firmware", {"02.13.03", 2, true, false, true, false}, kAll},
        {"02.01.00 lacks 57600", {"02.01.00", 2, true, false, true, false}, kNo57600},
        {"02.02.28 has it", {"02.02.28", 2, true, false, true, false}, kAll},
        {"01.02.28 has it", {"01.02.28", 2, true, false, true, false}, kAll},
        {"01.02.27 lacks it", {"01.02.27", 2, true, false, true, false}, kNo57600},
        {"only the first 8 characters count", {"02.02.28 (b7)", 2, true, false, true, false}, kAll},
        {"early unit's auxiliary port", {"02.13.03", -1, true, true, false, false}, k600To9600},
        {"early unit, swapped: command port is the physical auxiliary",
         {"02.13.03", 0, true, false, true, true},
         k600To9600},
        {"early unit, swapped auxiliary port is free",
         {"02.13.03", -1, true, true, false, true},
         kAll},
        {"early unit's command port", {"02.13.03", -1, true, false, true, false}, kAll},
        {"early firmware on an early unit",
         {"01.01.20", -1, false, false, false, false},
         k1200To9600},
        {"early firmware with a hardware number",
         {"01.01.20", 1, false, false, false, false},
         kNo57600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VorrinBaudItems(c.facts), c.expected) << c.what;
}

// Reading turns each field into a list position and writing turns it back behind an "=".
// "57600,7,S,2" becomes rate 9, parity 4, data bits 0 and stop bits 1, then "=57600,7,S,2".
TEST(PortLines, VorrinAnswerReadsAndWritesBack) {
    struct Case {
        const char* reply;
        std::optional<PortChoices> expected;
        const char* payload;  // nullptr: not complete
    };
    // Two kinds of bad input are kept apart: a reply with a field missing gives no value at all,
    // while a complete reply with an unknown field gives choices holding -1 there.
    const Case cases[] = {
        {"9600,8,N,1", PortChoices{6, 0, 1, 0, true, 0}, "=9600,8,N,1"},
        {"57600,7,S,2", PortChoices{9, 4, 0, 1, true, 0}, "=57600,7,S,2"},
        {"19200,8,E,1", PortChoices{7, 2, 1, 0, true, 0}, "=19200,8,E,1"},
        // A rate or a value the dialog does not offer is shown as nothing chosen.
        {"115200,8,N,1", PortChoices{-1, 0, 1, 0, true, 0}, nullptr},
        {"9600,9,X,3", PortChoices{6, -1, -1, -1, true, 0}, nullptr},
        {"9600,8,N", std::nullopt, nullptr},
        {"", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<PortChoices> read = ReadVorrinPort(c.reply, kAll);
        EXPECT_EQ(read, c.expected) << c.reply;
        if (read && c.payload) {
            // The same list must serve both directions, because the rate is held only as a
            // position in it.
            EXPECT_EQ(VorrinPortPayload(*read, kAll), c.payload) << c.reply;
        }
    }
}

// The first two fields must match the port asked: 0,T for kRtcmOutput, 0,R for kNmeaInput and 1,T
// for kDiagnosticOutput. The third is the mode, where 0 means off, and the last packs parity and
// stop bits into one code.
TEST(PortLines, OstrelAnswerNamesItsPortAndLineCode) {
    struct Case {
        const char* reply;
        OstrelPort port;
        std::optional<PortChoices> expected;
        const char* payload;
    };
    using enum OstrelPort;
    // The rate number is one more than the position in the short list. In "0,T,1,6,4" the 6 gives
    // position 5, which is 9600, and code 4 gives no parity with one stop bit. Number 9 would be
    // position 8, past the last entry, so it reads as -1.
    const Case cases[] = {
        {"0,T,1,6,4", kRtcmOutput, PortChoices{5, 0, 1, 0, true, 0}, "0,T,1,6,4"},
        {"0,R,2,2,0", kNmeaInput, PortChoices{1, 2, 1, 0, true, 0}, "0,R,2,2,0"},
        {"0,R,0,8,3", kNmeaInput, PortChoices{7, 1, 1, 1, false, 0}, "0,R,0,8,3"},
        // Line code 5: no parity, two stop bits, and back again.
        {"1,T,3,7,5", kDiagnosticOutput, PortChoices{6, 0, 1, 1, true, 0}, "1,T,3,7,5"},
        {"1,T,4,7,5", kDiagnosticOutput, PortChoices{6, 0, 1, 1, true, 1}, "1,T,4,7,5"},
        {"1,T,0,7,5", kDiagnosticOutput, PortChoices{6, 0, 1, 1, false, 0}, "1,T,0,7,5"},
        // Another port's answer, or a short one, is no answer.
        {"0,T,1,6,4", kNmeaInput, std::nullopt, nullptr},
        {"1,R,1,6,4", kDiagnosticOutput, std::nullopt, nullptr},
        {"0,T,1,6", kRtcmOutput, std::nullopt, nullptr},
        // A rate outside the list and an unknown line code choose nothing.
        {"0,T,1,9,6", kRtcmOutput, PortChoices{-1, -1, 1, 0, true, 0}, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<PortChoices> read = ReadOstrelPort(c.reply, c.port);
        EXPECT_EQ(read, c.expected) << c.reply;
        if (read && c.payload) {
            EXPECT_EQ(OstrelPortPayload(*read, c.port), c.payload) << c.reply;
        }
    }
    // Enabled with diagnostic messages: mode 4.
    PortChoices diagnostic{6, 0, 1, 0, true, 1};
    // Built from choices rather than from a reply: rate position 6 goes out as 7, and the final 1
    // in the choices turns mode 3 into 4.
    EXPECT_EQ(OstrelPortPayload(diagnostic, kDiagnosticOutput), "1,T,4,7,4");
    // The order matters as much as the content, since the rate numbers sent to the receiver are
    // counted from it.
    EXPECT_EQ(ShortBaudItems(),
              (Items{"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"}));
    // These positions are what the line codes above decode to: code 3 gives 1, Odd, and code 0
    // gives 2, Even.
    EXPECT_EQ(ShortParityItems(), (Items{"None", "Odd", "Even"}));
}

// This answer carries just a port letter and a rate, so the other choices come back as fixed
// values: no parity, 8 data bits, one stop bit, enabled.
TEST(PortLines, ZembaAnswerMustNameThePortAsked) {
    const Items rates = ShortBaudItems();
    EXPECT_EQ(ReadZembaPort("B,19200", ZembaPort::kCommand, rates),
              (PortChoices{6, 0, 1, 0, true, 0}));
    EXPECT_EQ(ReadZembaPort("A,4800", ZembaPort::kData, rates), (PortChoices{4, 0, 1, 0, true, 0}));
    // A well-formed answer for the other port is no answer, just like the one without a rate
    // below.
    EXPECT_EQ(ReadZembaPort("A,4800", ZembaPort::kCommand, rates), std::nullopt);
    EXPECT_EQ(ReadZembaPort("B", ZembaPort::kCommand, rates), std::nullopt);
    // 57600 is not in the short list, but the port matches, so there is still a result, with no
    // rate chosen.
    EXPECT_EQ(ReadZembaPort("B,57600", ZembaPort::kCommand, rates)->baud, -1);
    EXPECT_EQ(ZembaPortPayload(PortChoices{7, 0, 1, 0, true, 0}, ZembaPort::kCommand, rates),
              "B,38400");
    EXPECT_EQ(ZembaPortPayload(PortChoices{0, 0, 1, 0, true, 0}, ZembaPort::kData, rates), "A,300");
}

}  // namespace
}  // namespace vadoreru
