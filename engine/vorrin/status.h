#pragma once

#include <memory>

#include "engine/status_parser.h"

namespace vadoreru::vorrin {

// The Vorrin status passes.
std::unique_ptr<FamilyStatus> MakeStatus();

}  // namespace vadoreru::vorrin
