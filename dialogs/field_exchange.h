#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/dialog.h"

namespace vadoreru {

// The field exchanges the receiver dialogs share: each reads a control into a value on OK, or
// writes a value into a control. A read that fails shows its message, gives the control the
// focus and returns nothing; the dialog then stays open and sends nothing.

// A whole number (blanks around it allowed, nothing else). Text that is not a number of the
// field's type gets "Enter an integer between typeLow and typeHigh." (or "Enter an integer."
// when the type has no range worth naming); a number outside low … high gets the same message
// with low and high.
struct IntegerField {
    long long low = 0;
    long long high = 0;
    std::optional<long long> typeLow;  // the type's own range (0 … 255 for a byte)
    std::optional<long long> typeHigh;
};
std::optional<long long> ReadInteger(Dialog& dialog, int id, const IntegerField& field);

// A decimal number: "Enter a number." or "Enter a number between low and high.".
std::optional<double> ReadNumber(Dialog& dialog, int id, double low, double high);

// Hexadecimal word and byte: "0x%04X" / "0x%02X". Reading takes an optional "0x" and hexadecimal
// digits and nothing else (message 35); a word above 0xFFFF or a byte above 0xFF, however many
// digits it has, is refused with message 34.
std::string HexWordText(unsigned value);
std::string HexByteText(unsigned value);
std::optional<unsigned> ReadHexWord(Dialog& dialog, int id);
std::optional<unsigned> ReadHexByte(Dialog& dialog, int id);

// A geographic angle in radians shown as degrees, minutes and seconds ("-5* 30' 0.00\""; the
// seconds cut to hundredths). Reading needs three numbers, or a "-" and then three numbers, with
// minutes and seconds from 0 to below 60 and nothing after the seconds but their mark (message 72).
std::string AngleText(double radians);
std::optional<double> ParseAngle(std::string_view text);
std::optional<double> ReadAngle(Dialog& dialog, int id);

// A text of at least minLength characters (message 16).
std::optional<std::string> ReadRequiredText(Dialog& dialog, int id, std::size_t minLength = 1);

// The checked button of a radio group (message 16 and the focus on the group when none is).
std::optional<int> ReadRadio(Dialog& dialog, int firstId);
// Gives the focus to the button at the index (the first for -1).
void FocusRadio(Dialog& dialog, int firstId, int index);

// A check box standing for bit n of a mask.
void WriteMaskBit(Dialog& dialog, int id, std::uint32_t mask, int bit);
std::uint32_t ReadMaskBit(const Dialog& dialog, int id, std::uint32_t mask, int bit);

// The number part of a text: blanks around it allowed, nothing else (no message).
std::optional<long long> ParseWholeNumber(std::string_view text);
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace vadoreru
