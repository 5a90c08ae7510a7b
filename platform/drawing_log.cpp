#include "platform/drawing_log.h"

#include <cstdio>

namespace tavimo::platform {

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

namespace {
std::string n(int v) {
  return std::to_string(v);
}
}  // namespace

void DrawingLog::clear(int color) {
  lines_.push_back(R"({"op":"clear","color":)" + n(color) + "}");
}

void DrawingLog::line(int x1, int y1, int x2, int y2, int color) {
  lines_.push_back(R"({"op":"line","x1":)" + n(x1) + R"(,"y1":)" + n(y1) + R"(,"x2":)" + n(x2) +
                   R"(,"y2":)" + n(y2) + R"(,"color":)" + n(color) + "}");
}

void DrawingLog::box(int x1, int y1, int x2, int y2, int color, bool filled) {
  lines_.push_back(R"({"op":"box","x1":)" + n(x1) + R"(,"y1":)" + n(y1) + R"(,"x2":)" + n(x2) +
                   R"(,"y2":)" + n(y2) + R"(,"color":)" + n(color) + R"(,"filled":)" +
                   (filled ? "true" : "false") + "}");
}

void DrawingLog::point(int x, int y, int color) {
  lines_.push_back(R"({"op":"point","x":)" + n(x) + R"(,"y":)" + n(y) + R"(,"color":)" + n(color) +
                   "}");
}

void DrawingLog::text(int x, int y, int size, int color, std::string_view t) {
  lines_.push_back(R"({"op":"text","x":)" + n(x) + R"(,"y":)" + n(y) + R"(,"size":)" + n(size) +
                   R"(,"color":)" + n(color) + R"(,"text":)" + jsonString(t) + "}");
}

void DrawingLog::print(int column, int row, int size, int textColor, std::string_view t) {
  lines_.push_back(R"({"op":"print","col":)" + n(column) + R"(,"row":)" + n(row) + R"(,"size":)" +
                   n(size) + R"(,"textcolor":)" + n(textColor) + R"(,"text":)" + jsonString(t) +
                   "}");
}

void DrawingLog::write(std::ostream& out) const {
  for (const auto& l : lines_) out << l << '\n';
}

}  // namespace tavimo::platform
