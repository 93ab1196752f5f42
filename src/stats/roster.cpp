#include "stats/roster.h"

#include "league/league_files.h"
#include "shell/program_state.h"
#include "shell/prompts.h"

namespace {
// "J. Smith" from a player's entry: first initial and the last-name column.
std::string ShortName(const std::string& entry) { return entry.substr(11, 1) + ". " + RightTrim(entry.substr(0, 10)); }
}  // namespace

// Not built yet: returns to the main menu.
void AddPlayer() {}
void ChangeRoster() {}

void DeletePlayer() {
  auto& s = State();
  std::string& entry = s.playerLines[static_cast<size_t>(s.currentPlayer - 1)];
  AskYesNo("Do You Want to Delete " + ShortName(entry) + "? (Y/N)", 10);
  if (!Answered('Y')) return;
  entry[0] = '*';
  ++s.deletionMarks;
}
