/*
 * Runs the program in tmux once for each terminal type and opens the league, player and game-stats
 * forms of the demo league in turn. After each form opens, it checks that tmux reports the cursor
 * as visible. Each form is left with Escape and the question that follows, which brings the
 * program back to the main menu before the next form is opened.
 */
#include <gtest/gtest.h>

#include "support/session.h"
#include "support/real_program.h"

namespace {

// Waits for tmux's cursor flag to read 1, and on failure names the form and prints the pane.
#define CURSOR_SHOWN(t, where) \
  EXPECT_TRUE((t).WaitForFormat("#{cursor_flag}", "1")) << "no cursor in " << (where) << "\n" << (t).Capture()

class FormCursor : public ::testing::TestWithParam<const char*> {};

// Each of the three forms shows where typing goes, whatever the terminal type.
TEST_P(FormCursor, IsVisibleInEveryForm) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  // A saved display choice, so the program starts without asking for one.
  dir.Write("hitbook.cfg", "C\r\n");
  CopyDemo(dir.path());
  TmuxSession t(dir.path(), "HITBOOK_SOUND=off " + ShellQuote(HITBOOK_BINARY) + "; sleep 60", GetParam());
  StartOnDemo(t);

  t.Keys("6");
  STEP(t, "TEAM NAME");
  CURSOR_SHOWN(t, "the league form");
  t.Keys("Escape");
  STEP(t, "Is This Information Correct? (Y/N)");
  t.Keys("y");
  STEP(t, "8  Quit");

  t.Keys("3");
  STEP(t, "FIRST NAME");
  CURSOR_SHOWN(t, "the player form");
  t.Keys("Escape");
  STEP(t, "You must enter LAST name and FIRST name. Try again? (Y/N)");
  t.Keys("n");
  STEP(t, "8  Quit");

  t.Keys("2");
  STEP(t, "Statistics for Valley Senior Baseball League");
  // Enter leaves the statistics screen, and 1 opens the game form.
  t.Keys("Enter");
  t.Keys("1");
  STEP(t, "ENTER GAME STATS");
  CURSOR_SHOWN(t, "the game form");
}

INSTANTIATE_TEST_SUITE_P(Terminals, FormCursor,
                         ::testing::Values("tmux-256color", "screen-256color", "xterm-256color", "linux"),
                         [](const auto& info) { return TermTestName(info.param); });

}  // namespace
