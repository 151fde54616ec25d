#pragma once

#include <memory>

#include "platform/core/clock.h"
#include "simulator/identity.h"
#include "simulator/receiver.h"

namespace vadoreru::sim {

// The receiver model of the identity's family. The clock gives the receivers their own time
// (the Vorrin time report, the Zemba status sentences, GGA sentences); it must outlive them.
std::unique_ptr<SimReceiver> CreateReceiver(const Identity& identity, const Clock& clock);

}  // namespace vadoreru::sim
