/*
 * Owns two sets of POSIX signal handlers and a scoped SIGPIPE ignore. Ending and crash signals
 * call the registered restore callback, reset to the default action and re-raise, so the process
 * ends with that signal's own status. SIGTSTP calls the suspend callback, stops the process for
 * real, reinstalls its handler and records kResumed; SIGWINCH records kResized; TakeTerminalEvents
 * reads and clears these bits. The install functions save the previous actions once, and
 * UninstallSignalHandlers puts them back.
 */
#include "host/signals.h"

#include <signal.h>

#include <array>
#include <cerrno>

namespace {

constexpr std::array<int, 8> kEnding = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
constexpr std::array<int, 2> kTerminal = {SIGTSTP, SIGWINCH};
// Previous actions, saved index for index with the signal array they pair with.
std::array<struct sigaction, kTerminal.size()> previousTerminal{};
bool terminalInstalled = false;
void (*suspendTerminal)() = nullptr;
// TerminalEvent bits set from the handler and cleared by TakeTerminalEvents; sig_atomic_t so each
// handler write is a single store.
volatile sig_atomic_t terminalEvents = 0;
std::array<struct sigaction, kEnding.size()> previous{};
bool installed = false;
void (*restoreTerminal)() = nullptr;

struct sigaction pipeBefore {};
// Count of live IgnoringSigpipe objects; only the outermost one saves and restores the
// disposition.
int pipeDepth = 0;

void OnEndingSignal(int sig) {
  if (restoreTerminal) restoreTerminal();
  // End as the signal would have, with its own exit status.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  // With the default action back, the raised signal stays pending while this handler blocks it,
  // and ends the process once the handler returns.
  sigaction(sig, &fallback, nullptr);
  raise(sig);
}

void OnTerminalSignal(int sig) {
  // Saved because the calls below may change errno under the interrupted code.
  int savedErrno = errno;
  if (sig == SIGWINCH) {
    terminalEvents = terminalEvents | kResized;
  } else {
    if (suspendTerminal) suspendTerminal();
    // Stop as Ctrl-Z would have; this returns once the shell continues us.
    signal(SIGTSTP, SIG_DFL);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    // SIGTSTP is blocked while its own handler runs, so it is unblocked here to let the raise stop
    // the process now.
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    struct sigaction again {};
    again.sa_handler = OnTerminalSignal;
    sigemptyset(&again.sa_mask);
    // Reached after the process is continued: signal() above left the default in place, so the
    // handler is put back.
    sigaction(SIGTSTP, &again, nullptr);
    terminalEvents = terminalEvents | kResumed;
  }
  errno = savedErrno;
}

// Our handler for each of the signals, the ones found before kept.
template <size_t N>
void InstallAll(const std::array<int, N>& signals, void (*handler)(int), std::array<struct sigaction, N>& saved) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < N; ++i) sigaction(signals[i], &action, &saved[i]);
}

template <size_t N>
void RestoreAll(const std::array<int, N>& signals, const std::array<struct sigaction, N>& saved) {
  for (size_t i = 0; i < N; ++i) sigaction(signals[i], &saved[i], nullptr);
}

}  // namespace

void InstallTerminalSignals(void (*suspend)()) {
  suspendTerminal = suspend;
  // A second call only swaps the callback, so the saved previous actions are never overwritten
  // with this file's own handler.
  if (terminalInstalled) return;
  InstallAll(kTerminal, OnTerminalSignal, previousTerminal);
  terminalInstalled = true;
}

int TakeTerminalEvents() {
  int events = terminalEvents;
  terminalEvents = 0;
  return events;
}

void InstallSignalHandlers(void (*restore)()) {
  restoreTerminal = restore;
  if (installed) return;
  InstallAll(kEnding, OnEndingSignal, previous);
  installed = true;
}

void UninstallSignalHandlers() {
  if (installed) RestoreAll(kEnding, previous);
  installed = false;
  restoreTerminal = nullptr;
  if (terminalInstalled) RestoreAll(kTerminal, previousTerminal);
  terminalInstalled = false;
  suspendTerminal = nullptr;
  terminalEvents = 0;
}

// Post-increment, so depthBefore_ is 0 only for the outermost guard.
IgnoringSigpipe::IgnoringSigpipe() : depthBefore_(pipeDepth++) {
  if (depthBefore_ > 0) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &pipeBefore);
}

IgnoringSigpipe::~IgnoringSigpipe() {
  --pipeDepth;
  if (depthBefore_ == 0) sigaction(SIGPIPE, &pipeBefore, nullptr);
}
