#pragma once
#include <string>

struct RunResult {
  int exitCode = 0;
  std::string farewell;  // printed on the restored terminal
};

// Runs the whole program on the current terminal with `startDir` as drive C:.
RunResult RunHitbook(const std::string& startDir);
