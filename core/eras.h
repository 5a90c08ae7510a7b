#pragma once
// The calendars a year can be entered in, by era code: 1 Western, 2 Heisei, 3 Showa, 4 Taisho,
// 5 Meiji for the birth year, and 6 to 10 the same for the display year.

#include <array>

namespace tavimo::core {

// An era code, held as the program's numbers are, in single precision; always a whole number.
using EraCode = float;

// The two years entered with an era, each with its own five era codes.
enum class YearField { Birth, Display };

inline constexpr EraCode kWesternBirth = 1;    // RADIO1 西暦
inline constexpr EraCode kWesternDisplay = 6;  // RADIO6 西暦
inline constexpr int kErasPerField = 5;        // Western, Heisei, Showa, Taisho, Meiji

// Every era code, in the order of their radio buttons: the birth year's five, the display year's.
inline constexpr std::array<EraCode, 2 * kErasPerField> kEraCodes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The year an era code counts: codes up to 5 the birth year, the others the display year.
constexpr YearField fieldOf(EraCode eraCode) {
  return eraCode <= 5 ? YearField::Birth : YearField::Display;
}

// The code of the Western calendar in a field's group.
constexpr EraCode westernCode(YearField field) {
  return field == YearField::Birth ? kWesternBirth : kWesternDisplay;
}

constexpr bool isWestern(EraCode eraCode) {
  return eraCode == kWesternBirth || eraCode == kWesternDisplay;
}

// The digits a year box takes for a year of the era: a Western year four, an era's two.
constexpr int yearDigits(EraCode eraCode) {
  return isWestern(eraCode) ? 4 : 2;
}

// Whether an era's year is one the era had: from 1 to its last year (any year of the Western
// calendar and of Heisei).
bool eraYearAccepted(EraCode eraCode, float eraYear);

// The Western year of an era's year: the era year plus the era's offset (Heisei 1988, Showa 1925,
// Taisho 1911, Meiji 1867), in single precision.
float westernYear(EraCode eraCode, float eraYear);

}  // namespace tavimo::core
