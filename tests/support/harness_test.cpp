#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/session.h"

namespace {

// The harness itself: a scripted step the program never reached, or an end
// other than the one expected, fails the test that wrote it.
TEST(Harness, AStepLeftAfterTheProgramEndedFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        Session s;
        s.FirstStart('N');
        s.term.Type("8Y");
        s.term.Do([] {});  // the program has quit before this could run
        s.Run(0);
      },
      "keys or actions of the script were never used");
}

TEST(Harness, KeysLeftAfterAFailureStopFail) {
  EXPECT_NONFATAL_FAILURE(
      {
        Session s;
        s.dir.Write("hitbook.cfg", "");
        s.term.Type(" 1");
        s.Run(1);
      },
      "keys or actions of the script were never used");
}

TEST(Harness, AnEndOtherThanExpectedFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        Session s;
        s.FirstStart('N');
        s.term.Type("8Y");
        s.Run();  // expects the program still running, but it quit
      },
      "the run ended otherwise than expected");
}

}  // namespace
