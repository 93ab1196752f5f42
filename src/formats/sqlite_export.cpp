/*
 * Builds an in-memory SQLite database from every closed season plus the open one and returns the
 * database file's bytes. ExportSqlite collects the seasons, derives the careers and one player ID
 * per career, and writes People once. Then, for each season in turn, it writes that season's
 * Batting, Teams, Games and BoxLines rows, all inside one transaction. Db owns the connection, and
 * Insert owns a prepared statement whose values are bound in the order they are streamed and
 * written by Row. Box lines find their player ID through a per-season map from record to ID that
 * is filled while People is written. Game IDs run on across seasons through one counter passed by
 * reference.
 */
#include "formats/sqlite_export.h"

#include <algorithm>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/seasons/season_view.h"
#include "model/seasons/careers.h"
#include "model/league/dates.h"
#include "model/log/game_log.h"
#include "model/seasons/league_rules.h"
#include "model/log/log_queries.h"
#include "model/seasons/seasons.h"
#include "model/seasons/standings.h"
#include "model/batting/batting_line.h"
#include "text/text.h"

namespace {

// The names "2B" and "3B" are quoted because an SQL identifier that begins with a digit must be
// quoted.
const char* const kSchema = R"(
CREATE TABLE People (playerID TEXT PRIMARY KEY, nameFirst TEXT, nameLast TEXT);
CREATE TABLE Batting (playerID TEXT, yearID INTEGER, stint INTEGER, teamID TEXT, G INTEGER, AB INTEGER,
  R INTEGER, H INTEGER, "2B" INTEGER, "3B" INTEGER, HR INTEGER, RBI INTEGER, SB INTEGER, BB INTEGER, SO INTEGER,
  HBP INTEGER, SH INTEGER, SF INTEGER, E INTEGER, season TEXT);
CREATE TABLE Teams (yearID INTEGER, teamID TEXT, name TEXT, W INTEGER, L INTEGER, T INTEGER, R INTEGER,
  RA INTEGER, season TEXT);
CREATE TABLE Games (gameID INTEGER PRIMARY KEY, yearID INTEGER, season TEXT, date TEXT, teamID TEXT,
  opponentID TEXT, R INTEGER, RA INTEGER);
CREATE TABLE BoxLines (gameID INTEGER, yearID INTEGER, season TEXT, date TEXT, playerID TEXT, teamID TEXT,
  AB INTEGER, R INTEGER, H INTEGER, "2B" INTEGER, "3B" INTEGER, HR INTEGER, RBI INTEGER, SB INTEGER, BB INTEGER,
  SO INTEGER, HBP INTEGER, SH INTEGER, SF INTEGER, E INTEGER);
)";

// Opens the database in memory, so nothing reaches a file until ExportSqlite serializes it.
struct Db {
  sqlite3* db = nullptr;
  Db() {
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("SQLite could not start");
  }
  ~Db() { sqlite3_close(db); }
  // Runs one or more statements. On failure, the message SQLite allocated is copied and freed
  // before the throw, with "unknown" when SQLite gave none.
  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string why = error ? error : "unknown";
      sqlite3_free(error);
      throw std::runtime_error("SQLite: " + why);
    }
  }
};

// One prepared insert, its values bound in order: a number, a text, or
// nothing (NULL) for a team from outside the league or a game of none.
class Insert {
 public:
  // A length of -1 tells SQLite to read the SQL up to its terminating NUL.
  Insert(Db& db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db.db, sql, -1, &statement_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db.db));
  }
  ~Insert() { sqlite3_finalize(statement_); }
  // at_ is raised before binding because SQLite numbers parameters from 1, so the first value
  // streamed fills ?1.
  Insert& operator<<(long v) {
    sqlite3_bind_int64(statement_, ++at_, v);
    return *this;
  }
  // An empty string binds NULL, so an empty TeamId becomes NULL in the table. SQLITE_TRANSIENT
  // makes SQLite copy the text, which lets a temporary such as TeamId's result die before Row
  // runs.
  Insert& operator<<(const std::string& v) {
    if (v.empty()) sqlite3_bind_null(statement_, ++at_);
    else sqlite3_bind_text(statement_, ++at_, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // An insert that succeeds ends in SQLITE_DONE. Resetting, clearing the bindings and setting at_
  // to 0 lets the next row bind from ?1 again, with no value left over from this one.
  void Row() {
    if (sqlite3_step(statement_) != SQLITE_DONE) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_.db));
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    at_ = 0;
  }

 private:
  Db& db_;
  sqlite3_stmt* statement_ = nullptr;
  int at_ = 0;
};

