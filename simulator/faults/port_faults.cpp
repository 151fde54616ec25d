/*
 * Picks the port's faults out of the plans, keeping the earliest cable pull, and tells whether a
 * given open fails.
 */
#include "simulator/faults/port_faults.h"

#include <algorithm>

namespace vadoreru::sim {

bool PortFaults::OpenFails(int openNumber) const {
    return std::any_of(failingOpens.begin(), failingOpens.end(), [openNumber](const auto& run) {
        // The run (3, 2) covers opens 3 and 4. The difference is compared because first + count
        // could overflow.
        return openNumber >= run.first && openNumber - run.first < run.second;
    });
}

PortFaults PortFaultsOf(const std::vector<FaultPlan>& plans) {
    PortFaults faults;
    for (const FaultPlan& plan : plans) {
        if (plan.kind == FaultKind::kPullCable) {
            faults.pullCableAtMs = std::min(plan.atMs, faults.pullCableAtMs.value_or(plan.atMs));
        } else if (plan.kind == FaultKind::kFailOpen) {
            faults.failingOpens.emplace_back(plan.first, plan.count);
        }
    }
    return faults;
}

}  // namespace vadoreru::sim
