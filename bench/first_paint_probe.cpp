// The program's real start-up, ending right after the main form's first paint (see
// first_paint.h): runApplication and runProgram as tavimo32.exe runs them, with the real form
// runtime and host system. Only an event filter is added; the program itself is unchanged.

#include <QApplication>

#include "first_paint.h"
#include "forms/forms.h"
#include "platform/application.h"
#include "platform/form.h"
#include "shell/main_loop.h"

int main(int argc, char** argv) {
  using namespace tavimo;
  return platform::runApplication(
      argc, argv, [](platform::FormRuntime& runtime, platform::System& system) {
        static bench::ExitAfterFirstPaint exitAfterPaint([](QObject* o) {
          const auto* form = dynamic_cast<const platform::Form*>(o);
          return form && form->name() == tavimo::forms::kMainFormName;
        });
        QCoreApplication::instance()->installEventFilter(&exitAfterPaint);
        shell::runProgram(runtime, system);
      });
}
