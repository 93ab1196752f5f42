#include <gtest/gtest.h>

#include "support/real_program.h"
#include "support/session.h"

namespace {

class Suspend : public ::testing::TestWithParam<const char*> {};

// Ctrl-Z gives the shell its terminal back; fg brings the program back with
// its whole screen drawn again, and it goes on as before.
TEST_P(Suspend, CtrlZAndFgRestoreAndRepaintTheScreen) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  CopyDemo(dir.path());
  dir.Write("hitbook.cfg", "C\r\n");
  TmuxSession t(dir.path(), "PS1='shell> ' exec bash --norc --noprofile -i", GetParam());
  STEP(t, "shell>");
  t.Keys("-l " + ShellQuote("HITBOOK_SOUND=off " + ShellQuote(HITBOOK_BINARY)));
  t.Keys("Enter");
  StartOnDemo(t);
  t.Keys("C-z");
  STEP(t, "Stopped");
  EXPECT_EQ(t.Capture().find("8  Quit"), std::string::npos) << t.Capture();
  // The shell has its usual terminal: what is typed is echoed.
  t.Keys("-l " + ShellQuote("echo typed-$((6*7))"));
  t.Keys("Enter");
  STEP(t, "typed-42");
  t.Keys("-l fg");
  t.Keys("Enter");
  STEP(t, "8  Quit");
  STEP(t, "Players: 40. Teams: 4");
  t.Keys("2");
  STEP(t, "Anderson   T 01");
  t.Keys("Escape");
  STEP(t, "8  Quit");
  t.Keys("8");
  t.Keys("y");
  STEP(t, "Hope Springs Eternal!");
}

INSTANTIATE_TEST_SUITE_P(Terminals, Suspend, ::testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& info) { return TermTestName(info.param); });

}  // namespace
