/*
 * Copies the league name, team and coach names between shared program state and a LeagueHeader;
 * TakeHeader trims trailing blanks from all 13 slots.
 */
#include "league/league_header.h"

#include "league/league_files.h"
#include "shell/program_state.h"

LeagueHeader HeaderOfLoadedLeague() {
  auto& s = State();
  return LeagueHeader{s.leagueName, s.teamNames, s.coachNames};
}

void TakeHeader(const LeagueHeader& h) {
  auto& s = State();
  s.leagueName = RightTrim(h.leagueName);
  for (size_t k = 0; k < 13; ++k) {
    s.teamNames[k] = RightTrim(h.teamNames[k]);
    s.coachNames[k] = RightTrim(h.coachNames[k]);
  }
}

// A name counts only when its first character is above a space.
bool HeaderComplete(const LeagueHeader& h) {
  auto starts = [](const std::string& t) { return !t.empty() && static_cast<unsigned char>(t[0]) > 32; };
  return starts(h.leagueName) && starts(h.teamNames[1]);
}
