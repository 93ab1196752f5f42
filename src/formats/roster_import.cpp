/*
 * Turns a CSV roster sheet into new players and stores them all as one import, or none at all.
 * ImportRoster reads the rows through ReadSheet and checks each one: the names go through
 * FormName, then the team range is checked, then duplicates. Accepted rows collect as NewPlayer
 * records and go to StoreImport as an ImportPlan. A single refused row, or a total above
 * kMaxPlayers, stops the import before anything is stored. StorePlan is the shared tail for other
 * imports: it runs StoreImport, reports a DosError or a refusal on `err`, and replaces the league
 * only after a real write.
 */
#include "formats/roster_import.h"

#include <algorithm>
#include <vector>

#include "model/batting/batting_line.h"
#include "formats/csv.h"
#include "model/store/league_files.h"
#include "model/league/player_names.h"
#include "model/store/change_writes.h"
#include "model/store/record_writes.h"
#include "model/batting/batting_line_layout.h"
#include "text/cp437.h"
#include "text/text.h"

// A name as the player form would take it: in the PC's set, upper-cased,
// at most 20 characters. Empty with `why` set when it cannot be.
std::string FormName(const std::string& utf8, const char* which, std::string& why) {
  std::string text = Trim(utf8);
  if (text.empty()) {
    why = std::string(which) + " name is empty";
    return "";
  }
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      why = std::string(which) + " name holds a control character";
      return "";
    }
  // The check compares the text of `which`, so only a last name is refused for a leading '*'; a
  // first name may begin with one.
  if (std::string(which) == "last" && text[0] == '*') {
    why = "a last name may not begin with * (it marks a deleted player)";
    return "";
  }
  std::string problem = Cp437Problem(text);
  if (!problem.empty()) {
    why = std::string(which) + " name: " + problem;
    return "";
  }
  // The 20-character limit is checked on the converted text, not on the UTF-8 input, where an
  // accented letter takes more than one byte.
  std::string pc = Utf8ToCp437(text);
  if (pc.size() > 20) {
    why = std::string(which) + " name is longer than 20 characters";
    return "";
  }
  return Cp437Upper(pc);
}

int ImportRoster(League& league, const std::string& leagueShown, const std::string& csvText,
                 const std::string& csvShown, ImportChoices choices, std::ostream& out, std::ostream& err) {
  std::vector<CsvLine> rows;
  if (!ReadSheet(csvText, csvShown, {"last", "first", "team"}, rows, err)) return 1;
  std::vector<NewPlayer> records;
  int refused = 0;
  for (const CsvLine& row : rows) {
    std::string why;
    std::string last, first;
    int team = -1;
    if (row.cells.size() != 3) {
      why = "expected three cells: last, first, team";
    } else {
      last = FormName(row.cells[0], "last", why);
      // The first name is checked only when the last name passed, so `why` holds the first reason
      // found.
      if (why.empty()) first = FormName(row.cells[1], "first", why);
      std::string t = Trim(row.cells[2]);
      // Only one or two plain digits pass, so std::stoi cannot overflow; "7" and "07" pass, while
      // "100", "-1" and "3a" are refused.
      bool digits = !t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (why.empty()) {
        team = digits ? std::stoi(t) : -1;
        // Team 0 is accepted along with 1 to teamCount; with 8 teams, "9" is refused.
        if (team < 0 || team > league.teamCount)
          why = "team must be a number from 0 to " + std::to_string(league.teamCount);
      }
      // Only rows already accepted are in `records`, so a namesake of a refused row is not counted
      // as a twin on the sheet.
      bool sheetTwin = std::any_of(records.begin(), records.end(), [&](const NewPlayer& p) {
        return p.lastName == last && p.firstName == first && p.team == team;
      });
      if (why.empty() && !choices.allowDuplicates && (sheetTwin || !PlayersNamed(league, last, first, team).empty()))
        why = Shown(Cp437ToUtf8(last + ", " + first)) + " is already on team " + std::to_string(team) +
              " (--allow-duplicates adds a namesake anyway)";
    }
    if (!why.empty()) {
      err << Shown(csvShown) << ":" << row.number << ": " << why << "\n";
      ++refused;
      continue;
    }
    records.push_back({last, first, team});
  }
  // Every row has been reported by now, so the user sees all the refusals at once rather than only
  // the first.
  if (refused > 0) {
    err << "hitbook: " << Shown(csvShown) << ": " << refused << " row(s) refused; nothing was added\n";
    return 1;
  }
  // The cap is checked before storing, so no partial batch is ever written.
  if (league.PlayerCount() + static_cast<int>(records.size()) > kMaxPlayers) {
    err << "hitbook: " << leagueShown << ": " << records.size() << " more players would pass " << kMaxPlayers
        << " (it has " << league.PlayerCount() << "); nothing was added\n";
    return 1;
  }
  ImportPlan plan;
  plan.roster = records;
  plan.namesakes = choices.allowDuplicates;
  ImportCounts counts;
  WriteResult added = StoreImport(league, plan, counts, choices.dryRun);
  if (!added.ok()) {
    err << "hitbook: " << leagueShown << ": " << added.why << " Nothing was added.\n";
    return 1;
  }
  if (choices.dryRun) {
    out << records.size() << " players would be added to " << leagueShown << "; nothing was written.\n";
    return 0;
  }
  // The league takes on the stored state only after a real write; a dry run leaves it as it was.
  league = std::move(added.league);
  out << "Added " << records.size() << " players to " << leagueShown << ".\n";
  return 0;
}

bool StorePlan(League& league, const ImportPlan& plan, ImportCounts& counts, bool dryRun, const std::string& fileShown,
               std::ostream& err) {
  // Starts as a result built from the league, so it has a value to overwrite inside the try.
  WriteResult stored(league);
  try {
    stored = StoreImport(league, plan, counts, dryRun);
  } catch (const DosError& e) {
    err << "hitbook: " << Shown(e.file) << ": " << e.cause << "; nothing was stored\n";
    return false;
  }
  if (!stored.ok()) {
    err << "hitbook: " << Shown(fileShown) << ": " << stored.why << " Nothing was stored.\n";
    return false;
  }
  if (!dryRun) league = std::move(stored.league);
  return true;
}
