#pragma once
// The main form's buttons: the era buttons, クリア, 今月 and 終了; the question box they ask with;
// and registerHandlers, which puts every handler of both forms in the program's handler table by
// its event's name (forms::onClick).

#include "shell/program.h"

namespace tavimo::shell {

void registerHandlers(Program& p);

// A question box owned by the main form (OK, Cancel, the information icon), asked until it is
// answered; Esc and the close button are Cancel. True for OK.
bool askOk(Program& p, const char* caption, const char* text);

// The main form's handlers (the birthday data form's are in shell/birthday_data_form.h, the
// picture's in shell/picture_handlers.h).
void eraButtonOn(Program& p, core::EraCode era);  // RADIO1_ON .. RADIO10_ON
void clearButtonOn(Program& p);                   // BUTTON5_ON クリア
void thisMonthButtonOn(Program& p);               // BUTTON12_ON 今月
void exitButtonOn(Program& p);                    // BUTTON4_ON 終了

}  // namespace tavimo::shell
