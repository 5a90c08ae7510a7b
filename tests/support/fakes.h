#pragma once
// Plain stand-ins for the platform in tests that need no window: a form whose controls are a
// map, a system with a fixed date, and a surface that records what is drawn.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/form.h"
#include "platform/names.h"
#include "platform/runtime.h"

namespace tavimo::testing {

struct DrawOp {
  std::string op;  // clear, line, box, point, text, print, font
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int color = -1;  // graphics colour (text colour number for print); -1: the fore colour
  bool filled = false;
  int size = 0;  // font size in effect
  int column = 0, row = 0;
  std::string text{};
};

class RecordingSurface : public platform::Surface {
 public:
  std::vector<DrawOp> ops;

  void clear() override { ops.push_back({.op = "clear", .size = size_}); }
  void line(double x1, double y1, double x2, double y2, int color) override {
    ops.push_back({.op = "line", .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .color = color});
  }
  void line(double x1, double y1, double x2, double y2) override { line(x1, y1, x2, y2, -1); }
  void box(double x1, double y1, double x2, double y2, int color, bool filled) override {
    ops.push_back(
        {.op = "box", .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .color = color, .filled = filled});
  }
  void point(double x, double y, int color) override {
    ops.push_back({.op = "point", .x1 = x, .y1 = y, .color = color});
  }
  void text(double x, double y, std::string_view t, int color) override {
    ops.push_back(
        {.op = "text", .x1 = x, .y1 = y, .color = color, .size = size_, .text = std::string(t)});
  }
  void setFontSize(int pixels) override {
    size_ = pixels;
    ops.push_back({.op = "font", .size = pixels});
  }
  int fontSize() const override { return size_; }
  void setFontFace(std::string_view) override {}
  void setTextColor(int c) override { textColor_ = c; }
  void locate(int column, int row) override { column_ = column, row_ = row; }
  void print(std::string_view t) override {
    ops.push_back({.op = "print",
                   .color = textColor_,
                   .size = size_,
                   .column = column_,
                   .row = row_,
                   .text = std::string(t)});
    column_ = 0;
    ++row_;
  }

 private:
  int size_ = 16, textColor_ = 0, column_ = 0, row_ = 0;
};

class FakeForm : public platform::Form {
 public:
  struct Control {
    std::string text;
    int limit = 32767;
    bool on = false;
    int fontSize = 0;
    int group = 0;  // radio buttons of one group share a number
  };

  explicit FakeForm(std::string name = "MAINFORM") : name_(std::move(name)) {}

  // Declares a control; names are stored in capitals, as lookups are case-blind.
  Control& add(const std::string& control, int group = 0) {
    auto& c = controls_[platform::upperName(control)];
    c.group = group;
    return c;
  }

  std::string_view name() const override { return name_; }
  platform::Surface& surface() override { return surface_; }
  RecordingSurface& recorder() { return surface_; }
  // What is drawn goes to the recorder only: there is no drawing log and no picture.
  void setDrawingLog(platform::DrawingLog*) override {
    throw platform::RuntimeError("a fake form has no drawing log");
  }
  std::string pngBytes() const override {
    throw platform::RuntimeError("a fake form has no picture");
  }
  std::string pictureBytes(platform::PictureFormat, double) const override {
    throw platform::RuntimeError("a fake form has no picture");
  }
  std::string pdfPages(const std::vector<std::vector<platform::DrawingOp>>&,
                       double) const override {
    throw platform::RuntimeError("a fake form has no picture");
  }
  void setPictureCaption(std::string_view caption) override { caption_ = caption; }
  const std::string& pictureCaption() const { return caption_; }
  std::vector<platform::DrawingOp> pictureOps() const override {
    throw platform::RuntimeError("a fake form has no picture");
  }

  // The chart tests read the description from the chart layer itself.
  void describePicture(std::string_view, std::string_view, int) override {}
  // What a screen reader was told, in order.
  void announce(std::string_view words) override { announced.emplace_back(words); }
  std::vector<std::string> announced;

  std::string text(std::string_view c) const override { return get(c).text; }
  void setText(std::string_view c, std::string_view t) override { get(c).text = std::string(t); }
  void setInputLimit(std::string_view c, int bytes) override { get(c).limit = bytes; }
  int inputLimit(std::string_view c) const override { return get(c).limit; }
  bool isOn(std::string_view c) const override { return get(c).on; }
  void setOn(std::string_view c, bool on) override {
    auto& target = get(c);
    if (on && target.group != 0)
      for (auto& [n, other] : controls_)
        if (other.group == target.group) other.on = false;
    target.on = on;
  }
  void setFontSize(std::string_view c, int pixels) override { get(c).fontSize = pixels; }
  int fontSize(std::string_view c) const override { return get(c).fontSize; }
  void show() override { visible_ = true; }
  void hide() override { visible_ = false; }
  bool isVisible() const override { return visible_; }
  void setAlwaysOnTop(bool onTop) override { onTop_ = onTop; }
  bool isAlwaysOnTop() const override { return onTop_; }
  void setSurfaceTip(SurfaceTip tip) override { tip_ = std::move(tip); }
  std::string tipAt(int x, int y) const { return tip_ ? tip_(x, y) : std::string(); }

 private:
  Control& get(std::string_view c) const {
    auto it = controls_.find(platform::upperName(c));
    if (it == controls_.end()) throw platform::RuntimeError("no control " + std::string(c));
    return it->second;
  }

  std::string name_;
  std::string caption_;
  mutable std::map<std::string, Control> controls_;
  RecordingSurface surface_;
  bool visible_ = true, onTop_ = false;
  SurfaceTip tip_;
};

class FakeSystem : public platform::System {
 public:
  std::string date = "2024/03/10";
  std::string exePath = "/opt/tavimo/tavimo32.exe";
  std::vector<std::string> opened;       // documents started in their viewer
  std::vector<std::string> openedTypes;  // the MIME type each was opened as
  bool openFails = false;                // no document opens: the file is missing
  std::set<std::string> unopenable;      // these documents are missing; the others are there
  bool viewerRegistered = true;          // false: no viewer for any type

  std::string localDateText() override { return date; }
  std::string executablePath() override { return exePath; }
  bool openDocument(const std::string& path, const std::string& type) override {
    if (openFails || unopenable.count(path)) throw platform::RuntimeError("cannot open " + path);
    if (!viewerRegistered) return false;
    opened.push_back(path);
    openedTypes.push_back(type);
    return true;
  }
};

}  // namespace tavimo::testing
