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

}  // namespace vadoreru
