#include <gtest/gtest.h>

#include "support/session.h"

namespace {

// Every session test fails when its run ends otherwise than it expects, or
// leaves keys or actions of its script unused.
void Judge(const RunResult& result, int expectedExit, size_t keysLeft) {
  EXPECT_EQ(result.exitCode, expectedExit) << "the run ended otherwise than expected: " << result.farewell;
  EXPECT_EQ(keysLeft, 0u) << "keys or actions of the script were never used";
}

const bool installed = [] {
  Session::judge = Judge;
  return true;
}();

}  // namespace
