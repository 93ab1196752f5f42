/*
 * Finds live players by scanning the table rows in order, taking each row's names and team from
 * loadedRecords and comparing keys. PlayersFound tries exact keys first and folded keys only when
 * that finds nobody.
 */
#include "model/league/player_names.h"

#include "model/league/player_record.h"
#include "text/cp437.h"
#include "text/text.h"

std::string NameKey(const std::string& name) { return RightTrim(Cp437Upper(Trim(name))); }

namespace {

std::vector<size_t> Named(const League& league, const std::string& lastName, const std::string& firstName, int team,
                          std::string (*key)(const std::string&)) {
  std::vector<size_t> found;
  const std::string last = key(lastName), first = key(firstName);
  for (size_t i = 0; i < league.playerLines.size(); ++i) {
    // Rows marked '*' are skipped even while their record is still loaded.
    if (!league.playerLines[i].empty() && league.playerLines[i][0] == '*') continue;  // marked for deletion
    auto it = league.loadedRecords.find(EntryRecordNumber(league.playerLines[i]));
    // A row whose record is not in loadedRecords has no names to compare.
    if (it == league.loadedRecords.end()) continue;
    if (key(IdentityLastName(it->second)) != last || key(IdentityFirstName(it->second)) != first) continue;
    // A negative team matches players on any team.
    if (team >= 0 && IdentityTeam(it->second) != team) continue;
    found.push_back(i);
  }
  return found;
}

std::string FoldedKey(const std::string& name) { return Cp437Collation(NameKey(name)); }

}  // namespace

std::vector<size_t> PlayersNamed(const League& league, const std::string& lastName, const std::string& firstName,
                                 int team) {
  return Named(league, lastName, firstName, team, NameKey);
}

std::vector<size_t> PlayersFound(const League& league, const std::string& lastName, const std::string& firstName,
                                 int team) {
  std::vector<size_t> found = Named(league, lastName, firstName, team, NameKey);
  // A single exact match hides every folded one, so MULLER finds only MULLER when both exist.
  return found.empty() ? Named(league, lastName, firstName, team, FoldedKey) : found;
}

std::string FoldedNameKey(const std::string& name) { return FoldedKey(name); }
std::string Utf8NameKey(const std::string& utf8) { return NameKey(Utf8ToCp437(Trim(utf8))); }
