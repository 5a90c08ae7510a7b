#pragma once
// How far two people's rhythms run in step: for birth dates delta days apart and a rhythm of
// period P, round(100 x (1 + cos(2 pi delta / P)) / 2) percent, 100 in step and 0 opposite.
// Worked with the true 2 pi in double precision, not with the curve loop's 6.28: it describes the
// rhythms, not the pixels drawn for them.

#include <array>
#include <optional>
#include <string>

#include "core/state.h"

namespace tavimo::chart {

struct BirthDate {
  int year = 0, month = 0, day = 0;  // Western
  friend bool operator==(const BirthDate&, const BirthDate&) = default;
};

// Whether the date is one of the calendar the chart counts in: year 1 to 9999, month 1 to 12, a
// day its month has (the leap-year rule of the month tables).
bool isValidBirthDate(const BirthDate& date);

// Days from 1 January of the year 1 (day 1), the serial day of the month tables.
long serialDayOf(const BirthDate& date);

// One rhythm's compatibility for birth dates `deltaDays` apart (either sign), in whole percent.
int rhythmCompatibility(long deltaDays, int period);

struct Compatibility {
  std::array<int, 3> percent{};  // physical, sensitivity, intellectual
  int overall = 0;               // 総合: the mean of the three whole percents, rounded
};

Compatibility compatibilityOf(const BirthDate& a, const BirthDate& b);

// "身体 78% 感情 12% 知性 40% 総合 43%".
std::string compatibilityLine(const Compatibility& c);

// {"physical":78,"sensitivity":12,"intellectual":40,"overall":43}
std::string compatibilityJson(const Compatibility& c);

// One line on what the figures mean, by 総合.
std::string compatibilityMeaning(const Compatibility& c);

// A birthday record's date as the select flow would put it into the main form (Western year), or
// the reason it is not a date the chart can count from, in the user's words.
struct RecordDate {
  std::optional<BirthDate> date;
  std::string fault;  // "月が 1 から 12 の数ではありません", when date is empty
};
RecordDate recordDate(const core::BirthdayRecord& record);

// Whether a record holds nothing at all (a row of the data form never filled in).
bool isEmptyRecord(const core::BirthdayRecord& record);

}  // namespace tavimo::chart
