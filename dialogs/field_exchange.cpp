/*
 * Converts between what a dialog's controls hold and the numbers, angles, mask bits and texts the
 * program uses. The Parse functions work on plain text and show nothing, so they can be used
 * without a dialog. The Read functions built on them fetch the control's text, check the range,
 * and on failure go through Refuse, which shows a message and moves the focus. An empty optional
 * therefore means that the user has already been told, and the caller only has to stop. No state
 * is kept between calls.
 */
#include "dialogs/field_exchange.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "commands/wire_text.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr std::string_view kBlanks = " \t";

// Cuts spaces and tabs from both ends and returns a view into the caller's text, so that text must
// outlive the result. Once a first non-blank is found, the search from the end must find one too,
// which is why only the first search is tested.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The focus is set after the message call, so that the user comes back to the refused field.
void Refuse(Dialog& dialog, int focusId, int stringId, std::string_view arg1 = {},
            std::string_view arg2 = {}) {
    ShowStringMessage(dialog.Loop(), dialog.Id(), stringId, MessageBoxRequest::Icon::kWarning,
                      MessageBoxRequest::Buttons::kOk, arg1, arg2);
    dialog.Controls().SetFocus(focusId);
}

// Returns a temporary string that Refuse takes as a view. That works because the temporary lives
// until the whole Refuse call has ended; storing the view for later would leave it dangling.
std::string Number(long long n) {
    return FormatC("%lld", n);
}

std::string Number(double n) {
    return FormatC("%g", n);
}

// What a hexadecimal field holds: a value, a text that is no hexadecimal number, or a number too
// large for any field (more digits than 32 bits hold).
struct HexText {
    // kMalformed is the default kind, so an empty "return {}" in ParseHex reports a malformed
    // text.
    enum class Kind { kValue, kMalformed, kTooLarge };
    Kind kind = Kind::kMalformed;
    std::uint32_t value = 0;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An optional "0x" and hexadecimal digits, blanks around them allowed, nothing else.
HexText ParseHex(std::string_view text) {
    text = Trim(text);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    // Also catches a lone "0x", which has no digits left once its prefix is removed.
    if (text.empty()) return {};
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return {};
        // Every field fits in 32 bits; a larger number stays larger without wrapping round.
        value = std::min<std::uint64_t>(value * 16 + static_cast<std::uint64_t>(digit),
                                        std::uint64_t{0xFFFFFFFF} + 1);
    }
    if (value > 0xFFFFFFFF) return {HexText::Kind::kTooLarge, 0};
    return {HexText::Kind::kValue, static_cast<std::uint32_t>(value)};
}

// The kind has to be tested before the value: a too large number carries the value 0, which would
// otherwise pass as a valid field. For a byte field, "1FF" parses to 511 and is refused against
// 255, while "G1" is refused as no hexadecimal number.
std::optional<unsigned> ReadHex(Dialog& dialog, int id, std::uint32_t high, const char* lowText,
                                const char* highText) {
    const HexText hex = ParseHex(dialog.Controls().GetText(id));
    if (hex.kind == HexText::Kind::kMalformed) {
        Refuse(dialog, id, str::kHexNumberRequired);
        return std::nullopt;
    }
    if (hex.kind == HexText::Kind::kTooLarge || hex.value > high) {
        Refuse(dialog, id, str::kValueOutOfRange, lowText, highText);
        return std::nullopt;
    }
    return static_cast<unsigned>(hex.value);
}

}  // namespace

