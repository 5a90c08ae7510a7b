/*
 * Builds handler names by joining a control or form name to an event with an underscore, so that
 * RADIO16 gives RADIO16_ON; menu items and the day list's save use fixed controls.
 */
#include "forms/forms.h"

namespace tavimo::forms {

namespace {
std::string eventName(std::string_view control, std::string_view event) {
  return std::string(control) + "_" + std::string(event);
}
}  // namespace

std::string onClick(std::string_view control) {
  return eventName(control, "ON");
}

std::string onQueryClose(std::string_view form) {
  return eventName(form, "QUERYCLOSE");
}

std::string onMenuItem(std::string_view item) {
  return eventName(main::kPicture, item);
}

std::string onDayListSave() {
  return eventName(main::kDayList, main::kDayListSave);
}

}  // namespace tavimo::forms
