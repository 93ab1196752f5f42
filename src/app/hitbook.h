#pragma once
#include <string>

struct RunResult {
  int exitCode = 0;
  std::string farewell;  // printed on the restored terminal
};

// Runs the whole program on the current terminal and drives (see DosInit).
RunResult RunHitbook();
