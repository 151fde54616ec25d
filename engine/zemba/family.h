#pragma once

#include <cstdint>

#include "engine/family_table.h"

namespace vadoreru::zemba {

// Added to the serial number a Zemba reports, so that the families' numbers do not overlap.
inline constexpr std::int32_t kSerialOffset = 500000;

// The Zemba family's row of the family table.
extern const FamilyRow kFamily;

}  // namespace vadoreru::zemba
