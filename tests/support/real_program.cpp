/*
 * Drives the real program in tmux by shell command line and key sequences. Each step waits for
 * screen text before the next keys are sent.
 */
#include "support/real_program.h"

#include <gtest/gtest.h>

std::string ProgramCommand(const std::string& env) {
  // After the program exits, the shell prints its exit code, then the icanon and echo flags that
  // stty reports, then DONE. The sleep keeps the pane open so it can still be captured.
  return env + " HITBOOK_SOUND=off " + ShellQuote(HITBOOK_BINARY) +
         "; echo EXIT=$?; stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo; echo DONE; sleep 60";
}

void StartOnDemo(TmuxSession& t) {
  STEP(t, "Press any key to continue");
  t.Keys("Space");
  STEP(t, "8  Quit");
  t.Keys("1");
  t.Keys("D");
  STEP(t, "Players: 40. Teams: 4");
  STEP(t, "8  Quit");
}

void EnterGameForFirstPlayer(TmuxSession& t, const std::string& atBats, const std::string& hits,
                             const std::string& shortName) {
  t.Keys("Home");
  t.Keys("Enter");
  t.Keys("1");
  STEP(t, "ENTER GAME STATS");
  t.Keys(atBats);
  t.Keys("Enter");
  t.Keys(hits);
  // Escape ends the entry after the hits, and the next step waits for the confirmation question.
  t.Keys("Escape");
  STEP(t, "Is This Information Correct? (Y/N)");
  t.Keys("y");
  STEP(t, "Store This Updated Data for " + shortName + "? (Y/N)");
  t.Keys("y");
}
