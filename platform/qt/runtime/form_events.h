#pragma once
// Where a Qt form sends what its user does, so that a form needs no runtime of its own: the
// runtime takes the events for the main loop and decides what a close box does.

#include <string>

namespace tavimo::platform::qt {

class QtForm;

class FormEvents {
 public:
  virtual ~FormEvents() = default;
  // A control's event (a click, a menu item), delivered later by the main loop.
  virtual void queueEvent(QtForm& form, std::string control, std::string event) = 0;
  // The form's close box was pressed; the form stays open until the runtime closes it.
  virtual void formCloseRequested(QtForm& form) = 0;
};

}  // namespace tavimo::platform::qt
