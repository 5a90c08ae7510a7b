#pragma once
// Starting the toolkit without a display (over ssh, on a console, from cron) ends inside Qt in an
// abort, after a plea to reinstall the program. The guard, alive while the application object is
// made, turns that into one line that says what is missing, and exit status 1.

namespace tavimo::platform::qt {

class DisplayGuard {
 public:
  DisplayGuard();
  ~DisplayGuard();  // hands on what the toolkit said meanwhile, when it started after all
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace tavimo::platform::qt
