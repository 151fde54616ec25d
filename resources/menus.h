#pragma once

#include <vector>

#include "platform/core/menu_model.h"

namespace vadoreru {

// The menu resource with number id (see menu:: in command_ids.h); nullptr for an unknown number.
// The resources are built once and live as long as the program.
const MenuResource* FindMenu(int id);

// The key combinations of accelerator table id; empty for an unknown number.
const std::vector<Accelerator>& AcceleratorTable(int id);

}  // namespace vadoreru
