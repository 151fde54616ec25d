#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "simulator/faults/fault_plan.h"

namespace vadoreru::sim {

// The faults of the PC's end of the line: the cable and the port's adapter. They happen whatever
// receiver is on the line and whatever it is asked, so the port carries them (the in-process
// SimulatedPort, or the link behind the pseudo-terminal), not the receiver.
struct PortFaults {
    // When the cable is pulled, in milliseconds after the start; nothing: it stays in.
    std::optional<int> pullCableAtMs;
    // Runs of failing opens: (first open, count), opens counted from 1.
    std::vector<std::pair<int, int>> failingOpens;

    // Whether the port's nth open fails.
    bool OpenFails(int openNumber) const;
};

// The port faults among the plans; the earliest pull counts.
PortFaults PortFaultsOf(const std::vector<FaultPlan>& plans);

}  // namespace vadoreru::sim
