#pragma once
// The program's main form, built by the real form runtime off screen, with a fixed date, a disk
// in memory and scripted answers to message boxes. Passes of the main loop run one at a time.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "platform/draw/drawing_log.h"
#include "platform/errors.h"
#include "platform/qt/base/fonts.h"
#include "platform/qt/runtime/qt_runtime.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "support/fake_files.h"
#include "support/fakes.h"

namespace tavimo::testing {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::qt::installFontSubstitutions();
    runtime.setResponder([this](platform::Form* owner, const platform::MessageBox& box) {
      asked.push_back(box);
      askedOwner.push_back(owner ? std::string(owner->name()) : "");
      if (answers.empty()) return platform::Answer::Cancel;
      const auto a = answers.front();
      answers.pop_front();
      return a;
    });
    // How many months: as a user who keeps the choice the dialog opens with, unless told.
    runtime.setMonthCountResponder([this](platform::Form*, const platform::MonthCountDialogLayout&,
                                          const platform::MonthCountRequest& request) {
      monthCountAsked.push_back(request);
      return monthCount;
    });
    system.date = "2024/03/10";
    system.exePath = "/opt/tavimo/tavimo32.exe";
  }

  // Start-up as the program runs it, up to the restart point.
  void startUp() {
    shell::createMainForm(program);
    shell::bindControlsAndPaths(program);
    shell::setInitialState(program);
    form = runtime.qtForm(forms::kMainFormName);
    form->setDrawingLog(&log);
    loop.restart();
  }

  // Save dialogs answered with what `answer` holds when each is asked, each request kept in
  // `requests` (both the test's own members).
  void answerSaves(std::vector<platform::SaveRequest>& requests,
                   const std::optional<platform::SaveChoice>& answer) {
    runtime.setSaveResponder([&requests, &answer](platform::Form*,
                                                  const platform::SaveRequest& request,
                                                  const std::string&) {
      requests.push_back(request);
      return answer;
    });
  }

  QLineEdit* edit(std::string_view name) { return static_cast<QLineEdit*>(form->control(name)); }

  // Replaces a box's text the way a user does: select all, type.
  void type(std::string_view box, const char* text) {
    QLineEdit* e = edit(box);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  void click(std::string_view control) {
    QWidget* w = form->control(control);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  }
  // Passes until nothing is queued, plus one idle pass, as the main loop does them.
  void runPasses() {
    do {
      if (loop.pass()) loop.restart();
    } while (runtime.hasEvent());
    if (loop.pass()) loop.restart();
  }
  std::string box(std::string_view name) { return form->text(name); }

  // A chart drawn by 表示 for a person born on 15 March 1985 (the name set as a program would:
  // QTest types Latin-1 only), the month in the Western calendar.
  void showChart(const char* name, const char* year, const char* month) {
    form->setText(forms::box::kName, name);
    type(forms::box::kBirthYear, "1985");
    type(forms::box::kBirthMonth, "3");
    type(forms::box::kBirthDay, "15");
    type(forms::box::kDisplayYear, year);
    type(forms::box::kDisplayMonth, month);
    click(forms::main::kShowButton);
    runPasses();
  }

  // The pinned chart of dates in Japanese eras, through the main form's boxes: born 昭和 60/3/15
  // (1985), the month 平成 6/6 (1994), drawn on 10 June 1994 for 鈴木.
  void drawTheEraChart() {
    system.date = "1994/06/10";
    startUp();
    loop.pass();
    log = {};
    click(forms::eraButton(3));
    click(forms::eraButton(7));
    runPasses();
    type(forms::box::kBirthYear, "60");
    type(forms::box::kBirthMonth, "3");
    type(forms::box::kBirthDay, "15");
    type(forms::box::kDisplayYear, "6");
    type(forms::box::kDisplayMonth, "6");
    form->setText(forms::box::kName, "鈴木");
    click(forms::main::kShowButton);
    runPasses();
  }

  size_t count(std::string_view needle) const {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.find(needle) != std::string::npos;
    return n;
  }

  platform::qt::QtFormRuntime runtime;
  FakeSystem system;
  FakeFiles files;
  shell::Program program{runtime, system, files};
  shell::MainLoop loop{program};
  platform::qt::QtForm* form = nullptr;
  platform::DrawingLog log;
  std::deque<platform::Answer> answers;
  std::vector<platform::MessageBox> asked;
  std::optional<int> monthCount = 1;  // the answer to how many months; nothing: キャンセル
  std::vector<platform::MonthCountRequest> monthCountAsked;
  std::vector<std::string> askedOwner;
};

}  // namespace tavimo::testing
