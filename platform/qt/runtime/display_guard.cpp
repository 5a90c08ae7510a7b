/*
 * Swaps in a Qt message handler while the toolkit starts. holdOrStop stores each message, and a
 * fatal one ends the process through sayNoDisplay. If the start succeeds, the destructor restores
 * the former handler and replays the stored messages to it. A Qt handler is a plain function
 * without an object, so the state is global and only one guard may live at a time.
 */
#include "platform/qt/runtime/display_guard.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tavimo::platform::qt {

namespace {

QtMessageHandler previousHandler = nullptr;
// What the toolkit said while it started: held back, since without a display it says three
// confusing things before its fatal one; passed on when it starts after all.
struct HeldMessage {
  // Category and text are kept as own copies, independent of the context Qt passes in.
  QtMsgType type;
  std::string category;
  QString text;
};
// Set only while a guard lives; holdOrStop uses it unchecked.
std::vector<HeldMessage>* heldMessages = nullptr;

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

[[noreturn]] void sayNoDisplay(const QString& reason) {
  const std::string x11 = environmentValue("DISPLAY");
  const std::string wayland = environmentValue("WAYLAND_DISPLAY");
  // An unset variable and an empty one count the same here.
  if (x11.empty() && wayland.empty())
    std::fputs(
        "tavimo: needs a graphical display, and none is set: set DISPLAY (X11) or "
        "WAYLAND_DISPLAY to a running one\n",
        stderr);
  else if (reason.contains(QStringLiteral("could not connect to display")))
    std::fprintf(stderr,
                 "tavimo: needs a graphical display, and DISPLAY=%s cannot be opened: set DISPLAY "
                 "to a running X display\n",
                 x11.c_str());
  else
    std::fprintf(stderr,
                 "tavimo: needs a graphical display, and the toolkit could not open one: %s\n",
                 qPrintable(reason.section(QLatin1Char('\n'), 0, 0)));
  // _Exit runs no exit handlers or destructors and need not flush streams, hence the flush first.
  // Returning instead would let Qt go on to its abort.
  std::fflush(stderr);
  std::_Exit(1);
}

void holdOrStop(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // The platform plugin's own first word names the cause better than the fatal plea.
    QString reason = text;
    // The first held message whose category starts with qt.qpa wins, for example qt.qpa.xcb.
    // Without one the fatal text itself is the reason.
    for (const HeldMessage& held : *heldMessages)
      if (held.category.rfind("qt.qpa", 0) == 0) {
        reason = held.text;
        break;
      }
    sayNoDisplay(reason);
  }
  heldMessages->push_back({type, context.category ? context.category : "", text});
}

}  // namespace

DisplayGuard::DisplayGuard() {
  heldMessages = new std::vector<HeldMessage>;
  previousHandler = qInstallMessageHandler(holdOrStop);
}

DisplayGuard::~DisplayGuard() {
  // Restored before the replay, so that a message logged during it is not added to the list being
  // walked.
  qInstallMessageHandler(previousHandler);
  for (const HeldMessage& held : *heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr, held.category.c_str());
    if (previousHandler)
      previousHandler(held.type, context, held.text);
    else
      std::fprintf(stderr, "%s\n", qPrintable(held.text));
  }
  delete heldMessages;
  heldMessages = nullptr;
}

}  // namespace tavimo::platform::qt
