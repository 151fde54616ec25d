#pragma once

#include <string>
#include <vector>

#include "app/receiver_station.h"
#include "platform/core/event_loop.h"

namespace vadoreru {

// A simulated receiver of the family ("vorrin", "ostrel-mkiv", "ostrel-mkv", "zemba") and preset,
// in this process on the loop's clock, at 9600 baud. makePort is empty, with the reason in error,
// for an unknown family or preset. Kept apart from the application library, so that only the
// programs and tests that offer a simulated receiver link the simulator.
ReceiverPortSource SimulatedPortSource(EventLoop& loop, const std::string& family,
                                       const std::string& preset, std::string& error);
// The same receiver with settings of its own ("access-code=4711"), as vadoreru-sim takes them.
ReceiverPortSource SimulatedPortSource(EventLoop& loop, const std::string& family,
                                       const std::string& preset,
                                       const std::vector<std::string>& settings,
                                       std::string& error);

}  // namespace vadoreru
