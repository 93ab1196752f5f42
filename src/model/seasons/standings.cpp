/*
 * Turns the log's scored results into team games and then a standings table. PlayedGames joins
 * each box score to an earlier one that mirrors it, so both teams' entries of one game count once,
 * and orders the games by date. StandingsOf tallies each game for both sides and reads last ten
 * and streak from each team's outcomes in the order the games are given, so it wants PlayedGames's
 * date order. OrderTable then ranks by the rules' tiebreaks, recursing into ties, and games behind
 * is measured from the first row.
 */
#include "model/league/dates.h"
#include "model/seasons/standings.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "model/log/log_queries.h"
#include "model/log/log_summary.h"
#include "model/batting/batting_line.h"

namespace {

// A date key is packed as YYYYMMDD: 20240715 gives 2024, 7, 15. Key 0 gives "", the date of a game
// with none.
std::string IsoOfKey(long key) {
  if (key == 0) return "";
  return IsoDate({static_cast<int>(key / 10000), static_cast<int>(key / 100 % 100), static_cast<int>(key % 100)});
}

}  // namespace

std::vector<PlayedGame> PlayedGames(const League& league) {
  std::vector<PlayedGame> games;
  // The games still waiting for their other side's box score, by what that
  // box score must tell: date, team, opponent, runs for and against.
  using Key = std::tuple<long, int, int, int, int>;
  // Each waiting game is keyed by the mirror of its own result, which is what the other team's box
  // score of it would say.
  std::multimap<Key, size_t> waiting;  // equal keys in the order they came
  // Builds the facts from the log's standing results, each with its date key; StandingResultFacts
  // is handed this to call.
  auto readAll = [&] {
    std::vector<ResultFacts> all;
    for (const LogEntry& e : StandingResults(league)) all.push_back({e.entry, DateKey(e.gameDate), e.result, false});
    return all;
  };
  for (const ResultFacts& e : StandingResultFacts(league, readAll)) {
    const GameResult& r = e.result;
    // A result without a score is neither a game nor a partner for one.
    if (!r.HasScore()) continue;
    // A result naming no opponent is never joined to an earlier game.
    if (r.opponent != 0) {
      const Key key{e.date, r.team, r.opponent, r.runsFor, r.runsAgainst};
      // A multimap keeps equal keys in insertion order, so two identical games on one day pair
      // first with first.
      auto it = waiting.lower_bound(key);  // the first of its key to come
      if (it != waiting.end() && it->first == key) {
        games[it->second].entries.push_back(e.entry);
        // Erased once joined, so a third identical box score starts a game of its own.
        waiting.erase(it);
        continue;
      }
    }
    PlayedGame game;
    game.date = IsoOfKey(e.date);
    game.result = r;
    game.entries = {e.entry};
    // Team 3 beating 5 by 4-2 on 20240715 waits as (20240715, 5, 3, 2, 4); team 5's box score of
    // it has exactly that key and joins it.
    waiting.emplace(Key{e.date, r.opponent, r.team, r.runsAgainst, r.runsFor}, games.size());
    games.push_back(game);
  }
  // Stable, so games of one date stay in entry order; games with no date sort first, since "" is
  // less than any date.
  std::stable_sort(games.begin(), games.end(), [](const PlayedGame& a, const PlayedGame& b) { return a.date < b.date; });
  return games;
}

