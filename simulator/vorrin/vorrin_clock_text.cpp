/*
 * Writes a time in one of several fixed layouts and finds a layout by its name. The table pairs
 * each form with its name and serves both the listing and the lookup, while VorrinClockText
 * chooses the layout in a switch of its own. A new form therefore needs an entry in both places.
 */
#include "simulator/vorrin/vorrin_clock_text.h"

#include <array>

#include "simulator/core/c_text.h"

namespace vadoreru::sim {

namespace {

// Named as the clock-form setting takes them; the README shows the answer in each form.
constexpr auto kClockForms = std::to_array<ClockFormName>({
    {ClockForm::kStandard, "standard"},
    {ClockForm::kLabelled, "labelled"},
    {ClockForm::kDateFirst, "date-first"},
    {ClockForm::kDashes, "dashes"},
    {ClockForm::kDots, "dots"},
    {ClockForm::kIsoDate, "iso-date"},
    {ClockForm::kTwoDigitYear, "two-digit-year"},
});

// Pads day and month to two digits and the year to four, as in "01/02/2026" for 1 February.
std::string DayFirstDate(const UtcTime& t, char separator) {
    return FormatWire("%02d%c%02d%c%04d", t.day, separator, t.month, separator, t.year);
}

}  // namespace

std::span<const ClockFormName> ClockForms() {
    return kClockForms;
}

std::optional<ClockForm> ParseClockForm(std::string_view name) {
    for (const ClockFormName& f : kClockForms) {
        // The given name is trimmed and compared without regard to case, so " ISO-Date " finds
        // iso-date.
        if (EqualsNoCase(f.name, TrimBlanks(name))) return f.form;
    }
    return std::nullopt;
}

std::string VorrinClockText(const UtcTime& t, ClockForm form) {
    const std::string time = FormatWire("%02d:%02d:%02d", t.hour, t.minute, t.second);
    switch (form) {
        case ClockForm::kLabelled:
            return "Time=" + time + " " + DayFirstDate(t, '/');
        case ClockForm::kDateFirst:
            return DayFirstDate(t, '/') + " " + time;
        case ClockForm::kDashes:
            return time + " " + DayFirstDate(t, '-');
        case ClockForm::kDots:
            return time + " " + DayFirstDate(t, '.');
        case ClockForm::kIsoDate:
            return time + FormatWire(" %04d-%02d-%02d", t.year, t.month, t.day);
        case ClockForm::kTwoDigitYear:
            // The remainder drops the century: 2026 gives "26" and 2005 gives "05".
            return time + FormatWire(" %02d/%02d/%02d", t.day, t.month, t.year % 100);
        case ClockForm::kStandard:
            // Leaves the switch for the return below, which also serves a value outside the list.
            break;
    }
    return time + " " + DayFirstDate(t, '/');
}

}  // namespace vadoreru::sim
