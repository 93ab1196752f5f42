/*
 * Builds a season's player list and caches it for closed seasons. Each entry holds a player's
 * figures, his folded name and the plate appearances he needs to lead a rate. PlayersOf reads a
 * league's log and files. ClosedSeasonPlayers loads a closed season from its folder unless a JSON
 * cache beside the seasons folder carries the same stamp, and after loading it writes the cache
 * again. CacheText writes the cache with nlohmann::json, and ReadCache and PlayerFrom read it back
 * with simdjson, so they must agree on field order and count.
 */
#include "model/seasons/season_players.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <simdjson.h>

#include "host/dos.h"
#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "model/league/league_names.h"
#include "model/seasons/league_rules.h"
#include "model/log/log_queries.h"
#include "model/league/player_names.h"
#include "model/league/season_names.h"
#include "model/seasons/standings.h"
#include "model/batting/batting_line.h"

namespace {

std::string FoldedName(const League& league, long record) {
  // at throws for a record that is not loaded; the key is "LAST,FIRST" with each part folded.
  const RecordIdentity& id = league.loadedRecords.at(record);
  return FoldedNameKey(IdentityLastName(id)) + "," + FoldedNameKey(IdentityFirstName(id));
}

// A player is one array, its fields in this order: the record, names and
// team, the folded name, games, PA and qualifier, then the counts, the
// extras and the four rates.
std::string CacheText(const SeasonPlayers& season, const std::string& stamp) {
  nlohmann::json players = nlohmann::json::array();
  for (const SeasonPlayer& sp : season.players) {
    const BattingFigures& p = sp.figures;
    // These nine leading fields are the 9 that PlayerFrom's kFields counts first.
    nlohmann::json row = {p.record, p.last, p.first, p.team, p.teamName, sp.key, p.games, p.pa, sp.qualifyPa};
    for (int c : p.counts.v) row.push_back(c);
    for (int x : p.extras) row.push_back(x);
    for (int r : {p.avg, p.slg, p.obp, p.ops}) row.push_back(r);
    players.push_back(row);
  }
  nlohmann::ordered_json doc;  // in the order it is read back
  doc["stamp"] = stamp;
  doc["follows"] = season.follows;
  doc["carried"] = season.carried;
  doc["players"] = std::move(players);
  return doc.dump() + "\n";
}

using simdjson::dom::element;

long Whole(element v, long lowest, long highest) {
  int64_t n = v.get_int64();
  // get_int64 also throws on a value that is not an integer; either way ReadCache drops the cache.
  if (n < lowest || n > highest) throw std::runtime_error("out of range");
  return static_cast<long>(n);
}
std::string Text(element v, size_t longest = 200) {
  std::string_view s = v.get_string();
  if (s.size() > longest) throw std::runtime_error("too long");
  return std::string(s);
}

SeasonPlayer PlayerFrom(simdjson::dom::array row) {
  // A cache written with a different number of counts or extras fails this size check and is made
  // again.
  constexpr size_t kFields = 9 + kStatCount + kExtraCount + 4;
  constexpr long kInt = 2147483647L;
  if (row.size() != kFields) throw std::runtime_error("fields");
  auto field = row.begin();
  auto next = [&] { return *field++; };
  SeasonPlayer sp;
  BattingFigures& p = sp.figures;
  p.record = Whole(next(), 1, kMaxRecordNumber);
  p.last = Text(next());
  p.first = Text(next());
  p.team = static_cast<int>(Whole(next(), 0, 99));
  p.teamName = Text(next());
  sp.key = Text(next());
  p.games = static_cast<int>(Whole(next(), 0, kInt));
  p.pa = static_cast<int>(Whole(next(), 0, kInt));
  // The lower bound of 1 matches PlayersOf, which never stores a qualifier below 1.
  sp.qualifyPa = static_cast<int>(Whole(next(), 1, kInt));
  for (int& c : p.counts.v) c = static_cast<int>(Whole(next(), -kInt, kInt));
  for (int& x : p.extras) x = static_cast<int>(Whole(next(), 0, kInt));
  // The four rates are in thousandths, 0 to 5000.
  for (int* r : {&p.avg, &p.slg, &p.obp, &p.ops}) *r = static_cast<int>(Whole(next(), 0, 5000));
  return sp;
}

// The cache as it was written, or nothing when it is not for these files
// or not whole.
std::optional<SeasonPlayers> ReadCache(const std::string& file, const std::string& stamp, const std::string& name) {
  if (DosFileLength(file) < 0) return std::nullopt;
  try {
    std::string bytes = DosReadFile(file, 64L << 20);
    thread_local simdjson::dom::parser parser;  // its buffers made once
    simdjson::dom::object doc = parser.parse(bytes).get_object();
    // Seven files' names, sizes, times and inodes: far more than a name.
    if (Text(doc["stamp"], 4096) != stamp) return std::nullopt;
    // The season takes the name it was asked for, not one stored in the cache.
    SeasonPlayers season{name, Text(doc["follows"]), {}, {}};
    for (element pair : doc["carried"].get_array()) {
      simdjson::dom::array p = pair.get_array();
      if (p.size() != 2) throw std::runtime_error("pair");
      season.carried.emplace_back(Whole(p.at(0), 1, kMaxRecordNumber), Whole(p.at(1), 1, kMaxRecordNumber));
    }
    for (element row : doc["players"].get_array()) season.players.push_back(PlayerFrom(row.get_array()));
    return season;
  } catch (const std::exception&) {
    return std::nullopt;  // a cache that does not read is made again
  }
}

}  // namespace

