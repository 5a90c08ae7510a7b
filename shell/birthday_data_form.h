#pragma once
// The birthday data form: opening with the stored records, the page switch, the clear flow and
// the select flow, and the close box.

#include <cstddef>
#include <optional>

#include "shell/program.h"

namespace tavimo::shell {

void registerBirthdayFormHandlers(Program& p);

void openBirthdayForm(Program& p);                   // BUTTON10_ON 誕生日データ
void switchPage(Program& p, core::Page targetPage);  // RADIO16_ON (A), RADIO17_ON (B)
// The row whose mark is on (0 to 4), if one is.
std::optional<std::size_t> readMarkedRow(const platform::Form& form);
// Stores the boxes as the records of the shown page, then saves all records, merged with what
// another copy of the program saved meanwhile, and shows the page as saved.
void saveShownPage(Program& p);
void clearFlow(Program& p);
void selectFlow(Program& p);
void closeBirthdayForm(Program& p);  // FORM2_QUERYCLOSE

// Run by the main loop for the select request, or the clear request.
void runDataFormFlow(Program& p);

}  // namespace tavimo::shell
