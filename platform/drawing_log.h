#pragma once
// The drawing log: one JSON object a line for every drawing operation, in the order performed,
// with coordinates after rounding to whole pixels and texts in UTF-8.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tavimo::platform {

class DrawingLog {
 public:
  void clear(int color);
  void line(int x1, int y1, int x2, int y2, int color);
  void box(int x1, int y1, int x2, int y2, int color, bool filled);
  void point(int x, int y, int color);
  void text(int x, int y, int size, int color, std::string_view text);
  void print(int column, int row, int size, int textColor, std::string_view text);

  const std::vector<std::string>& lines() const { return lines_; }
  void write(std::ostream& out) const;

 private:
  std::vector<std::string> lines_;
};

// A JSON string literal of a UTF-8 text.
std::string jsonString(std::string_view text);

}  // namespace tavimo::platform
