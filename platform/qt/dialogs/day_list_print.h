#pragma once
// The day list on paper: one A4 page, portrait, the heading line at its top, then the coming days
// in words and the table with its column heads, made smaller when a month would not fit.

#include <QString>

#include "platform/day_list.h"

class QPrinter;

namespace tavimo::platform::qt {

// A4 portrait with margins of 10 mm, under the document's name.
void setUpDayListPrinter(QPrinter& printer, const QString& document);
// Paints the page. A printer that cannot start is a RuntimeError.
void printDayList(QPrinter& printer, const DayListLayout& layout, const DayListContent& content);

}  // namespace tavimo::platform::qt
