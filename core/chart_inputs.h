#pragma once
// The texts of the main form's boxes that the chart reads as they stand when it is drawn. They
// may say other than the accepted dates of the state: the year box holds a year of its era, and a
// text such as "19.5" counts here as its own number.

#include <string>

namespace tavimo::core {

struct ChartInputs {
  std::string birthYear;     // EDIT1: when empty, no greeting
  std::string birthMonth;    // EDIT2
  std::string birthDay;      // EDIT3
  std::string displayYear;   // EDIT4, a year of the display era
  std::string displayMonth;  // EDIT5
  std::string name;          // EDIT26
};

}  // namespace tavimo::core
