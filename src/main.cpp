#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/curses_terminal.h"
#include "platform/dos.h"
#include "app/hitbook.h"

int main() {
  // Without a terminal that can place the cursor there is nothing to show.
  if (std::string problem = TerminalProblem(); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  char cwd[4096];
  std::string startDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
  RunResult result;
  {
    CursesTerminal terminal;
    SetTerminal(&terminal);
    try {
      DosInit(startDir);
      result = RunHitbook();
    } catch (const std::exception& e) {
      result = {1, std::string("Unexpected failure: ") + e.what()};
    }
    terminal.Restore();
    SetTerminal(nullptr);
  }
  if (!result.farewell.empty()) std::fprintf(result.exitCode == 0 ? stdout : stderr, "%s\n", result.farewell.c_str());
  return result.exitCode;
}
