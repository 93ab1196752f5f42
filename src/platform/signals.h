#pragma once

// The one owner of the program's signal handlers. While installed, the
// ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and the crash signals
// run `restore` (which must be async-signal-tolerant: it puts the terminal
// back) and then end the program as the signal would have; the handlers
// found before are saved and put back by UninstallSignalHandlers.
void InstallSignalHandlers(void (*restore)());
void UninstallSignalHandlers();

// SIGPIPE ignored while one lives, the previous disposition put back after:
// a printer command that stops reading is a printer failure, not our end.
class IgnoringSigpipe {
 public:
  IgnoringSigpipe();
  ~IgnoringSigpipe();
  IgnoringSigpipe(const IgnoringSigpipe&) = delete;
  IgnoringSigpipe& operator=(const IgnoringSigpipe&) = delete;

 private:
  int depthBefore_;
};
