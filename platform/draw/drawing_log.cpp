#include "platform/draw/drawing_log.h"

#include <charconv>
#include <cstdio>

namespace tavimo::platform {

namespace {

// Appends the JSON string literal of a UTF-8 text: the runs that need no escape in one piece.
void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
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
  explicit Line(std::string_view op) {
    s_.reserve(96);
    s_ += R"({"op":")";
    s_ += op;
    s_ += '"';
  }
  Line& number(std::string_view key, int v) {
    this->key(key);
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

void DrawingLog::add(DrawingOp op) {
  if (next_) next_->add(op);
  if (op.kind == DrawingOp::Kind::Clear && keep_ == Keep::SinceClear) {
    ops_.clear();
    lines_.clear();
  }
  ops_.push_back(std::move(op));
}

void DrawingLog::clear(int color) {
  add({.kind = DrawingOp::Kind::Clear, .color = color, .text = {}});
}

void DrawingLog::line(int x1, int y1, int x2, int y2, int color) {
  add({.kind = DrawingOp::Kind::Line,
       .x1 = x1,
       .y1 = y1,
       .x2 = x2,
       .y2 = y2,
       .color = color,
       .text = {}});
}

void DrawingLog::box(int x1, int y1, int x2, int y2, int color, bool filled) {
  add({.kind = DrawingOp::Kind::Box,
       .x1 = x1,
       .y1 = y1,
       .x2 = x2,
       .y2 = y2,
       .color = color,
       .filled = filled,
       .text = {}});
}

void DrawingLog::point(int x, int y, int color) {
  add({.kind = DrawingOp::Kind::Point, .x1 = x, .y1 = y, .color = color, .text = {}});
}

void DrawingLog::text(int x, int y, int size, int color, std::string_view t) {
  add({.kind = DrawingOp::Kind::Text,
       .x1 = x,
       .y1 = y,
       .color = color,
       .size = size,
       .text = std::string(t)});
}

void DrawingLog::print(int column, int row, int size, int textColor, std::string_view t) {
  add({.kind = DrawingOp::Kind::Print,
       .x1 = column,
       .y1 = row,
       .color = textColor,
       .size = size,
       .text = std::string(t)});
}

const std::vector<std::string>& DrawingLog::lines() const {
  lines_.reserve(ops_.size());
  for (size_t i = lines_.size(); i < ops_.size(); ++i) lines_.push_back(jsonLine(ops_[i]));
  return lines_;
}

void DrawingLog::write(std::ostream& out) const {
  for (const auto& l : lines()) out << l << '\n';
}

}  // namespace tavimo::platform
