#pragma once

#include "engine/family_table.h"

namespace vadoreru::vorrin {

// The Vorrin family's row of the family table.
extern const FamilyRow kFamily;

}  // namespace vadoreru::vorrin
