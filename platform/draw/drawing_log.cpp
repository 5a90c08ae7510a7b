/*
 * Records drawing operations as plain structs and turns them into JSON text only when that text is
 * asked for. A recording call walks the chain of linked logs, has append() add an operation to
 * each one, and fills in its fields there. lines() formats the operations that have no line yet
 * and keeps the result, which write() then streams. The kept lines match the front of ops_, so the
 * two are emptied together.
 */
#include "platform/draw/drawing_log.h"

#include <charconv>
#include <cstdio>

namespace tavimo::platform {

namespace {

// Appends the JSON string literal of a UTF-8 text: the runs that need no escape in one piece.
void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // Start of the bytes not yet copied. For a"b the loop copies a, writes the escaped quote and
  // sets run to 2; the append after the loop copies b.
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because where char is signed the bytes of a multi-byte UTF-8 character are
    // negative and would be escaped as control characters.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '"' && c != '\\' && c >= 0x20) continue;
    out.append(text, run, i - run);
    run = i + 1;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += text[i];
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    }
  }
  out.append(text, run, text.size() - run);
  out += '"';
}

// One line of the log, built in one string.
class Line {
 public:
  // The operation name comes first, so key() can put a comma before every later member. Names and
  // keys are copied unescaped and must need no escape.
  explicit Line(std::string_view op) {
    s_.reserve(96);
    s_ += R"({"op":")";
    s_ += op;
    s_ += '"';
  }
  Line& number(std::string_view key, int v) {
    this->key(key);
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    s_.append(buf, static_cast<size_t>(end - buf));
    return *this;
  }
  Line& flag(std::string_view key, bool v) {
    this->key(key);
    s_ += v ? "true" : "false";
    return *this;
  }
  Line& text(std::string_view key, std::string_view v) {
    this->key(key);
    appendJsonString(s_, v);
    return *this;
  }
  // Closes the object and moves the string out, so it must be the last call on a Line.
  std::string done() {
    s_ += '}';
    return std::move(s_);
  }

 private:
  void key(std::string_view k) {
    s_ += ",\"";
    s_ += k;
    s_ += "\":";
  }
  std::string s_;
};

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  appendJsonString(out, text);
  return out;
}

namespace {

std::string jsonLine(const DrawingOp& op) {
  switch (op.kind) {
    case DrawingOp::Kind::Clear:
      return Line("clear").number("color", op.color).done();
    case DrawingOp::Kind::Line:
      return Line("line")
          .number("x1", op.x1)
          .number("y1", op.y1)
          .number("x2", op.x2)
          .number("y2", op.y2)
          .number("color", op.color)
          .done();
    case DrawingOp::Kind::Box:
      return Line("box")
          .number("x1", op.x1)
          .number("y1", op.y1)
          .number("x2", op.x2)
          .number("y2", op.y2)
          .number("color", op.color)
          .flag("filled", op.filled)
          .done();
    case DrawingOp::Kind::Point:
      return Line("point").number("x", op.x1).number("y", op.y1).number("color", op.color).done();
    case DrawingOp::Kind::Text:
      return Line("text")
          .number("x", op.x1)
          .number("y", op.y1)
          .number("size", op.size)
          .number("color", op.color)
          .text("text", op.text)
          .done();
    case DrawingOp::Kind::Print:
      // A print is placed by text cell, so x1 and y1 go out as col and row instead of pixels.
      return Line("print")
          .number("col", op.x1)
          .number("row", op.y1)
          .number("size", op.size)
          .number("textcolor", op.color)
          .text("text", op.text)
          .done();
  }
  return {};
}

}  // namespace

// Each operation is made in place at the end of every log of the chain: a chart records two
// thousand of them, and building one elsewhere to move it in cost more than the rest.
DrawingOp& DrawingLog::append(DrawingOp::Kind kind) {
  // The lines go with their operations; otherwise lines() would count the old ones as belonging to
  // the new operations. The clear itself is then added as the first operation kept.
  if (kind == DrawingOp::Kind::Clear && keep_ == Keep::SinceClear) {
    ops_.clear();
    lines_.clear();
  }
  // The reference holds only until the next append to this log, which may move the vector's
  // storage.
  DrawingOp& op = ops_.emplace_back();
  op.kind = kind;
  return op;
}

void DrawingLog::clear(int color) {
  // Each log applies its own keep_, so one may drop its past here while the next keeps everything.
  // The chain must end in null, or the walk would not stop.
  for (DrawingLog* log = this; log; log = log->next_)
    log->append(DrawingOp::Kind::Clear).color = color;
}

void DrawingLog::line(int x1, int y1, int x2, int y2, int color) {
  for (DrawingLog* log = this; log; log = log->next_) {
    DrawingOp& op = log->append(DrawingOp::Kind::Line);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.color = color;
  }
}

void DrawingLog::box(int x1, int y1, int x2, int y2, int color, bool filled) {
  for (DrawingLog* log = this; log; log = log->next_) {
    DrawingOp& op = log->append(DrawingOp::Kind::Box);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.color = color, op.filled = filled;
  }
}

void DrawingLog::point(int x, int y, int color) {
  for (DrawingLog* log = this; log; log = log->next_) {
    DrawingOp& op = log->append(DrawingOp::Kind::Point);
    op.x1 = x, op.y1 = y, op.color = color;
  }
}

void DrawingLog::text(int x, int y, int size, int color, std::string_view t) {
  for (DrawingLog* log = this; log; log = log->next_) {
    DrawingOp& op = log->append(DrawingOp::Kind::Text);
    op.x1 = x, op.y1 = y, op.color = color, op.size = size;
    op.text.assign(t);
  }
}

void DrawingLog::print(int column, int row, int size, int textColor, std::string_view t) {
  for (DrawingLog* log = this; log; log = log->next_) {
    DrawingOp& op = log->append(DrawingOp::Kind::Print);
    op.x1 = column, op.y1 = row, op.color = textColor, op.size = size;
    op.text.assign(t);
  }
}

const std::vector<std::string>& DrawingLog::lines() const {
  lines_.reserve(ops_.size());
  // With five operations and three lines kept, only operations 3 and 4 are formatted; a repeated
  // call adds nothing.
  for (size_t i = lines_.size(); i < ops_.size(); ++i) lines_.push_back(jsonLine(ops_[i]));
  return lines_;
}

void DrawingLog::write(std::ostream& out) const {
  for (const auto& l : lines()) out << l << '\n';
}

}  // namespace tavimo::platform
