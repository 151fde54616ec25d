/*
 * Checks how the receiver document drives its port: opening, closing, changing the rate and
 * opening from stored settings. A fake port records each open, purge and DTR change, so the tests
 * compare those records with the document's own state. Settings must be given to the document
 * before it opens the port, either directly or by way of a store. The receiver's identity fields
 * are checked separately from the port.
 */
#include <gtest/gtest.h>

#include "link/vrn_rec_doc.h"
#include "tests/link/fake_port.h"

namespace vadoreru {
namespace {

using testing::FakePort;

class DocumentTest : public ::testing::Test {
  protected:
    // Only hands the settings over; the port stays as it is until the test opens it or cycles the
    // rate.
    void UseLine(int baudChoice, int baudRate, int flow = 0) {
        LineSettings line;
        line.portName = "/dev/ttyUSB0";
        line.baudChoice = baudChoice;
        line.baudRate = baudRate;
        line.flow = flow;
        doc.SetLineSettings(line);
    }
    // The document is built on this port, so the port must be declared first: it is then
    // constructed before the document and destroyed after it.
    FakePort port;
    CVrnRecDoc doc{port};
};

TEST_F(DocumentTest, ForgetIdentityResetsIdentityButKeepsFamilyAndCapabilities) {
    // A fresh document starts with 0 and "UNKNOWN", whereas a forgotten identity is marked by -1
    // and empty text, so the two states can be told apart.
    EXPECT_EQ(doc.serialNumber, 0);
    EXPECT_EQ(doc.gpsType, "UNKNOWN");
    doc.familyCode = 8;
    doc.serialNumber = 1234;
    doc.receiverClock = 99;
    doc.clockReadAt = 98;
    doc.firmwareVersion = "01.02.24";
    doc.softwareVersion = "2.01.05";
    doc.modelText = "Vorrin 12";
    doc.optionsText = "VBS";
    doc.vasModel = true;
    doc.detectorMode = "VBS";
    doc.gpsType = "G12_10HZ";
    doc.hardwareNumber = 2;
    doc.capabilityBits = 0x14;
    doc.remoteSiteCount = 3;
    doc.glonassSiteCount = 2;
    doc.ForgetIdentity();
    EXPECT_EQ(doc.familyCode, 8);
    EXPECT_EQ(doc.serialNumber, -1);
    EXPECT_EQ(doc.receiverClock, -1);
    EXPECT_EQ(doc.clockReadAt, -1);
    EXPECT_EQ(doc.firmwareVersion, "");
    EXPECT_EQ(doc.softwareVersion, "");
    EXPECT_EQ(doc.modelText, "");
    EXPECT_EQ(doc.optionsText, "");
    EXPECT_FALSE(doc.vasModel);
    EXPECT_EQ(doc.detectorMode, "");
    EXPECT_EQ(doc.gpsType, "");
    EXPECT_EQ(doc.hardwareNumber, -1);
    EXPECT_EQ(doc.capabilityBits, 0x14);
    EXPECT_EQ(doc.remoteSiteCount, 3);
    EXPECT_EQ(doc.glonassSiteCount, 2);
}

TEST_F(DocumentTest, OpenSetsTitleAndRaisesDtrOnlyWithHardwareHandshake) {
    UseLine(7, 19200, LineSettings::kFlowHardware);
    EXPECT_FALSE(doc.PortOpenedOnce());
    ASSERT_TRUE(doc.OpenPort());
    EXPECT_TRUE(doc.PortOpenedOnce());
    EXPECT_EQ(doc.Title(), "ttyUSB0:19200,8,N,1");
    EXPECT_EQ(port.dtr, std::vector<bool>{true});
    doc.ClosePort();
    EXPECT_FALSE(doc.IsOpen());
    // DTR goes up on opening and down on closing. The single purge recorded over both calls covers
    // the two directions.
    EXPECT_EQ(port.dtr, (std::vector<bool>{true, false}));
    ASSERT_EQ(port.purges.size(), 1u);
    EXPECT_EQ(port.purges[0], std::make_pair(true, true));

    UseLine(7, 9600);
    ASSERT_TRUE(doc.OpenPort());
    EXPECT_EQ(port.dtr.size(), 2u);  // no handshake: DTR left alone
}

TEST_F(DocumentTest, FailedOpenLeavesPortClosed) {
    UseLine(7, 19200);
    port.failOpens = 1;
    EXPECT_FALSE(doc.OpenPort());
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_FALSE(doc.PortOpenedOnce());
    EXPECT_EQ(doc.Title(), "");
}

TEST_F(DocumentTest, WindowsPortNamesKeepTheirComName) {
    LineSettings line;
    line.portName = "COM3";
    line.baudRate = 19200;
    doc.SetLineSettings(line);
    ASSERT_TRUE(doc.OpenPort());
    EXPECT_EQ(doc.Title(), "COM3:19200,8,N,1");
    // The C++ literal stands for \\.\COM12, the Windows device form, whose prefix is dropped for
    // display.
    EXPECT_EQ(PortDisplayName("\\\\.\\COM12"), "COM12");
}

TEST_F(DocumentTest, AutoBaudCyclesThroughTheSequenceOnlyForTheAutomaticChoice) {
    UseLine(10, 57600);
    // The order is 57600, 38400, 9600 and back to 57600. Starting at 57600, the first rate tried
    // is therefore 38400, and each call opens the port itself.
    const int expected[] = {38400, 9600, 57600, 38400};
    for (int rate : expected) {
        ASSERT_TRUE(doc.CycleAutoBaud());
        EXPECT_EQ(port.opens.back().baudRate, rate);
    }
    UseLine(10, 19200);  // any other rate goes to 57600
    doc.CycleAutoBaud();
    EXPECT_EQ(port.opens.back().baudRate, 57600);

    const std::size_t opens = port.opens.size();
    UseLine(7, 19200);
    // With a fixed choice the call succeeds without touching the port, so the number of opens
    // stays the same.
    EXPECT_TRUE(doc.CycleAutoBaud());
    EXPECT_EQ(port.opens.size(), opens);
}

TEST_F(DocumentTest, SwitchAndRestoreBaud) {
    UseLine(6, 9600);
    ASSERT_TRUE(doc.OpenPort());
    EXPECT_EQ(doc.SwitchBaud(9600), 0);  // the rate in use: nothing, no pause
    EXPECT_TRUE(doc.RestoreBaud());      // nothing remembered: nothing
    EXPECT_EQ(port.opens.size(), 1u);

    // Switching takes two steps: this call returns the pause to keep, and only FinishBaudSwitch
    // opens the port at the new rate. The rate left behind is remembered for RestoreBaud, which
    // reopens in a single call and clears the memory to 0.
    EXPECT_EQ(doc.SwitchBaud(38400), 500);
    EXPECT_EQ(port.opens.size(), 1u);  // not before the pause
    ASSERT_TRUE(doc.FinishBaudSwitch());
    EXPECT_EQ(port.opens.back().baudRate, 38400);
    EXPECT_EQ(doc.RememberedBaud(), 9600);
    ASSERT_TRUE(doc.RestoreBaud());
    EXPECT_EQ(port.opens.back().baudRate, 9600);
    EXPECT_EQ(doc.RememberedBaud(), 0);
    EXPECT_EQ(port.opens.size(), 3u);
}

TEST_F(DocumentTest, InitialOpenFromStoredSettings) {
    MemorySettingsStore store;
    EXPECT_EQ(doc.OpenFromSettings(store), CVrnRecDoc::InitialOpen::kNotConfigured);
    EXPECT_TRUE(port.opens.empty());

    ASSERT_TRUE(StorePortSettings(store, PortSettings{"/dev/ttyS1", 10, 1, 0, 0, 0}));
    // The same stored settings fail once and then succeed, so a failed open does not spoil a later
    // attempt.
    port.failOpens = 1;
    EXPECT_EQ(doc.OpenFromSettings(store), CVrnRecDoc::InitialOpen::kOpenFailed);
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(doc.OpenFromSettings(store), CVrnRecDoc::InitialOpen::kOpened);
    EXPECT_EQ(doc.Title(), "ttyS1:57600,8,N,1");
    EXPECT_EQ(doc.GetLineSettings().baudChoice, 10);

    // A parity choice of 9 is out of range, so no line can be derived, and the result is the same
    // as for an empty store.
    store.SetInt("CmdPort", "Parity", 9);  // damaged: asked for again
    EXPECT_EQ(doc.OpenFromSettings(store), CVrnRecDoc::InitialOpen::kNotConfigured);
}

}  // namespace
}  // namespace vadoreru
