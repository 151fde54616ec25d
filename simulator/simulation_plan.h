#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "simulator/faults/port_faults.h"
#include "simulator/identity.h"
#include "simulator/receiver.h"

namespace vadoreru::sim {

// A simulated receiver as a user describes it: on the command line of vadoreru-sim, after the
// desktop program's --simulate, or in a test.
struct SimulationPlan {
    std::string family;                 // "vorrin", "ostrel-mkiv", "ostrel-mkv", "zemba"
    std::string preset;                 // "" or "standard" for the family's standard receiver
    std::vector<std::string> settings;  // "KEY=VALUE"
    std::vector<std::string> faults;    // "drop:SN", "hangup:5", …
};

struct BuiltReceiver {
    std::unique_ptr<SimReceiver> receiver;  // nullptr when the description is wrong
    SimReceiver* model = nullptr;           // the family's receiver inside any faults or chatter
    Identity identity;
    PortFaults portFaults;  // for the port the receiver is put behind
    std::string error;      // what is wrong, for the user
};

// The receiver the description asks for, with its faults around it; the faults of the port
// (pull-cable, fail-open) are left for the port. The clock must outlive the receiver.
BuiltReceiver BuildReceiver(const SimulationPlan& plan, const Clock& clock);

}  // namespace vadoreru::sim
