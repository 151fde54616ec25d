#pragma once

#include <string>

#include "platform/core/dialog_model.h"

namespace vadoreru {

// The lines a panel list keeps: a receiver that reports once a second leaves the last six minutes.
inline constexpr int kPanelListCap = 360;

// Appends a line to a list box that follows a stream, and returns its index. The oldest lines go
// so that at most cap remain. Whether the list follows is judged before the insert: when its last
// line was in view the new line is scrolled into view, otherwise the lines in view stay where they
// are (a user reading older lines is not moved).
int AppendStreamLine(DialogModel& form, int list, std::string line, int cap = kPanelListCap);

}  // namespace vadoreru
