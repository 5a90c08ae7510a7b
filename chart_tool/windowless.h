#pragma once
// A form runtime and a system without the toolkit, for the runs that make no picture (the day
// table, the calendar file, the compatibility line): no display, no font system, no chart drawn
// on a raster. Its forms keep what the program's checks read and write (the boxes' texts and
// limits, the radio buttons, the font sizes) and draw on an unseen surface, which leaves the
// chart's state as a drawn chart does. Everything a window would do (dialogs, the day list, the
// help, pictures) is refused with RuntimeError: a run without pictures never asks for it.

#include <map>
#include <memory>
#include <string>

#include "platform/runtime.h"

namespace tavimo::chart_tool {

class WindowlessRuntime : public platform::FormRuntime {
 public:
  WindowlessRuntime();
  ~WindowlessRuntime() override;

  platform::Form& createForm(const platform::FormLayout& layout) override;
  platform::Form* findForm(std::string_view name) override;
  void closeForm(platform::Form& form) override;
  void setHandlers(const platform::HandlerTable*) override {}
  bool hasEvent() const override { return false; }
  void deliverOldest() override {}
  void processMessages() override {}
  void waitForEvent() override;
  platform::Answer messageBox(platform::Form*, const platform::MessageBox& box) override;
  std::optional<platform::SaveChoice> askSavePath(platform::Form*,
                                                  const platform::SaveRequest&) override;
  void printPicture(platform::Form&, const platform::PrintRequest&) override;
  std::optional<int> askMonthCount(platform::Form*, const platform::MonthCountDialogLayout&,
                                   const platform::MonthCountRequest&) override;
  platform::PartnerChoice askPartner(platform::Form*, const platform::PartnerDialogLayout&,
                                     const platform::PartnerRequest&) override;
  void showDayList(const platform::DayListLayout&, const platform::DayListContent&) override;
  void refreshDayList(const platform::DayListContent&) override {}
  bool endRequested() const override { return false; }
  void showHelp(const std::string&, const platform::HelpWindowLayout&) override;

 private:
  std::map<std::string, std::unique_ptr<platform::Form>> forms_;  // by name in capitals
};

// The local date from the C library and the executable from /proc, as the toolkit gives them.
class WindowlessSystem : public platform::System {
 public:
  std::string localDateText() override;
  std::string executablePath() override;
  bool openDocument(const std::string&, const std::string&) override { return false; }
};

}  // namespace tavimo::chart_tool
