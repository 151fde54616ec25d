#pragma once

#include <span>

#include "platform/core/dialog_template.h"

namespace vadoreru {

// The dialog, form view or bar template with resource number id; nullptr when there is none.
const DialogTemplate* FindDialogTemplate(int id);

// Every template, in order of resource number.
std::span<const DialogTemplate> AllDialogTemplates();

}  // namespace vadoreru
