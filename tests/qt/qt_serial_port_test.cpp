// The QSerialPort implementation against a raw pseudo-terminal pair: the test holds the master
// side and plays the receiver; the port opens the slave side by its typed path.

#include "platform/qt/qt_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/window.h"
#include "platform/qt/qt_loop_driver.h"

namespace vadoreru {
namespace {

// QSerialPort's notifiers need an application object; one for the whole program.
class CoreApplication final : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "qt_serial_port";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const kCoreApplication =
    ::testing::AddGlobalTestEnvironment(std::make_unique<CoreApplication>().release());

// Counts what the loop delivers; its timer ends a real-time wait.
class PortEvents final : public Window, public SerialEventSink {
  public:
    using Window::Window;
    void OnWriteComplete() override { ++completions; }
    void OnLineEvent() override { ++lineEvents; }
    void OnTimer(int) override { timeUp = true; }
    int completions = 0;
    int lineEvents = 0;
    bool timeUp = false;
};

std::int64_t CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

class QtSerialPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slavePath_ = ptsname(master_);
        loop_.AddSerialSource(port_, events_);
    }
    void TearDown() override {
        loop_.RemoveSerialSource(port_);
        port_.Close();
        if (master_ >= 0) close(master_);
    }

    LineSettings Line() const {
        LineSettings line;
        line.portName = slavePath_;
        line.baudRate = 19200;
        return line;
    }
    // Runs the loop until done() holds or ms of real time have passed; true when done() held.
    bool RunUntil(const std::function<bool()>& done, int ms) {
        events_.timeUp = false;
        loop_.SetTimer(events_.Id(), 1, ms, EventLoop::TimerKind::kPrecise);
        loop_.RunUntil([&] { return done() || events_.timeUp; });
        loop_.KillTimer(events_.Id(), 1);
        return done();
    }
    // What the receiver's side has been sent, waiting up to ms for `count` bytes.
    std::string ReadMaster(std::size_t count, int ms) {
        std::string text;
        while (text.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, ms) <= 0) break;
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    bool WriteMaster(const std::string& text) {
        return write(master_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    int master_ = -1;
    std::string slavePath_;
    SystemClock clock_;
    EventLoop loop_{clock_};
    QtLoopDriver driver_{loop_, clock_};
    PortEvents events_{loop_};
    QtSerialPort port_;
};

TEST_F(QtSerialPortTest, OpensATypedPathAndGivesOneCompletionPerWrite) {
    ASSERT_TRUE(port_.Open(Line())) << port_.LastError();
    // A pseudo-terminal has no modem lines; the link works on without DTR.
    port_.SetDtr(true);
    EXPECT_TRUE(port_.IsOpen());

    // Small and large writes in a row: Qt merges and splits its written-byte reports.
    const std::vector<std::string> writes = {"ABC\r", std::string(3000, 'x'), "", "\r", "SN\r"};
    std::string expected;
    for (const std::string& w : writes) {
        ASSERT_TRUE(
            port_.Write(std::span(reinterpret_cast<const std::uint8_t*>(w.data()), w.size())));
        expected += w;
    }
    EXPECT_EQ(events_.completions, 0) << "no completion may come inside Write";
    const int wanted = static_cast<int>(writes.size());
    std::string received;
    EXPECT_TRUE(RunUntil(
        [&] {
            received += ReadMaster(expected.size() - received.size(), 0);
            return events_.completions >= wanted;
        },
        3000));
    received += ReadMaster(expected.size() - received.size(), 1000);
    EXPECT_EQ(received, expected);
    // No late extra completions.
    RunUntil([] { return false; }, 100);
    EXPECT_EQ(events_.completions, wanted);
    EXPECT_FALSE(port_.LinkLost());
}

TEST_F(QtSerialPortTest, IncomingDataRaisesALineEventAndIsRead) {
    ASSERT_TRUE(port_.Open(Line())) << port_.LastError();
    const std::string answer = "$PSLIS,ZEMBA,LBR2,2.01.05,03.01.02,1234*00\r\n";
    ASSERT_TRUE(WriteMaster(answer));
    std::string got;
    EXPECT_TRUE(RunUntil(
        [&] {
            if (events_.lineEvents > 0) {
                std::vector<std::uint8_t> buffer(port_.ClearLineErrors().bytesWaiting);
                const std::size_t n = port_.Read(buffer);
                got.append(reinterpret_cast<const char*>(buffer.data()), n);
            }
            return got.size() >= answer.size();
        },
        3000));
    EXPECT_EQ(got, answer);
}

TEST_F(QtSerialPortTest, AMissingDeviceDoesNotOpenAndSaysWhy) {
    LineSettings line = Line();
    line.portName = "/nonexistent/ttyVADORERU0";
    EXPECT_FALSE(port_.Open(line));
    EXPECT_FALSE(port_.IsOpen());
    EXPECT_FALSE(port_.LastError().empty());
}

TEST_F(QtSerialPortTest, AHangUpLosesTheLinkOnceAndCostsNoCpu) {
    ASSERT_TRUE(port_.Open(Line())) << port_.LastError();
    close(master_);  // the far end disappears
    master_ = -1;
    ASSERT_TRUE(RunUntil([&] { return port_.LinkLost(); }, 3000));
    EXPECT_TRUE(RunUntil([&] { return events_.lineEvents > 0; }, 1000))
        << "the engine must hear of the loss as a line event";
    EXPECT_FALSE(port_.LastError().empty());

    // A quiet window after the loss: no error flood, no busy loop.
    const std::uint64_t errorsBefore = port_.ErrorSignals();
    const std::uint64_t emptyBefore = driver_.EmptyPasses();
    const int eventsBefore = events_.lineEvents;
    const std::int64_t cpuBefore = CpuMs();
    RunUntil([] { return false; }, 300);
    EXPECT_LE(port_.ErrorSignals() - errorsBefore, 2u);
    EXPECT_LE(driver_.EmptyPasses() - emptyBefore, 20u);
    EXPECT_EQ(events_.lineEvents, eventsBefore);
    EXPECT_LT(CpuMs() - cpuBefore, 100);

    // Every later use fails plainly.
    std::uint8_t byte = 'x';
    EXPECT_FALSE(port_.Write(std::span(&byte, 1)));
    EXPECT_EQ(port_.Read(std::span(&byte, 1)), 0u);
}

}  // namespace
}  // namespace vadoreru
