#pragma once
// The program's shared state: every value that the start-up, the main loop, the handlers and
// the chart read and write. Numbers are single precision, as everywhere in the program; texts
// are UTF-8 (the platform counts their code page 932 bytes where it matters).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavimo::core {

using MonthTable = std::array<float, 13>;  // indices 0 to 12; element m = item m of its row

struct BirthdayRecord {
  std::string name, year, month, day;
  friend bool operator==(const BirthdayRecord&, const BirthdayRecord&) = default;
};
using RecordStore = std::array<BirthdayRecord, 10>;
// The data file has no way to hold a double quote inside a field, so no record holds one: the data
// form's boxes and the file's reader put an apostrophe in its place. One byte below 40, like the
// quote: it takes no more room in a box, and beside a byte of no character it pairs with nothing,
// as the quote did.
inline constexpr std::string_view kQuoteStandIn = "'";  // page A rows 1-5, then page B rows 1-5
// The bytes of the ten records' forty fields (name, year, month, day of each) in a data file.
inline constexpr std::size_t kRecordFieldCount = 40;
using RecordFieldBytes = std::array<std::string, kRecordFieldCount>;

struct State {
  // Main loop: request codes and the start-up paint.
  float mainRequest = 0;      // 1 chart, 2 previous month, 3 next month, 11 help
  float dataFormRequest = 0;  // 2 clear flow, 3 select flow
  float chartRequest = 0;     // 12: draw the chart the select flow has just filled in
  float startupPaintFlag = 0;

  // Files beside the executable.
  std::string dataFilePath;
  std::string helpFilePath;

  // Date entry: the era codes and the accepted dates (Western years).
  float birthEra = 1;    // 1 Western, 2 Heisei, 3 Showa, 4 Taisho, 5 Meiji
  float displayEra = 6;  // 6 Western, 7 Heisei, 8 Showa, 9 Taisho, 10 Meiji
  float enteredBirthYear = 0, enteredDisplayYear = 0;
  float birthYear = 0, birthMonth = 0, birthDay = 0;
  float displayYear = 0, displayMonth = 0;
  float birthMonthLength = 0;

  // Weekday group (prepareWeekday, computeWeekdayIndex, lookUpWeekdayText).
  float weekdayCounter = 0;  // reset at the main loop's restart point
  float weekdayYear = 0, weekdayMonth = 0;
  float weekdayIndex = 0;  // 0 Monday .. 6 Sunday
  std::string weekdayChar;
  float weekdayColor = 0;

  // computeDayNumber's inputs and result; readTodaysDate fills the same inputs.
  float dayYear = 0, dayMonth = 0, dayDay = 0;
  float dayNumber = 0;

  // Serial days and month lengths. The two month-day sums are reset by every pass.
  float birthWholeYearDays = 0, birthMonthDays = 0, birthSerialDay = 0;
  float displayWholeYearDays = 0, displayMonthDays = 0;
  float monthLength = 0;
  std::optional<MonthTable> birthMonthTable, displayMonthTable;  // exist within one chart

  // Curves: days lived at the start of the displayed month.
  float monthStartCount = 0;

  // Birthday data form.
  float pageNumber = 0;  // 16 page A, 17 page B; 0 before the form is first used
  float rowNumber = 0;   // 11..15, the marked row
  float dataFormOpen = 0;
  RecordStore records;
  RecordFieldBytes recordBytesAsLoaded;  // by the last load: the save keeps them where it can
  int shownPage = 16;                    // the page whose records are in the form's boxes
};

}  // namespace tavimo::core
