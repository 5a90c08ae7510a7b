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

// The value rounded to a whole number, halves away from zero, in plain digits with "-" before a
// negative one and nothing before any other: 1990 gives "1990", 49.5 gives "50", -0.5 gives "-1".
// For the names of files and pictures and the day table, where numberText's space would show.
std::string wholeNumberText(float value);

}  // namespace tavimo::core