// Teams 1 to 99 get "T" and two digits: 7 gives "T07" and 12 gives "T12". Any other number, 0
// included, gives "", which binds as NULL.
std::string TeamId(int team) {
  if (team < 1 || team > 99) return "";
  return std::string("T") + (team < 10 ? "0" : "") + std::to_string(team);
}

// A season's year: its name's when it begins with one, else its last game's,
// else the clock's (as a season is named when it closes).
long YearOf(const std::string& season, const League& league, std::optional<int> lastGameYear) {
  // This holds when the first four characters are all digits, since the first non-digit is then at
  // index 4 or later, or there is none (npos). "2024 spring" gives 2024, while "Fall 2024" finds a
  // non-digit at 0 and falls through.
  if (season.size() >= 4 && season.find_first_not_of("0123456789") >= 4) return std::stol(season.substr(0, 4));
  return lastGameYear.value_or(league.home.Now().day.year);
}

// "smithjo01": up to five letters of the last name, two of the first, and
// a number that tells namesakes apart.
std::vector<std::string> PlayerIds(const std::vector<Career>& careers) {
  // Counts each stem as it is used, so namesakes get 01, 02 and so on in the order of careers.
  std::map<std::string, int> used;
  std::vector<std::string> ids;
  auto letters = [](const std::string& name, size_t most) {
    std::string out;
    for (char c : name)
      if (out.size() < most && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) out += static_cast<char>(c | 0x20);
    return out;
  };
  for (const Career& c : careers) {
    std::string stem = letters(c.last, 5) + letters(c.first, 2);
    // A name with no ASCII letters at all still gets the stem "player".
    if (stem.empty()) stem = "player";
    int n = ++used[stem];
    // Numbers below 10 are padded to two digits and later ones are not, so the tenth namesake is
    // "smithjo10". The IDs are in the same order as careers.
    ids.push_back(stem + (n < 10 ? "0" : "") + std::to_string(n));
  }
  return ids;
}

// Writes one Games row for each played game and one BoxLines row for each game log entry that is
// applied and not undone. gameId is raised before each game, so IDs start at 1 and keep counting
// across seasons.
void AddSeasonGames(Db& db, const std::string& season, long year, const SeasonView& view,
                    const std::map<long, std::string>& idOfRecord, long& gameId) {
  Insert games(db, "INSERT INTO Games VALUES (?,?,?,?,?,?,?,?)");
  Insert lines(db, "INSERT INTO BoxLines VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  std::map<long, long> gameOfResult, gameOfLine;  // entries -> gameID
  std::map<long, std::string> dateOfGame;
  const League& league = view.league;
  for (const PlayedGame& g : view.games) {
    ++gameId;
    games << gameId << year << season << g.date << TeamId(g.result.team) << TeamId(g.result.opponent)
          << static_cast<long>(g.result.runsFor) << static_cast<long>(g.result.runsAgainst);
    games.Row();
    for (long e : g.entries) gameOfResult[e] = gameId;
    dateOfGame[gameId] = g.date;
  }
  // A box line reaches its game in two steps. The standing results map each line entry to its
  // result entry, and gameOfResult maps that result entry to the Games row.
  for (const LogEntry& r : StandingResults(league))
    if (auto g = gameOfResult.find(r.entry); g != gameOfResult.end())
      for (long n : r.lines) gameOfLine[n] = g->second;
  ForEachLogEntry(league, [&](const LogEntry& e) {
    if (e.kind != LogKind::kGame || !e.applied || e.undone) return;
    auto id = idOfRecord.find(e.record);
    if (id == idOfRecord.end()) return;  // a player no longer in the league
    // Reads a count, or 0 when the entry's counts are shorter than the index.
    auto c = [&](int i) { return static_cast<long>(static_cast<size_t>(i) < e.counts.size() ? e.counts[static_cast<size_t>(i)] : 0); };
    // Reads an extra figure, or 0 when the entry has no extras.
    auto x = [&](int i) { return static_cast<long>(e.extras ? (*e.extras)[static_cast<size_t>(i)] : 0); };
    auto game = gameOfLine.find(e.entry);
    // Without an after state the team is 0, which TeamId turns into a NULL teamID.
    int team = e.after ? IdentityTeam(*e.after) : 0;
    // A line that belongs to no team game binds a NULL gameID through the empty string.
    if (game != gameOfLine.end()) lines << game->second;
    else lines << std::string();
    lines << year << season << e.gameDate << id->second << TeamId(team) << c(kAB) << c(kR) << c(kH) << c(k2B) << c(k3B)
          << c(kHR) << c(kRBI) << c(kSB) << c(kBB) << c(kSO) << x(kHBP) << x(kSH) << x(kSF) << c(kE);
    lines.Row();
  });
}

}  // namespace