SeasonQualifier QualifierOf(const League& league, const std::vector<BattingFigures>& all) {
  const LeagueRules rules = ReadRules(league);
  return QualifierOf(all, rules, StandingsOf(league, PlayedGames(league), rules));
}

SeasonQualifier QualifierOf(const std::vector<BattingFigures>& all, const LeagueRules& rules,
                            const std::vector<Standing>& standings) {
  SeasonQualifier q;
  // A scheduled basis counts only with a positive scheduledGames; otherwise each team's games are
  // its wins, losses and ties.
  const bool scheduled = rules.qualifyBasis == QualifyBasis::kScheduled && rules.scheduledGames > 0;
  bool anyGames = scheduled;
  for (const Standing& s : standings) {
    int games = scheduled ? rules.scheduledGames : s.wins + s.losses + s.ties;
    anyGames = anyGames || games > 0;
    // Rounded up, less a tiny amount so a product that should be whole stays whole: 3.1 a game
    // asks 62 PA over 20 games, and ceil(46.5) = 47 over 15.
    q.byTeam[s.team] = static_cast<int>(std::ceil(rules.qualifyPaPerGame * games - 1e-9));
  }
  q.byRules = anyGames;
  // A team with no games still gets an entry, of 0, which PlayersOf raises to 1.
  if (anyGames) return q;
  q.byTeam.clear();
  long total = 0, batted = 0;
  for (const BattingFigures& p : all)
    if (p.pa > 0) {
      total += p.pa;
      ++batted;
    }
  // Half the mean PA of those who batted, rounded up, and at least 1: 40, 30 and 20 PA total 90,
  // and (90 + 5) / 6 = 15.
  q.otherwise = batted ? static_cast<int>(std::max(1L, (total + 2 * batted - 1) / (2 * batted))) : 1;
  return q;
}

SeasonPlayers PlayersOf(const std::string& name, const League& league) {
  SeasonPlayers season{name, "", {}, {}};
  std::optional<LogEntry> first = FirstLogEntry(league);
  // Only a season begun by closing another names the season it follows and whom it carried; any
  // other season has neither.
  if (first && first->kind == LogKind::kSeason) {
    season.follows = first->closedSeason;
    season.carried = first->carried;
  }
  const std::vector<BattingFigures> figures = FiguresOf(league, ExtraFiguresOf(league));
  const SeasonQualifier qualifier = QualifierOf(league, figures);
  for (const BattingFigures& p : figures)
    season.players.push_back({p, FoldedName(league, p.record), std::max(1, qualifier.For(p.team))});
  return season;
}

SeasonPlayers ClosedSeasonPlayers(const League& open, const std::string& season) {
  const std::string folder = SeasonFolder(open.home, open.fileName, season);
  const std::string cache = SeasonsFolder(open.home, open.fileName) + "/" + season + ".players";
  // The season's files as they are now, and what a cache of this version
  // holds (the second keeps the players deleted during the season).
  const std::string stamp = "2 " + DosFolderStamp(folder);
  if (std::optional<SeasonPlayers> kept = ReadCache(cache, stamp, season)) return *kept;
  LeagueHome home = open.home;
  home.folder = folder;
  std::string note;
  // The copied home points the load at the season's folder and keeps the open league's other
  // settings.
  SeasonPlayers made = PlayersOf(season, LoadLeague(home, open.fileName, note, false));
  try {
    // The cache is written after the figures are made, so a failed write still returns them.
    DosReplaceDerivedFile(cache, CacheText(made, stamp));
  } catch (const DosError&) {
    // Only slower without it: a disk that may not be written still reads.
  }
  return made;
}
