#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "link/port_settings.h"
#include "link/receiver_status.h"
#include "platform/core/serial_port.h"
#include "platform/core/settings_store.h"

namespace vadoreru {

// The receiver on the other end of the serial port: what the program knows about its identity,
// and the port that reaches it. Plain data and port logic; the windows that show it live above.
class CVrnRecDoc {
  public:
    explicit CVrnRecDoc(SerialPort& port) : port_(port) {}
    ~CVrnRecDoc();
    CVrnRecDoc(const CVrnRecDoc&) = delete;
    CVrnRecDoc& operator=(const CVrnRecDoc&) = delete;

    // ---- Identity ----
    // Resets what a new identification must find out again; the family stays as the starting
    // point of the next identification.
    void ForgetIdentity();

    int familyCode = 0;
    std::int32_t serialNumber = 0;
    std::int64_t receiverClock = -1;  // seconds since 1970 (UTC); -1: not read
    std::int64_t clockReadAt = -1;    // PC time of that reading
    std::string firmwareVersion;
    std::string softwareVersion;
    std::string modelText;
    std::string optionsText;
    bool vasModel = false;
    std::string detectorMode;
    std::string gpsType = "UNKNOWN";
    std::int32_t hardwareNumber = -1;
    std::uint8_t capabilityBits = 0;
    int remoteSiteCount = 0;
    int glonassSiteCount = 0;
    // Everything the status passes read beyond the identity, and the status window's texts.
    ReceiverStatus status;

    // ---- Port ----
    // What the initial open from the stored settings came to.
    enum class InitialOpen {
        kOpened,
        kNotConfigured,  // nothing stored: the view shows the port dialog at once
        kOpenFailed,     // ask string 169: Yes keeps the document with its port closed
    };
    // portExists tells, without opening it, whether the system has a port of that name (an
    // unplugged USB adapter has gone); a stored port that is gone counts as nothing stored, so
    // the user goes straight to the port dialog. Without it every stored port is tried.
    InitialOpen OpenFromSettings(const SettingsStore& store,
                                 const std::function<bool(const std::string&)>& portExists = {});

    // (Re)opens the port with the current line settings.
    bool OpenPort();
    void ClosePort();
    // Only with the automatic baud choice: 57600 -> 38400 -> 9600 -> 57600, then OpenPort.
    bool CycleAutoBaud();
    // Starts a temporary change of line speed. Returns the pause in ms the caller must wait (as a
    // hold, never a sleep) before calling FinishBaudSwitch; 0 when rate is already in use.
    int SwitchBaud(int rate);
    bool FinishBaudSwitch();
    // Goes back to the rate remembered by SwitchBaud, if any.
    bool RestoreBaud();

    bool IsOpen() const { return port_.IsOpen(); }
    bool HardwareHandshake() const { return hardwareHandshake_; }
    bool PortOpenedOnce() const { return portOpenedOnce_; }
    const LineSettings& GetLineSettings() const { return line_; }
    void SetLineSettings(const LineSettings& line) { line_ = line; }
    // "ttyUSB0:19200,8,N,1"; empty while no port was opened.
    const std::string& Title() const { return title_; }
    std::string LastPortError() const { return port_.LastError(); }
    SerialPort& Port() { return port_; }
    int RememberedBaud() const { return rememberedBaud_; }

  private:
    SerialPort& port_;
    LineSettings line_;
    bool hardwareHandshake_ = false;
    bool portOpenedOnce_ = false;
    int rememberedBaud_ = 0;
    int pendingBaud_ = 0;
    std::string title_;
};

// The last part of a device path, for the title: "/dev/ttyUSB0" -> "ttyUSB0".
std::string PortDisplayName(const std::string& portName);

}  // namespace vadoreru
