/*
 * Finds the live players whose stored last and first names match the ones given, and optionally
 * their team. Both sides are compared as keys: trimmed and upper-cased in code page 437.
 */
#include "model/player_names.h"

#include "model/league_files.h"
#include "model/player_record.h"
#include "platform/cp437.h"
#include "text/text.h"

std::string NameKey(const std::string& name) { return RightTrim(Cp437Upper(Trim(name))); }

std::vector<size_t> PlayersNamed(const League& league, const std::string& lastName, const std::string& firstName,
                                 int team) {
  std::vector<size_t> found;
  const std::string last = NameKey(lastName), first = NameKey(firstName);
  for (size_t i = 0; i < league.playerLines.size(); ++i) {
    if (!league.playerLines[i].empty() && league.playerLines[i][0] == '*') continue;  // marked for deletion
    // A line whose record number has no loaded record cannot be compared, so it is passed over.
    auto it = league.loadedRecords.find(EntryRecordNumber(league.playerLines[i]));
    if (it == league.loadedRecords.end()) continue;
    if (NameKey(IdentityLastName(it->second)) != last || NameKey(IdentityFirstName(it->second)) != first) continue;
    // A negative team matches players of any team.
    if (team >= 0 && IdentityTeam(it->second) != team) continue;
    found.push_back(i);
  }
  return found;
}
