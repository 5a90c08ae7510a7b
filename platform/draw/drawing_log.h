#pragma once
// The drawing log: one JSON object a line for every drawing operation, in the order performed,
// with coordinates after rounding to whole pixels and texts in UTF-8. The operations are kept as
// they were performed, so that they can also be painted again at another scale.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tavimo::platform {

// One drawing operation. Which fields count depends on the kind: clear (color), line and box
// (x1 y1 x2 y2 color, filled), point (x1 y1 color), text (x1 y1 size color text) and print
// (x1 = column, y1 = row, size, color = the text colour number, text).
struct DrawingOp {
  enum class Kind { Clear, Line, Box, Point, Text, Print };
  Kind kind = Kind::Clear;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int color = 0;
  int size = 0;
  bool filled = false;
  std::string text;
};

class DrawingLog {
 public:
  // Which operations a log keeps: all of them, or those from the last clear on (what the
  // surface shows, for painting it again).
  enum class Keep { All, SinceClear };
  DrawingLog() = default;
  explicit DrawingLog(Keep keep) : keep_(keep) {}

  void clear(int color);
  void line(int x1, int y1, int x2, int y2, int color);
  void box(int x1, int y1, int x2, int y2, int color, bool filled);
  void point(int x, int y, int color);
  void text(int x, int y, int size, int color, std::string_view text);
  void print(int column, int row, int size, int textColor, std::string_view text);

  // Every operation recorded here is also recorded in `next` (null: none), which must outlive
  // the link.
  void setNext(DrawingLog* next) { next_ = next; }

  const std::vector<DrawingOp>& ops() const { return ops_; }
  // The JSON lines of the operations.
  const std::vector<std::string>& lines() const;
  void write(std::ostream& out) const;

 private:
  // A new operation of this kind at the end of ops_, its other fields as a DrawingOp starts.
  DrawingOp& append(DrawingOp::Kind kind);

  Keep keep_ = Keep::All;
  DrawingLog* next_ = nullptr;
  std::vector<DrawingOp> ops_;
  mutable std::vector<std::string> lines_;  // the JSON lines of ops_[0 .. lines_.size())
};

// A JSON string literal of a UTF-8 text.
std::string jsonString(std::string_view text);

}  // namespace tavimo::platform
