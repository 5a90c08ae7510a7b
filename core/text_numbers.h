#pragma once
// Numbers as the program reads them from edit boxes and writes them as text.

#include <string>
#include <string_view>

namespace tavimo::core {

// The numeric value of a text: leading spaces skipped, then a sign, digits and one decimal
// point up to the first character that cannot continue the number; &H and &O start hexadecimal
// and octal numbers. A text with no number at its start is 0. Rounded to single precision.
float textValue(std::string_view text);

// A space (0 or positive) or "-", then up to seven significant digits, whole numbers without a
// decimal point: 12353 gives " 12353".
std::string numberText(float value);

// numberText without its leading space (the form the month step writes into the boxes).
std::string numberTextTrimmed(float value);

}  // namespace tavimo::core