namespace {

// Under kNone ties are left out; otherwise a tie is half a win. 6-3-1 gives 13 of 20, 650. No
// games gives 0.
int Pct(int wins, int losses, int ties, TieRule rule) {
  if (rule == TieRule::kNone) return wins + losses ? Thousandths(wins, wins + losses) : 0;
  int played = wins + losses + ties;
  return played ? Thousandths(2L * wins + ties, 2L * played) : 0;
}

// A team's PCT in the games among a group of teams.
int PctAmong(int team, const std::vector<int>& group, const std::vector<PlayedGame>& games, TieRule rule) {
  // Counts only games whose two teams are both in the group, from `team`'s side, swapping runs
  // when it was the opponent.
  int w = 0, l = 0, t = 0;
  auto in = [&](int x) { return std::find(group.begin(), group.end(), x) != group.end(); };
  for (const PlayedGame& g : games) {
    const GameResult& r = g.result;
    int scored = 0, allowed = 0;
    if (r.team == team && in(r.opponent)) scored = r.runsFor, allowed = r.runsAgainst;
    else if (r.opponent == team && in(r.team)) scored = r.runsAgainst, allowed = r.runsFor;
    else continue;
    (scored > allowed ? w : scored < allowed ? l : t)++;
  }
  return Pct(w, l, t, rule);
}

// Orders table[from, to) by the tiebreaks from `k` on, each ordering only
// the teams level on all before it; then by wins, then by team number.
void OrderTable(std::vector<Standing>& table, size_t from, size_t to, size_t k, const LeagueRules& rules,
                const std::vector<PlayedGame>& games) {
  auto first = table.begin() + static_cast<long>(from), last = table.begin() + static_cast<long>(to);
  // A group of zero or one team is already in order.
  if (to - from < 2) return;
  // With every tiebreak used, more wins ranks first, then the lower team number.
  if (k == rules.tiebreak.size()) {
    std::stable_sort(first, last, [](const Standing& a, const Standing& b) {
      return a.wins != b.wins ? a.wins > b.wins : a.team < b.team;
    });
    return;
  }
  std::vector<int> group;
  for (auto it = first; it != last; ++it) group.push_back(it->team);
  // Runs allowed is negated so that fewer allowed ranks higher.
  std::map<int, long> key;  // team -> higher first
  for (auto it = first; it != last; ++it) {
    const Standing& s = *it;
    switch (rules.tiebreak[k]) {
      case Tiebreak::kPct: key[s.team] = s.pct; break;
      // The group is only the teams still level, so with three teams tied, head-to-head uses only
      // the games among those three.
      case Tiebreak::kHeadToHead: key[s.team] = PctAmong(s.team, group, games, rules.ties); break;
      case Tiebreak::kRunDifference: key[s.team] = s.runsScored - s.runsAllowed; break;
      case Tiebreak::kRunsAllowed: key[s.team] = -s.runsAllowed; break;
    }
  }
  std::stable_sort(first, last, [&](const Standing& a, const Standing& b) { return key[a.team] > key[b.team]; });
  // Each run of equal keys is passed on to the next tiebreak, so a later tiebreak never reorders
  // teams an earlier one separated.
  for (size_t i = from; i < to;) {
    size_t j = i + 1;
    while (j < to && key[table[j].team] == key[table[i].team]) ++j;
    OrderTable(table, i, j, k + 1, rules, games);
    i = j;
  }
}

}  // namespace

std::vector<Standing> StandingsOf(const League& league, const std::vector<PlayedGame>& games, const LeagueRules& rules) {
  // One slot per team number plus slot 0, so a team's number indexes its row; slot 0 is dropped
  // after the tally.
  std::vector<Standing> table(static_cast<size_t>(league.teamCount) + 1);
  std::vector<std::string> outcomes(table.size());  // "W", "L", "T" in date order
  for (size_t t = 0; t < table.size(); ++t) table[t].team = static_cast<int>(t);
  auto count = [&](int team, int scored, int allowed) {
    // A team number outside 1..teamCount, such as opponent 0, is not counted.
    if (team < 1 || team > league.teamCount) return;
    Standing& s = table[static_cast<size_t>(team)];
    char outcome = scored > allowed ? 'W' : scored < allowed ? 'L' : 'T';
    (outcome == 'W' ? s.wins : outcome == 'L' ? s.losses : s.ties)++;
    s.runsScored += scored;
    s.runsAllowed += allowed;
    outcomes[static_cast<size_t>(team)] += outcome;
  };
  for (const PlayedGame& g : games) {
    count(g.result.team, g.result.runsFor, g.result.runsAgainst);
    count(g.result.opponent, g.result.runsAgainst, g.result.runsFor);
  }
  table.erase(table.begin());
  outcomes.erase(outcomes.begin());
  for (size_t i = 0; i < table.size(); ++i) {
    Standing& s = table[i];
    const std::string& o = outcomes[i];
    s.pct = Pct(s.wins, s.losses, s.ties, rules.ties);
    // Takes the last ten outcomes, or all of them when there are fewer.
    std::string last = o.substr(o.size() > 10 ? o.size() - 10 : 0);
    int w = static_cast<int>(std::count(last.begin(), last.end(), 'W')),
        l = static_cast<int>(std::count(last.begin(), last.end(), 'L')),
        t = static_cast<int>(std::count(last.begin(), last.end(), 'T'));
    // The ties part is shown only when there is one: "7-3", "6-3-1".
    s.lastTen = std::to_string(w) + "-" + std::to_string(l) + (t ? "-" + std::to_string(t) : "");
    if (!o.empty()) {
      size_t run = 1;
      while (run < o.size() && o[o.size() - 1 - run] == o.back()) ++run;
      s.streak = std::string(1, o.back()) + std::to_string(run);
    }
  }
  OrderTable(table, 0, table.size(), 0, rules, games);
  if (!table.empty()) {
    const Standing& lead = table.front();
    // In halves: leader 10-5, team 8-6 gives 2 + 1 = 3, shown as "1.5". A team ranked below the
    // leader by a tiebreak can come out negative.
    for (Standing& s : table) s.gamesBehind2 = (lead.wins - s.wins) + (s.losses - lead.losses);
  }
  return table;
}

std::string GamesBehindText(int halves) {
  if (halves == 0) return "-";
  // halves % 2 is -1 for odd negatives, still true: -1 gives "0.5", then "+0.5".
  std::string whole = std::to_string(std::abs(halves) / 2) + (halves % 2 ? ".5" : "");
  return halves < 0 ? "+" + whole : whole;
}
