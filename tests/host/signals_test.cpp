#include <gtest/gtest.h>
#include <signal.h>

#include "host/signals.h"

namespace {

void Mine(int) {}

void (*HandlerOf(int sig))(int) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

TEST(Signals, HandlersFoundBeforeAreBackAfterwards) {
  struct sigaction mine {}, before {};
  mine.sa_handler = Mine;
  sigaction(SIGTERM, &mine, &before);
  InstallSignalHandlers([] {});
  EXPECT_NE(HandlerOf(SIGTERM), &Mine);
  UninstallSignalHandlers();
  EXPECT_EQ(HandlerOf(SIGTERM), &Mine);
  sigaction(SIGTERM, &before, nullptr);
}

// The terminal's own signals: a new size is noted for the terminal to take,
// and the handler found before is back afterwards, even when only these
// were installed (a terminal that failed to start).
TEST(Signals, AResizeIsNotedAndTheTerminalsHandlersGoBack) {
  struct sigaction mine {}, before {};
  mine.sa_handler = Mine;
  sigaction(SIGWINCH, &mine, &before);
  InstallTerminalSignals([] {});
  EXPECT_EQ(TakeTerminalEvents(), 0);
  raise(SIGWINCH);
  EXPECT_EQ(TakeTerminalEvents(), kResized);
  EXPECT_EQ(TakeTerminalEvents(), 0);
  UninstallSignalHandlers();
  EXPECT_EQ(HandlerOf(SIGWINCH), &Mine);
  sigaction(SIGWINCH, &before, nullptr);
}

TEST(Signals, SigpipeIsIgnoredOnlyWhileAsked) {
  void (*before)(int) = HandlerOf(SIGPIPE);
  {
    IgnoringSigpipe outer;
    EXPECT_EQ(HandlerOf(SIGPIPE), SIG_IGN);
    {
      IgnoringSigpipe inner;
    }
    EXPECT_EQ(HandlerOf(SIGPIPE), SIG_IGN);  // the inner one hands back to the outer
  }
  EXPECT_EQ(HandlerOf(SIGPIPE), before);
}

}  // namespace
