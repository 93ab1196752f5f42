/*
 * Builds each player's career from a run of seasons and ranks league records from those careers.
 * CareersOf walks the seasons in order and links each player to a career. It first follows the
 * record the season's first log entry says he was carried from, and otherwise matches his folded
 * name. Each season is stored with the plate appearances his team needed to qualify. Pooled then
 * sums the seasons and works the rates out again, and LeagueRecords ranks the best seasons and
 * careers for each record statistic.
 */
#include "model/careers.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/game_log.h"
#include "model/league_rules.h"
#include "model/standings.h"
#include "model/statistics.h"
#include "model/league_files.h"
#include "model/league_names.h"
#include "model/log_queries.h"
#include "model/log_summary.h"
#include "model/player_names.h"
#include "model/seasons.h"
#include "model/stat_line.h"
#include "host/dos.h"

namespace {

// Where the season's players were in the season before it: its first log
// entry's map, when it names that season.
std::map<long, long> CarriedFrom(const League& league, const std::string& previous) {
  std::map<long, long> carried;
  // The first season has no season before it, so nothing is carried. Otherwise only the first log
  // entry counts, and only when it is a season entry that closed that very season.
  if (previous.empty()) return carried;
  std::optional<LogEntry> first;
  ForEachLogEntry(league, [&](const LogEntry& e) {
    if (!first) first = e;
  });
  if (first && first->kind == LogKind::kSeason && first->closedSeason == previous)
    for (const auto& [now, then] : first->carried) carried[now] = then;
  return carried;
}

// The plate appearances each team's hitters need to lead a rate this
// season, by team number (0 for a season of no team games).
struct SeasonQualifier {
  std::map<int, int> byTeam;
  int otherwise = 0;
  // A team missing from byTeam gets `otherwise`, which stays 0 unless the season had no team
  // games.
  int For(int team) const {
    auto it = byTeam.find(team);
    return it == byTeam.end() ? otherwise : it->second;
  }
};

SeasonQualifier QualifierOf(const League& league, const std::vector<PlayerFigures>& all) {
  const LeagueRules rules = ReadRules(league);
  SeasonQualifier q;
  const bool scheduled = rules.qualifyBasis == QualifyBasis::kScheduled && rules.scheduledGames > 0;
  bool anyGames = scheduled;
  for (const Standing& s : StandingsOf(league, PlayedGames(league), rules)) {
    // On a scheduled basis every team gets the same game count; otherwise a team's games are its
    // wins, losses and ties.
    int games = scheduled ? rules.scheduledGames : s.wins + s.losses + s.ties;
    anyGames = anyGames || games > 0;
    // The count is rounded up, so 3.1 per game over 162 games needs 503. The small subtraction
    // stops a product that should be whole, but comes out a hair above it, from rounding up one
    // more.
    q.byTeam[s.team] = static_cast<int>(std::ceil(rules.qualifyPaPerGame * games - 1e-9));
  }
  if (anyGames) return q;
  // When no team played, the qualifier becomes half the average plate appearances of those who
  // batted, rounded up and at least 1, for every team. Batters with 10, 20 and 31 give (61 + 5) /
  // 6 = 11.
  q.byTeam.clear();
  long total = 0, batted = 0;
  for (const PlayerFigures& p : all)
    if (p.pa > 0) {
      total += p.pa;
      ++batted;
    }
  q.otherwise = batted ? static_cast<int>(std::max(1L, (total + 2 * batted - 1) / (2 * batted))) : 1;
  return q;
}

std::string FoldedName(const League& league, long record) {
  // The record must be in loadedRecords, since at() throws otherwise.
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
  // Rates come from the summed counts, never from averaging the seasons' rates; record and team
  // stay at their defaults.
  const StatCounts& c = total.counts;
  Rates r = RatesOf(c[kAB], c[kH], c[kBB], c[kTB], total.extras[kHBP], total.extras[kSF]);
  total.avg = r.avg;
  total.slg = r.slg;
  total.obp = r.obp;
  total.ops = r.ops;
  return total;
}

std::vector<Career> CareersOf(const League& open) {
  std::vector<NamedSeason> all = ClosedSeasons(open);
  all.emplace_back("open", open);
  return CareersOf(all);
}

std::vector<Career> CareersOf(const std::vector<NamedSeason>& seasons) {
  std::vector<Career> careers;
  std::map<long, size_t> previous;  // the season before's record -> career
  std::multimap<std::string, size_t> byName;  // folded name -> careers that went by it
  std::string previousName;
  for (const auto& [name, league] : seasons) {
    const std::map<long, long> carried = CarriedFrom(league, previousName);
    std::map<long, size_t> now;
    const std::vector<PlayerFigures> figures = FiguresOf(league, ExtraFiguresOf(league));
    const SeasonQualifier qualifier = QualifierOf(league, figures);
    for (const PlayerFigures& p : figures) {
      std::optional<size_t> who;
      // This season's record leads through the carried map to last season's record, and from there
      // to that record's career. Only the season just before is linked this way.
      if (auto c = carried.find(p.record); c != carried.end())
        if (auto w = previous.find(c->second); w != previous.end()) who = w->second;
      std::string key = FoldedName(league, p.record);
      // A name match only takes a career whose latest season is not this one, so two players with
      // the same name in one season stay apart.
      if (!who) {
        auto [from, to] = byName.equal_range(key);
        for (auto it = from; it != to && !who; ++it)
          if (careers[it->second].seasons.back().season != name) who = it->second;
      }
      if (!who) {
        careers.emplace_back();
        who = careers.size() - 1;
      }
      // While seasons are read, total.last holds the career's current folded name. A career is
      // filed under a name only when that name changes, so a renamed player can be found by every
      // name he has used.
      if (careers[*who].total.last != key) byName.emplace(key, *who);
      Career& c = careers[*who];
      c.last = p.last;
      c.first = p.first;
      c.total.last = key;  // the folded name, while the seasons are read
      // The qualifier is at least 1 plate appearance, even for a team that played no games.
      c.seasons.push_back({name, p, std::max(1, qualifier.For(p.team))});
      if (std::find(c.teams.begin(), c.teams.end(), p.teamName) == c.teams.end()) c.teams.push_back(p.teamName);
      now[p.record] = *who;
    }
    previous = now;
    previousName = name;
  }
  for (Career& c : careers) {
    // Only here are the totals worked out, and the folded name held in total.last is replaced by
    // his latest names.
    c.total = Pooled(c.seasons);
    for (const SeasonFigures& s : c.seasons) c.qualifyPa += s.qualifyPa;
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

int FigureOf(const PlayerFigures& p, const std::string& code) {
  // Log-added figures and rates are read from their own fields. Any other code goes through its
  // table entry's count index; name, team or an unknown code gives 0.
  if (code == "g") return p.games;
  if (code == "pa") return p.pa;
  if (code == "hbp") return p.extras[kHBP];
  if (code == "sf") return p.extras[kSF];
  if (code == "sh") return p.extras[kSH];
  if (code == "avg") return p.avg;
  if (code == "slg") return p.slg;
  if (code == "obp") return p.obp;
  if (code == "ops") return p.ops;
  const Statistic* s = StatisticByCode(code);
  return s && s->count >= 0 ? p.counts[s->count] : 0;
}

namespace {

struct Candidate {
  std::string player, season, team;
  int value;
};

// The best five and everyone tied with the fifth, ranked.
void Rank(std::vector<Candidate> pool, const std::string& stat, bool career, std::vector<LeagueRecord>& out) {
  // The sort is stable, so equal values keep their input order: careers as first seen, and seasons
  // in order within each career.
  std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
  size_t shown = std::min<size_t>(pool.size(), 5);
  while (shown > 0 && shown < pool.size() && pool[shown].value == pool[shown - 1].value) ++shown;
  for (size_t i = 0; i < shown; ++i) {
    LeagueRecord r;
    r.stat = stat;
    r.career = career;
    // Rank is one plus the number of strictly better values, so 9, 8, 8, 7 rank 1, 2, 2, 4. A
    // value is marked tied when any other candidate shares it.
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
    const bool rate = stat == "avg" || stat == "slg" || stat == "obp" || stat == "ops";
    std::vector<Candidate> seasons, totals;
    for (const Career& c : careers) {
      const std::string name = c.last + ", " + c.first;
      for (const SeasonFigures& s : c.seasons) {
        int v = FigureOf(s.figures, stat);
        // Only positive values count. A rate also needs the season's plate appearances to reach
        // its qualifier, and careers are checked against their summed qualifiers the same way.
        if (v > 0 && (!rate || s.figures.pa >= s.qualifyPa)) seasons.push_back({name, s.season, s.figures.teamName, v});
      }
      int v = FigureOf(c.total, stat);
      std::string teams;
      for (const std::string& t : c.teams) teams += (teams.empty() ? "" : "; ") + t;
      // A career's span is its first season's name, or its first and last season names joined by a
      // hyphen.
      std::string span = c.seasons.front().season + (c.seasons.size() > 1 ? "-" + c.seasons.back().season : "");
      if (v > 0 && (!rate || c.total.pa >= c.qualifyPa)) totals.push_back({name, span, teams, v});
    }
    Rank(seasons, stat, false, records);
    Rank(totals, stat, true, records);
  }
  return records;
}
