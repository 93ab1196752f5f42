#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/log/game_log.h"
#include "model/league/league.h"
#include "model/batting/batting_line_layout.h"

// The one way a player record changes, from any screen or command. Each
// function takes the player file's lock, checks that every record it
// touches still holds what the caller loaded (for an undo, what the entry
// left), appends and flushes the game log's entries, writes, and returns
// the league as it now stands, or a refusal with the league unchanged.
// A file or disk failure is a DosError, as everywhere.
enum class Refusal {
  kNone,
  kChanged,     // a record is no longer what this copy loaded
  kLeagueFull,  // 250 live players
  kFileFull,    // record 999 is taken
  kInvalid,     // the figures or names cannot be stored
  kUndo,        // the entry cannot be undone (why says which way)
  kSameGame,    // this team's game of that date, opponent and score is stored already
  kOtherSide,   // the other team's box scores of that date tell another score
  kClosed,      // the league is a closed season: read, never written
};

struct WriteResult {
  explicit WriteResult(League l) : league(std::move(l)) {}
  League league;
  Refusal refusal = Refusal::kNone;
  std::string why;        // for the user, when refused
  long firstRecord = 0;   // for added players: the first new record number
  std::string note;       // when done, what the user should know of how
  bool ok() const { return refusal == Refusal::kNone; }
};

// One player's game: the eleven entered counts (total bases is worked out).
struct BattingLine {
  long record = 0;
  BattingCounts entered;
  std::optional<ExtraCounts> extras;  // when entered (they go to the log only)
};
// A refusal: the league unchanged, the reason in words.
WriteResult Refused(const League& league, Refusal refusal, std::string why);
// The table follows a record's new state: a new record joins it, a deleted
// one leaves it, and a player marked for deletion on screen keeps his mark
// unless `keepMark` is false (his name was rewritten).
void Follow(League& league, long record, const RecordIdentity& state, bool keepMark = true);
// What is wrong with counts added to `stored`; "" when nothing.
std::string FiguresProblem(const BattingCounts& entered, const BattingCounts& stored,
                           const std::optional<ExtraCounts>& extras = std::nullopt);
// A new stat line for a record from counts; "" in `why` when they fit.
RecordIdentity WithFigures(const RecordIdentity& now, const BattingCounts& entered, const BattingCounts& stored,
                           std::string& why);
// What keeps a player's game from being stored, in the game form's words
// (its checks, figures from 0 to 999, totals that still fit); "" when nothing.
std::string GameLineProblem(const League& league, const BattingLine& line);
// A game for one or many players: all stored under one lock, or none.
// `date` is the game's own "YYYY-MM-DD", or "". With `checkOnly`, every
// check runs under the lock as for storing, and nothing is written.
WriteResult StoreGames(const League& league, const std::vector<BattingLine>& lines, const std::string& date = "",
                       bool checkOnly = false);
// New season totals for a player (total bases worked out from the hits).
WriteResult StoreTotals(const League& league, long record, const BattingCounts& totals);
// A team's game as a whole: its players' lines under one lock, each logged
// as a game, then one entry for the game itself. The same team's game of the
// same date, opponent and score is refused unless `again` (a double-header).
WriteResult StoreTeamGame(const League& league, const std::vector<BattingLine>& lines, const std::string& date,
                          const GameResult& result, bool again = false, bool checkOnly = false);
// Why a team game may not be stored beside the results that stand: the
// same team's game of that date, opponent and score is there already, or
// the other side's box scores of that date tell other scores and none
// this one. "" when neither.
// `kind` says which (kSameGame or kOtherSide).
std::string SameGameClash(const std::vector<LogEntry>& standing, const GameResult& result, const std::string& date,
                          Refusal* kind = nullptr);
// Where a team game with a score does not add up: its players' runs not
// summing to the team's, or a player with more RBI than the team's runs
// ("" when it does, or has no score). A question, not a refusal: a runner
// from outside the roster may have scored.
std::string GameAddsUpProblem(const League& league, const std::vector<BattingLine>& lines, const GameResult& result);
// A team's season totals from a sheet: each player's new totals (total
// bases worked out), all under one lock, logged as one change that goes
// back whole. Refused, with nothing written, when any total cannot stand.
struct SheetTotals {
  long record = 0;
  BattingCounts totals;
};
WriteResult StoreSheetTotals(const League& league, int team, const std::vector<SheetTotals>& players);
// A player's name and team.
WriteResult ChangePlayer(const League& league, long record, const std::string& lastName, const std::string& firstName,
                         int team);

struct NewPlayer {
  std::string lastName, firstName;  // as stored: the PC's set, upper-cased
  int team = 0;
};
// New players at the end of the player file, all or none; the limits of
// 250 live players and record 999 are counted under the lock.
WriteResult AddPlayers(const League& league, const std::vector<NewPlayer>& players);
// The players marked "*" in the table are marked deleted in the file, all
// under one lock, and leave the table.
WriteResult DeleteMarkedPlayers(const League& league);
// Takes back entry `number` of the game log: its record returns to the
// state before it (an added player is deleted again, a deleted one comes
// back while there is room), and the undo is logged. A team game goes back
// whole, all or none, whether its result or one of its lines is named (the
// note then says so).
WriteResult UndoEntry(const League& league, long number);

// A change that a crash cut off (its log entries flushed, its records not
// all written) finished from the log, under the lock, when a league is
// opened; the lines of a change whose last entry never reached the log are
// taken back. Says what it finished ("" for nothing).
std::string FinishCutOffChange(const League& league);
// Whether the log's last change is one a crash cut off, not yet finished or
// taken back: every write refuses (kChanged) until a load has done so.
// `existing`: the player file's bytes as read under the lock.
bool ChangeCutOff(const League& league, const std::string& existing);

// Thrown by the screens when a write was refused because another copy
// changed the league; the main menu tells the user and unloads it.
struct LeagueChanged {};
