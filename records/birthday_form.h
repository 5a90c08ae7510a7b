#pragma once
// The birthday data form: opening with the stored records, the page switch, the clear flow and
// the select flow, and the close box.

#include "shell/program.h"

namespace tavimo::records {

void registerBirthdayFormHandlers(shell::Program& p);

void openBirthdayForm(shell::Program& p);            // BUTTON10_ON 誕生日データ
void switchPage(shell::Program& p, int targetPage);  // RADIO16_ON (16, A), RADIO17_ON (17, B)
void READMARKS(shell::Program& p);
void SAVEPAGE(shell::Program& p);
void clearFlow(shell::Program& p);
void selectFlow(shell::Program& p);
void closeBirthdayForm(shell::Program& p);  // FORM2_QUERYCLOSE

// Run by the main loop for data-form request code 3 (select) or any other (clear).
void runDataFormFlow(shell::Program& p);

}  // namespace tavimo::records
