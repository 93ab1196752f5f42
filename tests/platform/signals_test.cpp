/*
 * Checks that InstallSignalHandlers replaces a handler already set and UninstallSignalHandlers
 * puts it back, and that nested IgnoringSigpipe scopes ignore SIGPIPE until the outermost one
 * ends.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/signals.h"

namespace {

void Mine(int) {}

// Passing no new action makes sigaction only read the current handler.
void (*HandlerOf(int sig))(int) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

TEST(Signals, HandlersFoundBeforeAreBackAfterwards) {
  struct sigaction mine {}, before {};
  mine.sa_handler = Mine;
  // The handler found before is saved, so the test leaves the process as it found it.
  sigaction(SIGTERM, &mine, &before);
  InstallSignalHandlers([] {});
  EXPECT_NE(HandlerOf(SIGTERM), &Mine);
  UninstallSignalHandlers();
  EXPECT_EQ(HandlerOf(SIGTERM), &Mine);
  sigaction(SIGTERM, &before, nullptr);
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
  // Once the outer scope ends, the handler from before the test is back.
  EXPECT_EQ(HandlerOf(SIGPIPE), before);
}

}  // namespace