// The extra %c detects trailing characters: "12" converts one item and is accepted, "12a" converts
// two and "abc" none, so both are refused.
std::optional<long long> ParseWholeNumber(std::string_view text) {
    const std::string trimmed(Trim(text));
    if (trimmed.empty()) return std::nullopt;
    long long value = 0;
    char extra = 0;
    if (ScanC(trimmed, "%lld%c", &value, &extra) != 1) return std::nullopt;
    // %lld saturates silently; a number too long for it is no number of any field.
    const std::size_t digits = trimmed.find_first_of("0123456789");
    // Nothing follows the digits here, so the difference is the number of digits, leading zeros
    // included. Eighteen digits fit in a long long, whatever their value.
    if (trimmed.size() - digits > 18) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
    const std::string trimmed(Trim(text));
    if (trimmed.empty()) return std::nullopt;
    double value = 0;
    char extra = 0;
    // The finiteness test refuses "inf" and "nan", which %lf accepts, as well as numbers too large
    // for a double.
    if (ScanC(trimmed, "%lf%c", &value, &extra) != 1 || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ReadInteger(Dialog& dialog, int id, const IntegerField& field) {
    const std::optional<long long> value = ParseWholeNumber(dialog.Controls().GetText(id));
    const bool typed = field.typeLow && field.typeHigh;
    // The type's range is tested before the field's own, and it also words the message for text
    // that is no number. With a type range of 0 to 255 and a field range of 1 to 12, "300" and
    // "abc" are answered with 0 and 255, but "20" with 1 and 12.
    if (!value || (typed && (*value < *field.typeLow || *value > *field.typeHigh))) {
        if (typed) {
            Refuse(dialog, id, str::kEnterIntegerInRange, Number(*field.typeLow),
                   Number(*field.typeHigh));
        } else {
            Refuse(dialog, id, str::kEnterInteger);
        }
        return std::nullopt;
    }
    if (*value < field.low || *value > field.high) {
        Refuse(dialog, id, str::kEnterIntegerInRange, Number(field.low), Number(field.high));
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadNumber(Dialog& dialog, int id, double low, double high) {
    const std::optional<double> value = ParseDecimal(dialog.Controls().GetText(id));
    if (!value) {
        Refuse(dialog, id, str::kEnterNumber);
        return std::nullopt;
    }
    // Both limits are themselves allowed values.
    if (*value < low || *value > high) {
        Refuse(dialog, id, str::kEnterNumberInRange, Number(low), Number(high));
        return std::nullopt;
    }
    return value;
}

std::string HexWordText(unsigned value) {
    return FormatC("0x%04X", value);
}

std::string HexByteText(unsigned value) {
    return FormatC("0x%02X", value);
}

std::optional<unsigned> ReadHexWord(Dialog& dialog, int id) {
    return ReadHex(dialog, id, 0xFFFF, "0x0000", "0xFFFF");
}

std::optional<unsigned> ReadHexByte(Dialog& dialog, int id) {
    return ReadHex(dialog, id, 0xFF, "0x00", "0xFF");
}

// Works on the absolute value and puts the sign in front, because floor would cut a negative angle
// away from zero. For -5.5 degrees there are 1980000 hundredths: 5 whole degrees, then 180000
// left, which is 30 minutes and 0 seconds, giving -5* 30' 0.00".
std::string AngleText(double radians) {
    const double degrees = std::fabs(radians) * 180.0 / std::numbers::pi;
    // Counted in hundredths of a second, cut rather than rounded; the small allowance absorbs the
    // conversion's rounding, so that 6 degrees does not show as 5* 59' 59.99".
    const double hundredths = std::floor(degrees * 360000.0 + 1e-6);
    const double wholeDegrees = std::floor(hundredths / 360000.0);
    const double minutes = std::floor((hundredths - wholeDegrees * 360000.0) / 6000.0);
    const double seconds = (hundredths - wholeDegrees * 360000.0 - minutes * 6000.0) / 100.0;
    return FormatC("%s%.0f* %.0f' %.2f\"", radians < 0 ? "-" : "", wholeDegrees, minutes, seconds);
}

std::optional<double> ParseAngle(std::string_view text) {
    const std::string whole(text);
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    int used = 0;
    // A "-" anywhere makes the text a negative angle, and then the sign must come first.
    const bool negative = whole.find('-') != std::string::npos;
    if (negative) {
        char sign[2] = {};
        // The sign counts as a converted item, hence four here and three below; %n is not counted.
        // Reaching the full count means the seconds were read, so %n has set the position from
        // which the rest is checked.
        if (ScanC(whole, " %1[-] %lf * %lf ' %lf%n", sign, &degrees, &minutes, &seconds, &used) !=
            4) {
            return std::nullopt;
        }
    } else if (ScanC(whole, " %lf * %lf ' %lf%n", &degrees, &minutes, &seconds, &used) != 3) {
        return std::nullopt;
    }
    // After the seconds only their mark may follow.
    std::string_view rest = Trim(std::string_view(whole).substr(static_cast<std::size_t>(used)));
    if (rest.starts_with('"')) rest.remove_prefix(1);
    if (!Trim(rest).empty()) return std::nullopt;
    // Written so that a "nan" fails every test.
    const bool inRange = std::isfinite(degrees) && degrees >= 0 && minutes >= 0 && minutes < 60 &&
                         seconds >= 0 && seconds < 60;
    if (!inRange) return std::nullopt;
    // Minutes and seconds are added to the unsigned degrees and the sign is applied last, so "-5*
    // 30' 0" becomes -5.5 degrees, about -0.096 radians, and not -4.5 degrees.
    const double value = (degrees + minutes / 60.0 + seconds / 3600.0) * std::numbers::pi / 180.0;
    return negative ? -value : value;
}

std::optional<double> ReadAngle(Dialog& dialog, int id) {
    const std::optional<double> value = ParseAngle(dialog.Controls().GetText(id));
    if (!value) Refuse(dialog, id, str::kGeographicPositionRequired);
    return value;
}

// The length is taken from the text as it stands, so blanks count, and the text is returned
// untrimmed.
std::optional<std::string> ReadRequiredText(Dialog& dialog, int id, std::size_t minLength) {
    std::string text = dialog.Controls().GetText(id);
    if (text.size() < minLength) {
        Refuse(dialog, id, str::kValueMustBeSelected);
        return std::nullopt;
    }
    return text;
}

std::optional<int> ReadRadio(Dialog& dialog, int firstId) {
    const int index = dialog.Controls().GetRadioIndex(firstId);
    if (index < 0) {
        Refuse(dialog, firstId, str::kValueMustBeSelected);
        return std::nullopt;
    }
    return index;
}

void FocusRadio(Dialog& dialog, int firstId, int index) {
    DialogModel& controls = dialog.Controls();
    int position = 0;
    for (const int id : controls.ControlIds()) {
        const ControlState& c = controls.State(id);
        if (c.kind != ControlKind::kRadioButton || c.radioGroup != firstId) continue;
        // Only buttons of this group advance the position, so other controls in between do not
        // shift the index. An index beyond the last button falls through to the first control's
        // id.
        if (position++ == (index < 0 ? 0 : index)) return controls.SetFocus(id);
    }
    controls.SetFocus(firstId);
}

void WriteMaskBit(Dialog& dialog, int id, std::uint32_t mask, int bit) {
    dialog.Controls().SetCheck(id, (mask >> bit) & 1U);
}

// Changes just the one bit and passes the others through, so calls for several check boxes can be
// chained on one mask. With mask 0x05, a checked box for bit 1 gives 0x07, and an unchecked box
// for bit 0 gives 0x04.
std::uint32_t ReadMaskBit(const Dialog& dialog, int id, std::uint32_t mask, int bit) {
    const std::uint32_t flag = 1U << bit;
    return dialog.Controls().GetCheck(id) ? (mask | flag) : (mask & ~flag);
}

}  // namespace vadoreru
