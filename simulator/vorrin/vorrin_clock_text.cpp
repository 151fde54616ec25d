#include "simulator/vorrin/vorrin_clock_text.h"

#include <array>

#include "simulator/core/c_text.h"

namespace vadoreru::sim {

namespace {

constexpr auto kClockForms = std::to_array<ClockFormName>({
    {ClockForm::kStandard, "standard", "HH:MM:SS DD/MM/YYYY"},
    {ClockForm::kLabelled, "labelled", "Time=HH:MM:SS DD/MM/YYYY"},
    {ClockForm::kDateFirst, "date-first", "DD/MM/YYYY HH:MM:SS"},
    {ClockForm::kDashes, "dashes", "HH:MM:SS DD-MM-YYYY"},
    {ClockForm::kDots, "dots", "HH:MM:SS DD.MM.YYYY"},
    {ClockForm::kIsoDate, "iso-date", "HH:MM:SS YYYY-MM-DD"},
    {ClockForm::kTwoDigitYear, "two-digit-year", "HH:MM:SS DD/MM/YY"},
});

std::string DayFirstDate(const UtcTime& t, char separator) {
    return FormatWire("%02d%c%02d%c%04d", t.day, separator, t.month, separator, t.year);
}

}  // namespace

std::span<const ClockFormName> ClockForms() {
    return kClockForms;
}

std::optional<ClockForm> ParseClockForm(std::string_view name) {
    for (const ClockFormName& f : kClockForms) {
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
            return time + FormatWire(" %02d/%02d/%02d", t.day, t.month, t.year % 100);
        case ClockForm::kStandard:
            break;
    }
    return time + " " + DayFirstDate(t, '/');
}

}  // namespace vadoreru::sim
