#include "platform/qt/qt_port_list.h"

#include <QSerialPortInfo>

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

}  // namespace vadoreru
