#include "model/careers.h"

#include <algorithm>
#include <map>

#include "model/game_log.h"
#include "model/league_files.h"
#include "model/league_names.h"
#include "model/log_queries.h"
#include "model/log_summary.h"
#include "model/player_names.h"
#include "model/seasons.h"
#include "model/stat_line.h"
#include "host/dos.h"

namespace {

struct SeasonLeague {
  std::string name;
  League league;
};

// The closed seasons in their names' order, then the open one.
std::vector<SeasonLeague> AllSeasons(const League& open) {
  std::vector<SeasonLeague> all;
  for (const std::string& season : DosFolders(SeasonsFolder(open.home, open.fileName))) {
    if (!IsSeasonName(season)) continue;
    LeagueHome home = open.home;
    home.folder = SeasonFolder(open.home, open.fileName, season);
    if (DosFileLength(LeagueFile(home.folder, open.fileName, ".nam")) < 0) continue;
    std::string note;
    all.push_back({season, LoadLeague(home, open.fileName, note, false)});
  }
  all.push_back({"open", open});
  return all;
}

// Where the season's players were in the season before it: its first log
// entry's map, when it names that season.
std::map<long, long> CarriedFrom(const League& league, const std::string& previous) {
  std::map<long, long> carried;
  if (previous.empty()) return carried;
  std::optional<LogEntry> first;
  ForEachLogEntry(league, [&](const LogEntry& e) {
    if (!first) first = e;
  });
  if (first && first->kind == LogKind::kSeason && first->closedSeason == previous)
    for (const auto& [now, then] : first->carried) carried[now] = then;
  return carried;
}

std::string FoldedName(const League& league, long record) {
  const RecordIdentity& id = league.loadedRecords.at(record);
  return FoldedNameKey(IdentityLastName(id)) + "," + FoldedNameKey(IdentityFirstName(id));
}

}  // namespace

PlayerFigures Pooled(const std::vector<SeasonFigures>& seasons) {
  PlayerFigures total;
  for (const SeasonFigures& s : seasons) {
    const PlayerFigures& p = s.figures;
    for (int i = 0; i < kStatCount; ++i) total.counts[i] += p.counts[i];
    total.games += p.games;
    total.pa += p.pa;
    for (size_t x = 0; x < kExtraCount; ++x) total.extras[x] += p.extras[x];
  }
  const StatCounts& c = total.counts;
  Rates r = RatesOf(c[kAB], c[kH], c[kBB], c[kTB], total.extras[kHBP], total.extras[kSF]);
  total.avg = r.avg;
  total.slg = r.slg;
  total.obp = r.obp;
  total.ops = r.ops;
  return total;
}

std::vector<Career> CareersOf(const League& open) {
  std::vector<Career> careers;
  std::map<long, size_t> previous;  // the season before's record -> career
  std::string previousName;
  for (const SeasonLeague& season : AllSeasons(open)) {
    const std::map<long, long> carried = CarriedFrom(season.league, previousName);
    std::map<long, size_t> now;
    for (const PlayerFigures& p : FiguresOf(season.league, ExtraFiguresOf(season.league))) {
      std::optional<size_t> who;
      if (auto c = carried.find(p.record); c != carried.end())
        if (auto w = previous.find(c->second); w != previous.end()) who = w->second;
      std::string key = FoldedName(season.league, p.record);
      if (!who) {
        for (size_t i = 0; i < careers.size() && !who; ++i)
          if (careers[i].seasons.back().season != season.name && careers[i].total.last == key) who = i;
      }
      if (!who) {
        careers.emplace_back();
        who = careers.size() - 1;
      }
      Career& c = careers[*who];
      c.last = p.last;
      c.first = p.first;
      c.total.last = key;  // the folded name, while the seasons are read
      c.seasons.push_back({season.name, p});
      if (std::find(c.teams.begin(), c.teams.end(), p.teamName) == c.teams.end()) c.teams.push_back(p.teamName);
      now[p.record] = *who;
    }
    previous = now;
    previousName = season.name;
  }
  for (Career& c : careers) {
    c.total = Pooled(c.seasons);
    c.total.last = c.last;
    c.total.first = c.first;
  }
  return careers;
}
