/*
 * One shared handler serves the ending and crash signals: it restores the terminal, resets the
 * signal to its default and raises it again, so the process ends with that signal's status. The
 * dispositions found at install are saved and put back on uninstall. IgnoringSigpipe nests by a
 * depth counter, so only the outermost instance changes SIGPIPE and restores it.
 */
#include "platform/signals.h"

#include <signal.h>

#include <array>

namespace {

constexpr std::array<int, 8> kEnding = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
std::array<struct sigaction, kEnding.size()> previous{};
bool installed = false;
void (*restoreTerminal)() = nullptr;

struct sigaction pipeBefore {};
int pipeDepth = 0;

void OnEndingSignal(int sig) {
  if (restoreTerminal) restoreTerminal();
  // End as the signal would have, with its own exit status.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  raise(sig);
}

}  // namespace

void InstallSignalHandlers(void (*restore)()) {
  restoreTerminal = restore;
  // A second install only swaps the restore callback and keeps the handlers saved by the first.
  if (installed) return;
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kEnding.size(); ++i) sigaction(kEnding[i], &action, &previous[i]);
  installed = true;
}

void UninstallSignalHandlers() {
  if (!installed) return;
  for (size_t i = 0; i < kEnding.size(); ++i) sigaction(kEnding[i], &previous[i], nullptr);
  installed = false;
  restoreTerminal = nullptr;
}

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
