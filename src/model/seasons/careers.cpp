/*
 * Joins each player's seasons into careers and ranks the league's records from them. The closed
 * seasons are gathered by name, then the open league, each as a SeasonPlayers. CareersOf links
 * each season's players to the careers of the season before: first through the carried-record
 * pairs of the new season's first log entry, else by folded name. Pooled then sums each career's
 * played seasons and works its rates out again. LeagueRecords builds one candidate list of single
 * seasons and one of careers for each statistic, and Rank keeps the best five plus anyone tied
 * with the fifth.
 */
#include "model/seasons/careers.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/log/game_log.h"
#include "model/seasons/league_rules.h"
#include "model/seasons/standings.h"
#include "model/batting/batting_statistics.h"
#include "model/store/league_files.h"
#include "model/league/league_names.h"
#include "model/log/log_queries.h"
#include "model/log/log_summary.h"
#include "model/league/player_names.h"
#include "model/seasons/season_players.h"
#include "model/seasons/seasons.h"
#include "model/batting/batting_line.h"
#include "host/dos.h"


BattingFigures Pooled(const std::vector<SeasonFigures>& seasons) {
  BattingFigures total;
  for (const SeasonFigures& s : seasons) {
    const BattingFigures& p = s.figures;
    for (int i = 0; i < kStatCount; ++i) total.counts[i] += p.counts[i];
    total.games += p.games;
    total.pa += p.pa;
    for (size_t x = 0; x < kExtraCount; ++x) total.extras[x] += p.extras[x];
  }
  const BattingCounts& c = total.counts;
  // Rates come from the summed counts, not from the seasons' rates: 1 for 2 (.500) and 1 for 8
  // (.125) pool to 2 for 10, .200, not their mean of .3125.
  BattingRates r = BattingRatesOf(c[kAB], c[kH], c[kBB], c[kTB], total.extras[kHBP], total.extras[kSF]);
  total.avg = r.avg;
  total.slg = r.slg;
  total.obp = r.obp;
  total.ops = r.ops;
  return total;
}

std::vector<Career> CareersOf(const League& open) {
  std::vector<SeasonPlayers> all;
  for (const std::string& name : ClosedSeasonNames(open)) all.push_back(ClosedSeasonPlayers(open, name));
  all.push_back(PlayersOf("open", open));
  return CareersOf(all);
}

std::vector<Career> CareersOf(const std::vector<NamedSeason>& seasons) {
  std::vector<SeasonPlayers> all;
  for (const auto& [name, league] : seasons) all.push_back(PlayersOf(name, league));
  return CareersOf(all);
}

namespace {

// Whether a season of a player's holds anything: a game or a figure.
bool Played(const BattingFigures& p) {
  if (p.games > 0 || AnyFigure(p.counts)) return true;
  for (int x : p.extras)
    if (x != 0) return true;
  return false;
}

}  // namespace

std::vector<Career> CareersOf(const std::vector<SeasonPlayers>& seasons) {
  std::vector<Career> careers;
  std::map<long, size_t> previous;            // the season before's record -> career
  std::multimap<std::string, size_t> byName;  // folded name -> careers that went by it
  std::string previousName;
  for (const SeasonPlayers& season : seasons) {
    std::map<long, long> carried;
    // Carried links are used only when this season says it follows the season just read; otherwise
    // players are joined by name alone.
    if (!previousName.empty() && season.follows == previousName) carried.insert(season.carried.begin(), season.carried.end());
    std::map<long, size_t> now;
    for (const SeasonPlayer& sp : season.players) {
      const BattingFigures& p = sp.figures;
      std::optional<size_t> who;
      if (auto c = carried.find(p.record); c != carried.end())
        if (auto w = previous.find(c->second); w != previous.end()) who = w->second;
      if (!who) {
        auto [from, to] = byName.equal_range(sp.key);
        for (auto it = from; it != to && !who; ++it)
          if (careers[it->second].latestSeason != season.name) who = it->second;
      }
      if (!who) {
        careers.emplace_back();
        who = careers.size() - 1;
      }
      // The name is indexed again only when it differs from the career's latest folded name, so a
      // renamed player is found under both. While reading, total.last holds that folded key, not
      // the shown name.
      if (careers[*who].total.last != sp.key) byName.emplace(sp.key, *who);
      Career& c = careers[*who];
      c.last = p.last;
      c.first = p.first;
      c.total.last = sp.key;  // the folded name, while the seasons are read
      c.latestSeason = season.name;
      c.latestRecord = p.record;
      // A roster entry with no games and no figures moves the latest season and record on, but
      // adds no season and no team.
      if (Played(p)) {
        c.seasons.push_back({season.name, p, sp.qualifyPa});
        if (std::find(c.teams.begin(), c.teams.end(), p.teamName) == c.teams.end()) c.teams.push_back(p.teamName);
      }
      now[p.record] = *who;
    }
    // Only the season just read can be carried from, since previous is replaced for each season.
    previous = now;
    previousName = season.name;
  }
  for (Career& c : careers) {
    c.total = Pooled(c.seasons);
    for (const SeasonFigures& s : c.seasons) c.qualifyPa += s.qualifyPa;
    // Pooled replaced total, so the shown names are put back from the latest season.
    c.total.last = c.last;
    c.total.first = c.first;
  }
  return careers;
}

