/*
 * Picks the receiver model that matches the identity's family and hands it the identity and the
 * clock.
 */
#include "simulator/receiver_factory.h"

#include "simulator/ostrel/ostrel_receiver.h"
#include "simulator/vorrin/vorrin_receiver.h"
#include "simulator/zemba/zemba_receiver.h"

namespace vadoreru::sim {

std::unique_ptr<SimReceiver> CreateReceiver(const Identity& identity, const Clock& clock) {
    switch (identity.family) {
        case Family::kVorrin:
            return std::make_unique<VorrinReceiver>(identity, clock);
        case Family::kOstrelMkIV:
        case Family::kOstrelMkV:
            // Both generations share one model, which can tell them apart by the family in the
            // identity.
            return std::make_unique<OstrelReceiver>(identity, clock);
        case Family::kZemba:
            return std::make_unique<ZembaReceiver>(identity, clock);
    }
    // Reached only with a family value outside the cases above.
    return nullptr;
}

}  // namespace vadoreru::sim
