/*
 * Keeps the line settings in line_ and applies them to the port through OpenPort. OpenFromSettings
 * fills line_ from the stored settings; CycleAutoBaud, FinishBaudSwitch and RestoreBaud alter only
 * its rate and then open the port again. A temporary speed runs through SwitchBaud, a wait by the
 * caller, FinishBaudSwitch and later RestoreBaud, where a zero in pendingBaud_ or rememberedBaud_
 * means there is nothing to do.
 */
#include "link/vrn_rec_doc.h"

#include "platform/core/debug_guards.h"

namespace vadoreru {

CVrnRecDoc::~CVrnRecDoc() {
    if (port_.IsOpen()) ClosePort();
}

void CVrnRecDoc::ForgetIdentity() {
    serialNumber = -1;
    receiverClock = -1;
    clockReadAt = -1;
    firmwareVersion.clear();
    softwareVersion.clear();
    modelText.clear();
    optionsText.clear();
    vasModel = false;
    detectorMode.clear();
    gpsType.clear();
    hardwareNumber = -1;
    status.ClearReadings();
}

CVrnRecDoc::InitialOpen CVrnRecDoc::OpenFromSettings(
    const SettingsStore& store, const std::function<bool(const std::string&)>& portExists) {
    BelowFeaturesScope below;
    const PortSettings settings = LoadPortSettings(store);
    if (!settings.Configured()) return InitialOpen::kNotConfigured;
    const std::optional<LineSettings> line = DeriveLineSettings(settings);
    // Damaged settings count as absent: the user is asked for new ones.
    if (!line) return InitialOpen::kNotConfigured;
    line_ = *line;
    if (portExists && !portExists(line_.portName)) return InitialOpen::kNotConfigured;
    return OpenPort() ? InitialOpen::kOpened : InitialOpen::kOpenFailed;
}

bool CVrnRecDoc::OpenPort() {
    BelowFeaturesScope below;
    // The platform port closes synchronously, so no pause is needed before opening again.
    if (port_.IsOpen()) port_.Close();
    // On failure the title and the handshake flag keep their old values, and a port that was open
    // before the call is now closed.
    if (!port_.Open(line_)) return false;
    portOpenedOnce_ = true;
    hardwareHandshake_ = line_.HardwareHandshake();
    if (hardwareHandshake_) port_.SetDtr(true);
    // The short name goes into a copy, because line_ needs the full device path for the next open.
    LineSettings shown = line_;
    shown.portName = PortDisplayName(line_.portName);
    title_ = PortTitle(shown);
    return true;
}

void CVrnRecDoc::ClosePort() {
    BelowFeaturesScope below;
    if (!port_.IsOpen()) return;
    port_.ClearLineErrors();
    port_.Purge(true, true);
    // DTR is dropped while the port is still open, so this has to come before Close.
    if (hardwareHandshake_) port_.SetDtr(false);
    port_.Close();
}

bool CVrnRecDoc::CycleAutoBaud() {
    BelowFeaturesScope below;
    if (line_.baudChoice != kAutoBaudChoice) return true;
    switch (line_.baudRate) {
        case 57600:
            line_.baudRate = 38400;
            break;
        case 38400:
            line_.baudRate = 9600;
            break;
        // Takes 9600 and every rate outside the cycle, so 19200 also moves to 57600.
        default:
            line_.baudRate = 57600;
            break;
    }
    return OpenPort();
}

int CVrnRecDoc::SwitchBaud(int rate) {
    if (rate == line_.baudRate) return 0;
    pendingBaud_ = rate;
    // Lets the last bytes at the old speed leave the line before it changes.
    return 500;
}

bool CVrnRecDoc::FinishBaudSwitch() {
    BelowFeaturesScope below;
    if (pendingBaud_ == 0) return true;
    // Saved before it is overwritten: going from 9600 to 57600 leaves 9600 here for RestoreBaud.
    rememberedBaud_ = line_.baudRate;
    line_.baudRate = pendingBaud_;
    pendingBaud_ = 0;
    return OpenPort();
}

bool CVrnRecDoc::RestoreBaud() {
    BelowFeaturesScope below;
    if (rememberedBaud_ == 0) return true;
    line_.baudRate = rememberedBaud_;
    rememberedBaud_ = 0;
    return OpenPort();
}

std::string PortDisplayName(const std::string& portName) {
    // A name without a separator, such as "COM3", is returned whole.
    const std::size_t slash = portName.find_last_of("/\\");
    return slash == std::string::npos ? portName : portName.substr(slash + 1);
}

}  // namespace vadoreru
