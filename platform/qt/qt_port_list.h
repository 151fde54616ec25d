#pragma once

#include <string>
#include <vector>

namespace vadoreru {

// A serial port the system reports, with its description ("USB-Serial Controller").
struct SystemPort {
    std::string name;  // a device path ("/dev/ttyUSB0") or, on Windows, "COM3"
    std::string description;
};

// The ports the system knows of. Nothing is opened: opening a tty toggles its modem lines, which
// can reset other devices on a bench.
std::vector<SystemPort> ListSystemPorts();

// Whether the system has the port, without opening it (opening a tty toggles its control lines):
// a listed port's name or device path, or (on Linux and macOS) an existing device file.
bool SystemPortExists(const std::string& name);

}  // namespace vadoreru
