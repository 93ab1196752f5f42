#pragma once
#include <string>

// How a run of the full-screen program ended.
struct RunResult {
  int exitCode = 0;
  std::string farewell;  // printed on the restored terminal
};
