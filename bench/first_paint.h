#pragma once
// Ends the process right after a window's first paint has reached the window system: the paint
// event is let through, a call queued behind it (so after the repaint has been flushed to the
// window) waits until the window system has handled every request so far, prints the peak
// resident set size (getrusage, KiB) on standard error and ends the process at once, without
// the teardown that neither program would do before its window shows.
// With FIRST_PAINT_END=map it ends as the window's first expose arrives instead, which the window
// system sends once the window is mapped, before Qt paints it.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace tavimo::bench {

class ExitAfterFirstPaint : public QObject {
 public:
  // isTarget picks the window whose paint counts.
  explicit ExitAfterFirstPaint(std::function<bool(QObject*)> isTarget)
      : isTarget_(std::move(isTarget)),
        atMap_(std::getenv("FIRST_PAINT_END") &&
               std::string_view(std::getenv("FIRST_PAINT_END")) == "map") {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // At once: Qt paints a widget's window while it handles the expose.
    if (atMap_ && event->type() == QEvent::Expose && isTargetWindow(watched)) end();
    if (!atMap_ && event->type() == QEvent::Paint && !queued_ && isTarget_(watched)) {
      queued_ = true;
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [] { end(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static void end() {
    QGuiApplication::sync();  // a round trip on X11: the frame's pixels are on the server
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "peak_rss_kib %ld\n", usage.ru_maxrss);
    // FIRST_PAINT_SMAPS=FILE: the memory map at that moment, each mapping's resident size, to
    // see what the peak is made of (BENCHMARKS.md).
    if (const char* to = std::getenv("FIRST_PAINT_SMAPS")) copyFile("/proc/self/smaps", to);
    std::fflush(nullptr);
    _exit(0);
  }

  static void copyFile(const char* from, const char* to) {
    std::FILE* in = std::fopen(from, "r");
    std::FILE* out = std::fopen(to, "w");
    if (in && out) {
      char buffer[4096];
      size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
    }
    if (in) std::fclose(in);
    if (out) std::fclose(out);
  }

  // The native window of a target widget: the one that is exposed.
  bool isTargetWindow(QObject* o) const {
    if (!o->isWindowType()) return false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == o && isTarget_(w)) return true;
    return false;
  }

  std::function<bool(QObject*)> isTarget_;
  bool atMap_;
  bool queued_ = false;
};

}  // namespace tavimo::bench
