// The program's memory as the data form is opened and closed again and again: the real start-up
// (runApplication and runProgram as tavimo32.exe runs them), then a driver that clicks
// 誕生日データ, paints the data form, closes it with its close box and waits for
// it to go, as many times as asked. Prints the resident set size (KiB, /proc/self/status) with the
// main form alone, after the first opening, the second and the last, then ends the process at once.
//
//   tavimo-data-form-memory [OPENINGS]     (200 unless given; at least 2)

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "forms/forms.h"
#include "platform/application.h"
#include "platform/form.h"
#include "shell/main_loop.h"

namespace {

using namespace tavimo;

long residentKib() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  return -1;
}

QWidget* formWidget(std::string_view name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const auto* form = dynamic_cast<const platform::Form*>(w);
    if (form && form->name() == name && w->isVisible()) return w;
  }
  return nullptr;
}

QAbstractButton* buttonCaptioned(QWidget* form, const QString& caption) {
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}

// Steps through the openings from the main loop's own event processing (the program runs its
// own loop, not QApplication::exec): one step a timer tick.
class Driver : public QObject {
 public:
  explicit Driver(int openings) : openings_(openings) {
    connect(&tick_, &QTimer::timeout, this, [this] { step(); });
    tick_.start(1);
  }

 private:
  enum class Stage { WaitMain, WaitDataForm, WaitClosed };

  void step() {
    switch (stage_) {
      case Stage::WaitMain:
        if (QWidget* main = formWidget(forms::kMainFormName)) {
          mainOnly_ = residentKib();
          open(main);
        }
        break;
      case Stage::WaitDataForm:
        if (QWidget* form = formWidget(forms::kBirthdayFormName);
            form && form->windowHandle() && form->windowHandle()->isExposed()) {
          // Painted now, whether or not its first paint has come yet: every control drawn (a
          // window not yet exposed would paint nothing).
          form->repaint();
          form->close();  // the close box: the program closes the form itself
          stage_ = Stage::WaitClosed;
        }
        break;
      case Stage::WaitClosed:
        if (!formWidget(forms::kBirthdayFormName)) {
          if (++done_ == 1) afterFirst_ = residentKib();
          if (done_ == 2) afterSecond_ = residentKib();
          if (done_ == openings_) finish();
          open(formWidget(forms::kMainFormName));
        }
        break;
    }
  }

  void open(QWidget* main) {
    QAbstractButton* button = buttonCaptioned(main, QString::fromUtf8("誕生日データ"));
    if (!button) {
      std::fprintf(stderr, "tavimo-data-form-memory: no 誕生日データ button\n");
      _exit(1);
    }
    button->click();
    stage_ = Stage::WaitDataForm;
  }

  void finish() const {
    std::printf("main_form_kib %ld\nafter_1_kib %ld\nafter_2_kib %ld\nafter_%d_kib %ld\n",
                mainOnly_, afterFirst_, afterSecond_, openings_, residentKib());
    std::fflush(nullptr);
    _exit(0);
  }

  QTimer tick_;
  int openings_;
  int done_ = 0;
  Stage stage_ = Stage::WaitMain;
  long mainOnly_ = 0, afterFirst_ = 0, afterSecond_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int openings = argc == 2 ? std::atoi(argv[1]) : 200;
  if (openings < 2) {
    std::fprintf(stderr, "usage: tavimo-data-form-memory [OPENINGS]\n");
    return 2;
  }
  int qtArgc = 1;
  return platform::runApplication(
      qtArgc, argv, [openings](platform::FormRuntime& runtime, platform::System& system) {
        static Driver driver(openings);
        shell::runProgram(runtime, system);
      });
}
