#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/window.h"
#include "host/program_end.h"
#include "support/session.h"

// A clean screen and an initialised kit on a scripted terminal.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override { INITWIND(1, 2, 8, 1, 1); }
  Session session;
  ScriptedTerminal& term = session.term;
};

// Runs `action`, which must end in the kit's error box; returns the box's
// middle line without its bars ("" when it did not end there).
inline std::string KitErrorOf(ScriptedTerminal& term, const std::function<void()>& action) {
  term.Type(" ");  // the key the error box waits for
  try {
    action();
  } catch (const ProgramEnd& end) {
    return end.exitCode != 0 ? end.farewell : "";
  }
  return "";
}
