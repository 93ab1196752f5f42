#pragma once

// The one owner of the program's signal handlers. While installed, the
// ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and the crash signals
// run `restore` (which must be async-signal-tolerant: it puts the terminal
// back) and then end the program as the signal would have; the handlers
// found before are saved and put back by UninstallSignalHandlers.
void InstallSignalHandlers(void (*restore)());
// Puts back every handler found before, the terminal's signals' too.
void UninstallSignalHandlers();

// The terminal's own signals, owned here too (the curses library is kept
// from installing handlers of its own): Ctrl-Z (SIGTSTP) runs `suspend`
// (the terminal back to the shell's state) and stops the program; when it
// is continued, and whenever the window changes size, a flag is raised that
// the terminal takes with TakeTerminalEvents and repaints on.
void InstallTerminalSignals(void (*suspend)());
enum TerminalEvent { kResumed = 1, kResized = 2 };
int TakeTerminalEvents();  // the events since the last call, as bits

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
