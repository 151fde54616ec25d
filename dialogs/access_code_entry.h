#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/dialog.h"

namespace vadoreru {

// The code typed into a dialog's masked access-code edit (ctl::kAccessCodeEdit), blanks around it
// ignored. A text that is no signed or unsigned 32-bit decimal number is refused with a message;
// the edit is then emptied (the user cannot see what was wrong under the mask) and gets the
// focus back.
std::optional<std::int32_t> ReadAccessCodeEdit(Dialog& dialog);

}  // namespace vadoreru