const std::vector<std::string>& RecordStatistics() {
  static const std::vector<std::string> codes = {"avg", "slg", "obp", "ops", "h", "2b", "3b", "hr",
                                                 "rbi", "r", "bb", "sb", "tb", "ab", "so", "e"};
  return codes;
}

namespace {

struct Candidate {
  std::string player, season, team;
  int value;
};

// The best five and everyone tied with the fifth, ranked.
void Rank(std::vector<Candidate> pool, const std::string& stat, bool career, std::vector<LeagueRecord>& out) {
  std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
  // shown starts at five and grows only while the next value equals the last one kept. For values
  // 9, 8, 7, 7, 6, 6, 5 that is six lines, stopping before the 5.
  size_t shown = std::min<size_t>(pool.size(), 5);
  while (shown > 0 && shown < pool.size() && pool[shown].value == pool[shown - 1].value) ++shown;
  for (size_t i = 0; i < shown; ++i) {
    LeagueRecord r;
    r.stat = stat;
    r.career = career;
    // A rank counts the strictly better values, so tied lines share a rank and the next rank
    // skips: 9, 7, 7, 5 rank 1, 2, 2, 4.
    r.rank = static_cast<int>(std::count_if(pool.begin(), pool.end(), [&](const Candidate& c) { return c.value > pool[i].value; })) + 1;
    r.tied = std::count_if(pool.begin(), pool.end(), [&](const Candidate& c) { return c.value == pool[i].value; }) > 1;
    r.player = pool[i].player;
    r.season = pool[i].season;
    r.team = pool[i].team;
    r.value = pool[i].value;
    out.push_back(r);
  }
}

}  // namespace

std::vector<LeagueRecord> LeagueRecords(const std::vector<Career>& careers) {
  std::vector<LeagueRecord> records;
  for (const std::string& stat : RecordStatistics()) {
    const BattingStatistic& figure = *StatisticByCode(stat);
    const bool rate = figure.kind == StatisticKind::kRate;
    std::vector<Candidate> seasons, totals;
    for (const Career& c : careers) {
      const std::string name = c.last + ", " + c.first;
      for (const SeasonFigures& s : c.seasons) {
        int v = figure.of(s.figures);
        // Values of zero or less never enter, and a rate counts only when the season's PA reach
        // that season's qualifier.
        if (v > 0 && (!rate || s.figures.pa >= s.qualifyPa)) seasons.push_back({name, s.season, s.figures.teamName, v});
      }
      int v = figure.of(c.total);
      std::string teams;
      for (const std::string& t : c.teams) teams += (teams.empty() ? "" : "; ") + t;
      // A career with no played season has no span and gives no career line.
      if (c.seasons.empty()) continue;
      // One season gives its own name; more give the first and last, such as "2024-open".
      std::string span = c.seasons.front().season + (c.seasons.size() > 1 ? "-" + c.seasons.back().season : "");
      if (v > 0 && (!rate || c.total.pa >= c.qualifyPa)) totals.push_back({name, span, teams, v});
    }
    Rank(seasons, stat, false, records);
    Rank(totals, stat, true, records);
  }
  return records;
}
