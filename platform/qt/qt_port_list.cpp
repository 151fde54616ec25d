/*
 * Answers which serial ports exist from Qt's port enumeration and, outside Windows, from the file
 * system as well.
 */
#include "platform/qt/qt_port_list.h"

#include <QSerialPortInfo>

#include <filesystem>

namespace vadoreru {

std::vector<SystemPort> ListSystemPorts() {
    std::vector<SystemPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        std::string name = info.portName().toStdString();
#else
        std::string name = info.systemLocation().toStdString();
#endif
        ports.push_back({std::move(name), info.description().toStdString()});
    }
    return ports;
}

bool SystemPortExists(const std::string& name) {
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.portName().toStdString() == name || info.systemLocation().toStdString() == name) {
            return true;
        }
    }
#ifdef Q_OS_WIN
    return false;
#else
    // Typed paths (a simulator's pseudo-terminal link) are not listed: the device file tells.
    std::error_code ignored;
    // A bare name is looked up under /dev: "ttyUSB0" tests "/dev/ttyUSB0", while a name with a
    // slash is used as it stands.
    const std::filesystem::path path = name.find('/') == std::string::npos ? "/dev/" + name : name;
    // With the error_code overload a lookup that fails gives false instead of throwing.
    return std::filesystem::exists(path, ignored);
#endif
}

}  // namespace vadoreru
