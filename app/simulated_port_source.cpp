#include "app/simulated_port_source.h"

#include <memory>

#include "link/port_settings.h"
#include "simulator/link/simulated_port.h"

namespace vadoreru {

ReceiverPortSource SimulatedPortSource(EventLoop& loop, const std::string& family,
                                       const std::string& preset, std::string& error) {
    return SimulatedPortSource(loop, family, preset, {}, error);
}

ReceiverPortSource SimulatedPortSource(EventLoop& loop, const std::string& family,
                                       const std::string& preset,
                                       const std::vector<std::string>& settings,
                                       std::string& error) {
    ReceiverPortSource source;
    std::unique_ptr<SerialPort> port =
        sim::MakeSimulatedPort(loop, {family, preset, settings, {}}, error);
    if (!port) return source;
    // The port is made now, so that a wrong family is told before start-up; the document takes it
    // when it is made.
    auto waiting = std::make_shared<std::unique_ptr<SerialPort>>(std::move(port));
    source.makePort = [waiting] { return std::move(*waiting); };
    source.fixedLine = FactoryLineSettings("simulated " + family);
    return source;
}

}  // namespace vadoreru
