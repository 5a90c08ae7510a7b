#pragma once
// A drawing surface no one sees: a chart drawn on it leaves only its state (the month's start and
// length, which the calendar file and the day table read).

#include <string_view>

#include "platform/surface.h"

namespace tavimo::shell {

class UnseenSurface : public platform::Surface {
 public:
  void clear() override {}
  void line(double, double, double, double, int) override {}
  void line(double, double, double, double) override {}
  void box(double, double, double, double, int, bool) override {}
  void point(double, double, int) override {}
  void text(double, double, std::string_view, int) override {}
  // The chart's parts set sizes and read them again.
  void setFontSize(int pixels) override { fontPixels_ = pixels; }
  int fontSize() const override { return fontPixels_; }
  void setFontFace(std::string_view) override {}
  void setTextColor(int) override {}
  void locate(int, int) override {}
  void print(std::string_view) override {}

 private:
  int fontPixels_ = 16;
};

}  // namespace tavimo::shell
