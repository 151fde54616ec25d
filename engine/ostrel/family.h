#pragma once

#include <cstdint>

#include "engine/family_table.h"

namespace vadoreru::ostrel {

// Added to the serial number an Ostrel reports, so that the families' numbers do not overlap.
inline constexpr std::int32_t kSerialOffset = 2100000;

// The Ostrel rows of the family table: MkIV and MkV share one dialect, probe and status parser.
extern const FamilyRow kMkIVFamily;
extern const FamilyRow kMkVFamily;

}  // namespace vadoreru::ostrel
