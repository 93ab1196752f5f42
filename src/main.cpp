#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "app/hitbook.h"
#include "cli/commands.h"
#include "pc/curses_terminal.h"
#include "host/dos.h"
#include "host/drives.h"

namespace {

// `hitbook COMMAND ...`: no screen, the real clock for report dates.
int RunCommandLine(int argc, char** argv) {
  HeadlessTerminal headless;
  SetTerminal(&headless);
  int code = RunCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, HostStdoutIsTerminal());
  std::cout.flush();
  SetTerminal(nullptr);
  // What the command says is its output: a full disk or a closed pipe under
  // it is a failure, never a success.
  if (!std::cout.good() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "hitbook: the output could not be written\n");
    return code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<LeagueToOpen> league = LeagueArgument(std::vector<std::string>(argv + 1, argv + argc));
  if (argc > 1 && !league) return RunCommandLine(argc, argv);
  // Without a terminal that can place the cursor there is nothing to show.
  if (std::string problem = TerminalProblem(); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  // The folder to start in: a league's own, else HITBOOK_DATA's, else here.
  char cwd[4096];
  std::string startDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
  if (const char* data = std::getenv("HITBOOK_DATA"); data && *data) {
    if (!HostIsFolder(data)) {
      std::fprintf(stderr, "hitbook: HITBOOK_DATA=%s: no such folder\n", data);
      return 1;
    }
    startDir = data;
  }
  if (league) startDir = league->folder;
  RunResult result;
  {
    CursesTerminal terminal;
    SetTerminal(&terminal);
    try {
      result = RunHitbook(Drives::FromEnvironment(startDir), league ? league->base : "");
    } catch (const std::exception& e) {
      result = {1, std::string("Unexpected failure: ") + e.what()};
    }
    terminal.Restore();
    SetTerminal(nullptr);
  }
  if (!result.farewell.empty()) std::fprintf(result.exitCode == 0 ? stdout : stderr, "%s\n", result.farewell.c_str());
  return result.exitCode;
}