std::string ExportSqlite(const League& open) {
  std::vector<NamedSeason> seasons = ClosedSeasons(open);
  // The open season is appended last under the name "open". It is therefore written after every
  // closed season, when latestYear already covers them all.
  seasons.emplace_back("open", open);
  std::vector<Career> careers = CareersOf(seasons);
  std::vector<std::string> ids = PlayerIds(careers);
  Db db;
  db.Exec(kSchema);
  db.Exec("BEGIN");
  // people is declared after db, so it is finalized before the connection closes.
  Insert people(db, "INSERT INTO People VALUES (?,?,?)");
  std::map<std::string, std::map<long, std::string>> idOf;  // season -> record -> playerID
  for (size_t i = 0; i < careers.size(); ++i) {
    people << ids[i] << careers[i].first << careers[i].last;
    people.Row();
    // Each career's seasons map that season's record number to the career's ID, which
    // AddSeasonGames then uses for the box lines.
    for (const SeasonFigures& s : careers[i].seasons) idOf[s.season][s.figures.record] = ids[i];
  }
  long gameId = 0;
  long latestYear = 0;
  for (const auto& [season, league] : seasons) {
    const std::optional<int> lastGame = LastGameYear(league);
    long year = YearOf(season, league, lastGame);
    // The open season before its first game is a year of its own, after
    // every closed one: a join on yearID never meets two seasons.
    if (season == "open" && !lastGame && year <= latestYear) year = latestYear + 1;
    latestYear = std::max(latestYear, year);
    Insert batting(db, "INSERT INTO Batting VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (size_t i = 0; i < careers.size(); ++i)
      for (const SeasonFigures& s : careers[i].seasons) {
        if (s.season != season) continue;
        const BattingFigures& p = s.figures;
        auto c = [&](int k) { return static_cast<long>(p.counts[k]); };
        // The stint is always 1, since each career season gives one row.
        batting << ids[i] << year << 1L << TeamId(p.team) << static_cast<long>(p.games) << c(kAB) << c(kR) << c(kH) << c(k2B)
                << c(k3B) << c(kHR) << c(kRBI) << c(kSB) << c(kBB) << c(kSO) << static_cast<long>(p.extras[kHBP])
                << static_cast<long>(p.extras[kSH]) << static_cast<long>(p.extras[kSF]) << c(kE) << season;
        batting.Row();
      }
    const SeasonView view = ViewOfSeason(league);
    Insert teams(db, "INSERT INTO Teams VALUES (?,?,?,?,?,?,?,?,?)");
    for (const Standing& st : view.standings) {
      // teamNames is indexed by team number.
      teams << year << TeamId(st.team) << Utf8Trimmed(league.teamNames[static_cast<size_t>(st.team)])
            << static_cast<long>(st.wins) << static_cast<long>(st.losses) << static_cast<long>(st.ties)
            << static_cast<long>(st.runsScored) << static_cast<long>(st.runsAllowed) << season;
      teams.Row();
    }
    AddSeasonGames(db, season, year, view, idOf[season], gameId);
  }
  // One transaction holds every insert, so the rows are committed together.
  db.Exec("COMMIT");
  sqlite3_int64 size = 0;
  // With flags 0, sqlite3_serialize returns a fresh copy that the caller must release with
  // sqlite3_free. It is copied into the string before it is freed.
  unsigned char* bytes = sqlite3_serialize(db.db, "main", &size, 0);
  if (!bytes) throw std::runtime_error("SQLite could not write the database out");
  std::string file(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  sqlite3_free(bytes);
  return file;
}
