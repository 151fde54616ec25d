/*
 * Checks the path from stored port choices to a usable line: choices are saved and loaded through
 * a settings store, then turned into real rates, bit counts and flags. Choices are small indexes,
 * and one outside its range yields no line at all. The title text and the read timeout are checked
 * on lines built directly.
 */
#include "link/port_settings.h"

#include <gtest/gtest.h>

namespace vadoreru {
namespace {

TEST(PortSettings, AbsentKeysReadAsNotConfigured) {
    MemorySettingsStore store;
    const PortSettings s = LoadPortSettings(store);
    EXPECT_FALSE(s.Configured());
    EXPECT_EQ(s, PortSettings{});
    EXPECT_FALSE(DeriveLineSettings(s));
}

TEST(PortSettings, StoredChoicesRoundTripAndDeriveTheLine) {
    MemorySettingsStore store;
    // After the port come the choices for baud, data bits, parity, stop bits and flow. Here 7
    // means 19200, data bits 1 means 8, stop bits 0 means 1 and flow 2 means hardware handshake.
    const PortSettings stored{"COM3", 7, 1, 0, 0, 2};
    ASSERT_TRUE(StorePortSettings(store, stored));
    EXPECT_EQ(store.GetInt("CmdPort", "BaudRate", -1), 7);
    const PortSettings loaded = LoadPortSettings(store);
    EXPECT_EQ(loaded, stored);
    const auto line = DeriveLineSettings(loaded);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->portName, "COM3");
    EXPECT_EQ(line->baudRate, 19200);
    EXPECT_EQ(line->dataBits, 8);
    EXPECT_EQ(line->parity, LineSettings::kNone);
    EXPECT_EQ(line->stopBits, 1);
    EXPECT_TRUE(line->HardwareHandshake());
    EXPECT_FALSE(line->SoftwareFlow());
}

TEST(PortSettings, EveryBaudChoiceHasItsRate) {
    // The index is the stored choice; 9 and 10 share the rate 57600.
    const int rates[] = {150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 57600};
    for (int choice = 0; choice <= 10; ++choice) {
        EXPECT_EQ(BaudRateOfChoice(choice), rates[choice]) << choice;
    }
    EXPECT_FALSE(BaudRateOfChoice(-1));
    EXPECT_FALSE(BaudRateOfChoice(11));
}

TEST(PortSettings, OutOfRangeChoicesAreRefused) {
    // Parity 4, stop bits 1 and flow 3 are the highest values accepted. Each case below puts one
    // field out of range, so a refusal can be pinned to it.
    const PortSettings good{"COM1", 6, 0, 4, 1, 3};
    ASSERT_TRUE(DeriveLineSettings(good));
    EXPECT_EQ(DeriveLineSettings(good)->dataBits, 7);
    EXPECT_EQ(DeriveLineSettings(good)->stopBits, 2);
    struct Case {
        const char* what;
        PortSettings settings;
    } cases[] = {
        {"no port", {"", 6, 0, 0, 0, 0}},           {"baud", {"COM1", 11, 0, 0, 0, 0}},
        {"data bits", {"COM1", 6, 2, 0, 0, 0}},     {"parity", {"COM1", 6, 0, 5, 0, 0}},
        {"stop bits", {"COM1", 6, 0, 0, 2, 0}},     {"flow", {"COM1", 6, 0, 0, 0, 4}},
        {"missing flow", {"COM1", 6, 0, 0, 0, -1}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DeriveLineSettings(c.settings)) << c.what;
}

TEST(PortSettings, TitleNamesPortRateBitsParityAndStopBits) {
    LineSettings line;
    line.portName = "COM3";
    line.baudRate = 19200;
    EXPECT_EQ(PortTitle(line), "COM3:19200,8,N,1");
    line.portName = "ttyUSB0";
    line.baudRate = 57600;
    line.dataBits = 7;
    line.parity = LineSettings::kSpace;
    line.stopBits = 2;
    EXPECT_EQ(PortTitle(line), "ttyUSB0:57600,7,S,2");
}

TEST(PortSettings, FactoryLineIs9600EightNoneOneWithoutFlow) {
    const LineSettings line = FactoryLineSettings("COM2");
    EXPECT_EQ(PortTitle(line), "COM2:9600,8,N,1");
    EXPECT_EQ(line.flow, 0);
}

TEST(PortSettings, ReadIntervalIsThreeCharacterTimesRoundedUp) {
    LineSettings line;
    line.baudRate = 9600;
    // One character is rounded up to whole milliseconds before it is tripled: 10 bits at 9600 take
    // 1.04 ms, which becomes 2 and then 6. Rounding after tripling would give 4. At 150 baud, 67
    // times 3 gives 201.
    EXPECT_EQ(ReadIntervalTimeoutMs(line), 6);
    line.baudRate = 150;  // 10 bits take 66.7 ms
    EXPECT_EQ(ReadIntervalTimeoutMs(line), 201);
    line.baudRate = 57600;
    line.dataBits = 7;
    line.stopBits = 2;  // 10 bits, stretched by 8/7
    EXPECT_EQ(ReadIntervalTimeoutMs(line), 3);
}

}  // namespace
}  // namespace vadoreru
