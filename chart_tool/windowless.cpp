#include "chart_tool/windowless.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/errors.h"
#include "platform/names.h"
#include "shell/unseen_surface.h"

namespace tavimo::chart_tool {

namespace {

using platform::ControlKind;
using platform::RuntimeError;

[[noreturn]] void noWindow(const char* what) {
  throw RuntimeError(std::string("no window for ") + what + " in a run without pictures");
}

class WindowlessForm : public platform::Form {
 public:
  explicit WindowlessForm(const platform::FormLayout& layout) : name_(layout.name) {
    int group = 0;
    bool inGroup = false;
    for (const platform::ControlLayout& c : layout.controls) {
      Control& control = controls_[platform::upperName(c.name)];
      control.kind = c.kind;
      control.limit = c.inputLimit;
      control.on = c.on;
      if (c.kind == ControlKind::Radio) {
        // As the window groups them: a group from each group start, or from the first radio
        // button after a control that ends one.
        if (c.groupStart || !inGroup) ++group;
        inGroup = true;
        control.group = group;
      } else if (c.groupEnd) {
        inGroup = false;
      }
    }
  }

  std::string_view name() const override { return name_; }
  platform::Surface& surface() override { return surface_; }
  // Nothing is drawn that a log could record.
  void setDrawingLog(platform::DrawingLog*) override {}
  std::string pngBytes() const override { noWindow("a picture"); }
  std::string pictureBytes(platform::PictureFormat, double) const override {
    noWindow("a picture");
  }
  void setPictureCaption(std::string_view) override {}
  std::vector<platform::DrawingOp> pictureOps() const override { noWindow("a picture"); }
  std::string pdfPages(const std::vector<std::vector<platform::DrawingOp>>&,
                       double) const override {
    noWindow("a picture");
  }
  void describePicture(std::string_view, std::string_view, int) override {}
  void announce(std::string_view) override {}

  std::string text(std::string_view c) const override { return find(c, ControlKind::Edit).text; }
  void setText(std::string_view c, std::string_view t) override {
    find(c, ControlKind::Edit).text = std::string(t);
  }
  void setInputLimit(std::string_view c, int bytes) override {
    find(c, ControlKind::Edit).limit = bytes;
  }
  int inputLimit(std::string_view c) const override { return find(c, ControlKind::Edit).limit; }
  bool isOn(std::string_view c) const override { return find(c, ControlKind::Radio).on; }
  void setOn(std::string_view c, bool on) override {
    Control& target = find(c, ControlKind::Radio);
    if (on)
      for (auto& [name, other] : controls_)
        if (other.kind == ControlKind::Radio && other.group == target.group) other.on = false;
    target.on = on;
  }
  void setFontSize(std::string_view c, int pixels) override { any(c).fontSize = pixels; }
  int fontSize(std::string_view c) const override { return any(c).fontSize; }
  void setSurfaceTip(SurfaceTip) override {}
  void show() override { noWindow("a form to show"); }
  void hide() override {}
  bool isVisible() const override { return false; }
  void setAlwaysOnTop(bool onTop) override { onTop_ = onTop; }
  bool isAlwaysOnTop() const override { return onTop_; }

 private:
  struct Control {
    ControlKind kind = ControlKind::Label;
    std::string text;
    int limit = 0;
    bool on = false;
    int fontSize = 0;
    int group = 0;
  };
  Control& any(std::string_view name) const {
    const auto it = controls_.find(platform::upperName(name));
    if (it == controls_.end())
      throw RuntimeError("form " + name_ + " has no control " + std::string(name));
    return it->second;
  }
  Control& find(std::string_view name, ControlKind kind) const {
    Control& c = any(name);
    if (c.kind != kind) throw RuntimeError(std::string(name) + " is not of that kind");
    return c;
  }

  std::string name_;
  mutable std::map<std::string, Control> controls_;  // by name in capitals
  shell::UnseenSurface surface_;
  bool onTop_ = false;
};

}  // namespace

WindowlessRuntime::WindowlessRuntime() = default;
WindowlessRuntime::~WindowlessRuntime() = default;

platform::Form& WindowlessRuntime::createForm(const platform::FormLayout& layout) {
  auto& form = forms_[platform::upperName(layout.name)];
  if (form) throw RuntimeError("form " + std::string(layout.name) + " is already open");
  form = std::make_unique<WindowlessForm>(layout);
  return *form;
}

platform::Form* WindowlessRuntime::findForm(std::string_view name) {
  const auto it = forms_.find(platform::upperName(name));
  return it == forms_.end() ? nullptr : it->second.get();
}

void WindowlessRuntime::closeForm(platform::Form& form) {
  forms_.erase(platform::upperName(form.name()));
}

void WindowlessRuntime::waitForEvent() {
  noWindow("events");
}
platform::Answer WindowlessRuntime::messageBox(platform::Form*, const platform::MessageBox& box) {
  throw RuntimeError(box.text);
}
std::optional<platform::SaveChoice> WindowlessRuntime::askSavePath(platform::Form*,
                                                                   const platform::SaveRequest&) {
  noWindow("a save dialog");
}
void WindowlessRuntime::printPicture(platform::Form&, const platform::PrintRequest&) {
  noWindow("a print");
}
std::optional<int> WindowlessRuntime::askMonthCount(platform::Form*,
                                                    const platform::MonthCountDialogLayout&,
                                                    const platform::MonthCountRequest&) {
  noWindow("a dialog");
}
platform::PartnerChoice WindowlessRuntime::askPartner(platform::Form*,
                                                      const platform::PartnerDialogLayout&,
                                                      const platform::PartnerRequest&) {
  noWindow("a dialog");
}
void WindowlessRuntime::showDayList(const platform::DayListLayout&,
                                    const platform::DayListContent&) {
  noWindow("the day list");
}
void WindowlessRuntime::showHelp(const std::string&, const platform::HelpWindowLayout&) {
  noWindow("the help");
}

std::string WindowlessSystem::localDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16] = "";
  if (!::localtime_r(&now, &local) || !std::strftime(text, sizeof text, "%Y/%m/%d", &local))
    throw RuntimeError("the local date cannot be told");
  return text;
}

std::string WindowlessSystem::executablePath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace tavimo::chart_tool
