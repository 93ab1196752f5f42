#include "base/program_state.h"

#include "host/clock.h"

namespace {
ProgramState state;
}

ProgramState& State() { return state; }
void ResetProgramState() { state = ProgramState{}; }

std::string DataFolder(const std::string& forName) { return state.drives.Folder(state.dataDrive, forName); }

LeagueHome DataDriveHome() {
  LeagueHome home;
  home.folder = DataFolder();
  // Asked through the program state, so a question set later still counts.
  home.askRetry = [](const std::string& question) { return state.drives.AskRetry(question); };
  home.clock = ClockNow;
  return home;
}
