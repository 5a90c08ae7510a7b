#pragma once
// The birthday data form: opening with the stored records, the page switch, the clear flow and
// the select flow, and the close box.

#include "shell/program.h"

namespace tavimo::shell {

void registerBirthdayFormHandlers(Program& p);

void openBirthdayForm(Program& p);            // BUTTON10_ON 誕生日データ
void switchPage(Program& p, int targetPage);  // RADIO16_ON (16, A), RADIO17_ON (17, B)
void readMarkedRow(Program& p);
void saveShownPage(Program& p);
void clearFlow(Program& p);
void selectFlow(Program& p);
void closeBirthdayForm(Program& p);  // FORM2_QUERYCLOSE

// Run by the main loop for data-form request code 3 (select) or any other (clear).
void runDataFormFlow(Program& p);

}  // namespace tavimo::shell
