#pragma once
#include <string>

// Thrown to end the program from deep inside a screen: main() catches it,
// restores the terminal and returns the code. `farewell` is printed on the
// restored terminal so that the last word stays readable.
struct ProgramEnd {
  int exitCode = 0;
  std::string farewell;
};
