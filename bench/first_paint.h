#pragma once
// Ends the process right after a window's first paint has reached the window system: the paint
// event is let through, a call queued behind it (so after the repaint has been flushed to the
// window) waits until the window system has handled every request so far, prints the peak
// resident set size (getrusage, KiB) on standard error and ends the process at once, without
// the teardown that neither program would do before its window shows.

#include <sys/resource.h>
#include <unistd.h>

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <cstdio>
#include <functional>

namespace tavimo::bench {

class ExitAfterFirstPaint : public QObject {
 public:
  // isTarget picks the window whose paint counts.
  explicit ExitAfterFirstPaint(std::function<bool(QObject*)> isTarget)
      : isTarget_(std::move(isTarget)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !queued_ && isTarget_(watched)) {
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
    std::fflush(nullptr);
    _exit(0);
  }

  std::function<bool(QObject*)> isTarget_;
  bool queued_ = false;
};

}  // namespace tavimo::bench
