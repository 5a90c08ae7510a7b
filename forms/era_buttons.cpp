/*
 * Appends the era code to RADIO, so 7 gives RADIO7.
 */
#include "forms/forms.h"

namespace tavimo::forms {

std::string eraButton(int eraCode) {
  return "RADIO" + std::to_string(eraCode);
}

}  // namespace tavimo::forms
