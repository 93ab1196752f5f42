#include "cli/season_commands.h"

#include <nlohmann/json.hpp>

#include "cli/csv.h"
#include "model/seasons.h"
#include "text/text.h"

int SeasonNewCommand(const League& league, const std::string& name, std::ostream& out, std::ostream& err) {
  SeasonStart start = StartNewSeason(league, name);
  if (!start.result.ok()) {
    err << "hitbook: " << start.result.why << "\n";
    return 1;
  }
  out << "Season " << start.season << " is closed and kept in "
      << SeasonFolder(league.home, league.fileName, start.season) << "; the new season starts with "
      << start.result.league.PlayerCount() << " player(s).\n";
  return 0;
}

void ListSeasonsCommand(const League& league, const std::string& format, std::ostream& out) {
  std::vector<SeasonSummary> seasons = ListSeasons(league);
  if (format == "json") {
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const SeasonSummary& s : seasons)
      doc.push_back({{"season", s.name}, {"open", s.open}, {"first", s.first}, {"last", s.last},
                     {"games", s.games}, {"players", s.players}});
    out << doc.dump(2) << "\n";
    return;
  }
  if (format == "csv") {
    out << CsvRow({"season", "open", "first", "last", "games", "players"});
    for (const SeasonSummary& s : seasons)
      out << CsvRow({s.name, s.open ? "yes" : "no", s.first, s.last, std::to_string(s.games), std::to_string(s.players)});
    return;
  }
  out << Padded("Season", 22) << Padded("First", 12) << Padded("Last", 12) << Padded("Games", 7) << "Players\n";
  for (const SeasonSummary& s : seasons)
    out << Padded(s.name, 22) << Padded(s.first.empty() ? "-" : s.first, 12) << Padded(s.last.empty() ? "-" : s.last, 12)
        << Padded(std::to_string(s.games), 7) << s.players << "\n";
}
