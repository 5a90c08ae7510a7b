/*
 * Formats each drawing operation as a JSON object at the moment it is recorded and keeps only the
 * resulting strings. A recording call chains the members through Line, whose done() yields the
 * finished text for lines_. write() then streams the lines in the order they were recorded, each
 * ended by a newline.
 */
#include "platform/drawing_log.h"

#include <charconv>
#include <cstdio>

namespace tavimo::platform {

namespace {

// Appends the JSON string literal of a UTF-8 text: the runs that need no escape in one piece.
void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // Marks where the uncopied bytes begin. Each escaped byte first flushes the bytes before it, and
  // the append after the loop writes the tail, or the whole text if nothing was escaped.
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // As a signed char, a UTF-8 byte from 0x80 up would compare below 0x20 and be escaped by
    // mistake.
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
  // Line("clear").number("color", 14).done() gives {"op":"clear","color":14}. The name is written
  // as it stands, without escaping.
  explicit Line(std::string_view op) {
    s_.reserve(96);
    s_ += R"({"op":")";
    s_ += op;
    s_ += '"';
  }
  Line& number(std::string_view key, int v) {
    this->key(key);
    char buf[16];
    // The result is not null-terminated, so the length comes from the end pointer. An int needs at
    // most 11 characters with its sign.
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
  // Leaves s_ moved from, so a Line yields its text once.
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
  // Two more for the quotes; escapes can still make the string grow past this.
  out.reserve(text.size() + 2);
  appendJsonString(out, text);
  return out;
}

void DrawingLog::clear(int color) {
  lines_.push_back(Line("clear").number("color", color).done());
}

void DrawingLog::line(int x1, int y1, int x2, int y2, int color) {
  lines_.push_back(Line("line")
                       .number("x1", x1)
                       .number("y1", y1)
                       .number("x2", x2)
                       .number("y2", y2)
                       .number("color", color)
                       .done());
}

void DrawingLog::box(int x1, int y1, int x2, int y2, int color, bool filled) {
  lines_.push_back(Line("box")
                       .number("x1", x1)
                       .number("y1", y1)
                       .number("x2", x2)
                       .number("y2", y2)
                       .number("color", color)
                       .flag("filled", filled)
                       .done());
}

void DrawingLog::point(int x, int y, int color) {
  lines_.push_back(Line("point").number("x", x).number("y", y).number("color", color).done());
}

void DrawingLog::text(int x, int y, int size, int color, std::string_view t) {
  lines_.push_back(Line("text")
                       .number("x", x)
                       .number("y", y)
                       .number("size", size)
                       .number("color", color)
                       .text("text", t)
                       .done());
}

// The position is a text cell and the colour a text colour number, hence keys that differ from
// those of text().
void DrawingLog::print(int column, int row, int size, int textColor, std::string_view t) {
  lines_.push_back(Line("print")
                       .number("col", column)
                       .number("row", row)
                       .number("size", size)
                       .number("textcolor", textColor)
                       .text("text", t)
                       .done());
}

void DrawingLog::write(std::ostream& out) const {
  for (const auto& l : lines_) out << l << '\n';
}

}  // namespace tavimo::platform
