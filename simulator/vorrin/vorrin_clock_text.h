#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "simulator/core/utc_time.h"
#include "simulator/identity.h"

namespace vadoreru::sim {

// One way a Vorrin writes its clock, by the name the clock-form setting gives it.
struct ClockFormName {
    ClockForm form;
    std::string_view name;  // "date-first"
};

// Every form, the standard one first.
std::span<const ClockFormName> ClockForms();
// The form of that name (any letter case); nothing for an unknown name.
std::optional<ClockForm> ParseClockForm(std::string_view name);

// The receiver's answer to TI, without its line end: "12:34:56 01/02/2026" in the standard form.
std::string VorrinClockText(const UtcTime& t, ClockForm form);

}  // namespace vadoreru::sim
