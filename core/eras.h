#pragma once
// The calendars a year can be entered in, by era code: 1 Western, 2 Heisei, 3 Showa, 4 Taisho,
// 5 Meiji for the birth year, and 6 to 10 the same for the display year.

namespace tavimo::core {

// Whether an era's year is one the era had: from 1 to its last year (any year of the Western
// calendar and of Heisei).
bool eraYearAccepted(int eraCode, float eraYear);

// The Western year of an era's year: the era year plus the era's offset (Heisei 1988, Showa 1925,
// Taisho 1911, Meiji 1867), in single precision.
float westernYear(int eraCode, float eraYear);

}  // namespace tavimo::core
