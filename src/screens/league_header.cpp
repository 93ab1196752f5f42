/*
 * Copies the league's name and all 13 team and coach slots between a league and the form's header,
 * trimming trailing blanks on the way in, and checks that a header has a league name and team 1.
 */
#include "screens/league_header.h"

#include "text/text.h"

LeagueHeader HeaderOf(const League& league) { return LeagueHeader{league.name, league.teamNames, league.coachNames}; }

void TakeHeader(League& league, const LeagueHeader& h) {
  league.name = RightTrim(h.leagueName);
  for (size_t k = 0; k < 13; ++k) {
    league.teamNames[k] = RightTrim(h.teamNames[k]);
    league.coachNames[k] = RightTrim(h.coachNames[k]);
  }
}

bool HeaderComplete(const LeagueHeader& h) {
  // A name counts only when its first character is above a space. Slot 1 is checked because teams
  // are numbered from 1.
  auto starts = [](const std::string& t) { return !t.empty() && static_cast<unsigned char>(t[0]) > 32; };
  return starts(h.leagueName) && starts(h.teamNames[1]);
}
