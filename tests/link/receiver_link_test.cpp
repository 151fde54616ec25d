/*
 * Checks the layer that moves bytes between an open document's port and the receive buffer. Each
 * test starts with the port open and hardware handshake on, puts bytes or failures into the fake
 * port, calls the link and compares the buffer, the return value and the recorded port calls.
 * Reopening and applying new settings go through the link too, and both leave the port closed on
 * failure.
 */
#include "link/receiver_link.h"

#include <gtest/gtest.h>

#include "tests/link/fake_port.h"

namespace vadoreru {
namespace {

using testing::FakePort;

class LinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LineSettings line;
        line.portName = "ttyS0";
        line.flow = LineSettings::kFlowHardware;
        doc.SetLineSettings(line);
        ASSERT_TRUE(doc.OpenPort());
    }
    std::string Buffer() { return std::string(link.ReceiveBuffer().View()); }
    // Each member is built on the one before it, so this order of declaration must stay.
    FakePort port;
    CVrnRecDoc doc{port};
    ReceiverLink link{doc};
};

TEST_F(LinkTest, LineFeedsAreRemovedExceptInRawMode) {
    port.Receive(std::string("A\r\nB", 4));
    link.ClearLineErrors();
    // The result counts the bytes kept, not those read: four came in and the line feed was
    // dropped.
    EXPECT_EQ(link.ReadAvailable(), 3);
    EXPECT_EQ(Buffer(), "A\rB");

    link.ReceiveBuffer().Clear();
    link.rawReceive = true;
    // The explicit length keeps the closing zero byte, which a plain literal would lose. Raw mode
    // must pass it on.
    port.Receive(std::string("A\r\nB\0", 5));
    EXPECT_EQ(link.ReadAvailable(), 5);
    EXPECT_EQ(Buffer(), std::string("A\r\nB\0", 5));
}

TEST_F(LinkTest, BurstIsReadIn1023ByteChunksInOrder) {
    std::string burst;
    for (int i = 0; i < 2500; ++i)
        burst.push_back(static_cast<char>('a' + i % 26));
    port.Receive(burst);
    link.ClearLineErrors();
    EXPECT_EQ(link.ReadAvailable(), 2500);
    EXPECT_EQ(Buffer(), burst);
    // The third request again asks for 1023 bytes but gets the last 454, and no fourth read
    // follows.
    EXPECT_EQ(port.readSizes, (std::vector<std::size_t>{1023, 1023, 1023}));
}

TEST_F(LinkTest, ReadingALostLinkFails) {
    port.Receive("xyz");
    port.lost = true;
    EXPECT_EQ(link.ReadAvailable(), -1);
    // The second failure has a different cause: the link is no longer lost, but the port is
    // closed.
    doc.ClosePort();
    port.lost = false;
    EXPECT_EQ(link.ReadAvailable(), -1);
}

TEST_F(LinkTest, WriteReportsWhetherAnythingWasSent) {
    EXPECT_EQ(link.Write(CBinaryData::FromText("SN\r")), ReceiverLink::WriteStart::kInProgress);
    EXPECT_EQ(port.written, "SN\r");
    port.failWrites = true;
    port.errors = line_error::kFraming;
    EXPECT_EQ(link.Write(CBinaryData::FromText("EO\r")), ReceiverLink::WriteStart::kFailed);
    EXPECT_EQ(port.written, "SN\r");
    EXPECT_EQ(link.LastStatus().errors, line_error::kFraming);  // cleared after every write
}

TEST_F(LinkTest, FlushEmptiesBufferAndQueuesAndRaisesDtrWithHandshake) {
    link.ReceiveBuffer().Append("old");
    port.Receive("waiting");
    // Opening in SetUp already raised DTR, so the record is emptied to show the flush's own call.
    port.dtr.clear();
    link.FlushLink();
    EXPECT_TRUE(link.ReceiveBuffer().IsEmpty());
    EXPECT_TRUE(port.waiting.empty());
    EXPECT_EQ(port.purges.back(), std::make_pair(true, true));
    EXPECT_EQ(port.dtr, std::vector<bool>{true});
}

TEST_F(LinkTest, ReopenPurgesOnRequestAndLeavesThePortClosedOnFailure) {
    port.Receive("stale");
    ASSERT_TRUE(link.ReopenPort(true));
    EXPECT_TRUE(port.waiting.empty());
    port.Receive("kept");
    ASSERT_TRUE(link.ReopenPort(false));
    EXPECT_EQ(port.waiting.size(), 4u);

    port.failOpens = 1;
    EXPECT_FALSE(link.ReopenPort(true));
    EXPECT_FALSE(doc.IsOpen());
}

TEST_F(LinkTest, AppliedPortSettingsAreStoredAndOpenedWithTheIdentityForgotten) {
    MemorySettingsStore store;
    doc.serialNumber = 1234;
    link.ReceiveBuffer().Append("old");
    // Baud choice 8 gives 38400, data bits 1 gives 8, parity 2 gives even and stop bits 1 gives 2,
    // as the title below shows.
    const PortSettings chosen{"/dev/ttyUSB1", 8, 1, 2, 1, 0};
    ASSERT_TRUE(link.ApplyPortSettings(store, chosen));
    EXPECT_EQ(LoadPortSettings(store), chosen);
    EXPECT_EQ(doc.serialNumber, -1);
    EXPECT_EQ(doc.Title(), "ttyUSB1:38400,8,E,2");
    EXPECT_TRUE(link.ReceiveBuffer().IsEmpty());

    port.failOpens = 1;
    EXPECT_FALSE(link.ApplyPortSettings(store, PortSettings{"COM9", 6, 1, 0, 0, 0}));
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(LoadPortSettings(store).port, "COM9");  // kept for the dialog shown again
}

}  // namespace
}  // namespace vadoreru
