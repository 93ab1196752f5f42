/*
 * Starts the program with no configuration: FirstStart answers the colour question, the answer is
 * stored as "C\r\n" or "M\r\n", and the main menu or the quit path follows.
 */
#include <gtest/gtest.h>

#include "host/program_end.h"
#include "base/program_state.h"
#include "support/session.h"

TEST(StartUp, FirstStartAsksForColourThenShowsTheMainMenu) {
  Session s;
  // Exit code -1 means the program was still running on the main menu.
  s.term.Type("x");  // ignored: only Y or N answers
  s.FirstStart('y');
  RunResult r = s.Run();
  EXPECT_EQ(r.exitCode, -1);
  EXPECT_EQ(s.dir.Read("hitbook.cfg"), "C\r\n");
  EXPECT_TRUE(ScreenHas("Main Menu"));
  EXPECT_TRUE(ScreenHas(" 1  Load or Create League"));
  EXPECT_TRUE(ScreenHas("No League Selected. Data Drive is C:"));
  EXPECT_TRUE(State().colorDisplay);
}

TEST(StartUp, QuitAnsweredYesEndsWithCodeZero) {
  Session s;
  s.FirstStart('N');
  // Item 8 and Y end the program with code 0.
  s.term.Type("8Y");
  RunResult r = s.Run(0);
  EXPECT_TRUE(ScreenHas("Hope Springs Eternal!"));
  EXPECT_EQ(s.dir.Read("hitbook.cfg"), "M\r\n");
}
