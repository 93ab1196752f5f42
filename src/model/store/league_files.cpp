/*
 * Reads a league from its name, team and player files, and writes the name and team files whole.
 * LoadLeague finds whether the season is closed, reads the teams, then finishes a change a crash
 * cut off (a season start first, else any other change) before the player file is read. Records
 * past 999, players past 250 and teams past 12 are read only far enough to tell the user in
 * `note`. RefreshLeague loads again without creating files and keeps the table's order and
 * deletion marks. SaveHeader recounts the teams and rewrites the team file in one piece.
 */
#include "model/store/league_files.h"

#include <cmath>
#include <cstdio>

#include "model/log/game_log.h"
#include "model/store/record_writes.h"
#include "model/league/season_names.h"
#include "model/store/season_start.h"
#include "model/batting/batting_line_layout.h"
#include "host/dos.h"
#include "text/text.h"

namespace {

// More than the formats can hold is never read: one byte past the last record
// tells that there is more.
constexpr long kTeamFileBytes = 12L * kTeamRecordLength;
// Every read asks one byte past this, so a larger file shows up as more bytes than the limit.
constexpr long kPlayerFileBytes = static_cast<long>(kMaxRecordNumber) * kPlayerRecordLength;
constexpr size_t kLeagueNameWidth = 43;

std::string DatFile(const League& league) { return LeagueFile(league, ".dat"); }

// Rounds, so a last partial record at least half a record long counts as one.
long RecordCount(long length, int recordLength) {
  return std::lround(static_cast<double>(length) / recordLength);
}

// Bytes past the name and coach are kept from `base`. A short base is padded with NUL bytes to a
// full record; the name fills 37 columns and the coach the next 25.
std::string TeamRecord(const League& league, const std::string& base, int k) {
  std::string rec = base;
  rec.resize(kTeamRecordLength, '\0');
  rec.replace(0, 37, Padded(league.teamNames[static_cast<size_t>(k)], 37));
  rec.replace(37, 25, Padded(league.coachNames[static_cast<size_t>(k)], 25));
  return rec;
}

void SaveHeader(League& league, bool keepSpare) {
  league.name = RightTrim(league.name);
  DosReplaceTextFile(LeagueFile(league, ".nam"), {league.name});
  league.teamCount = 0;
  for (int k = 1; k <= 12; ++k) {
    const std::string& name = league.teamNames[static_cast<size_t>(k)];
    // The count is the highest team whose name starts with a byte above space, so a blank team
    // between named ones is still counted: teams 1, 2 and 4 named give 4.
    if (!name.empty() && static_cast<unsigned char>(name[0]) > 32) league.teamCount = k;
  }
  // The whole file at once, renamed over the old: a hang-up cannot leave
  // half a name, and every spare byte is kept.
  std::string tms = LeagueFile(league, ".tms");
  // A new league (`keepSpare` false) starts from all NUL bytes.
  std::string old = keepSpare ? DosReadFile(tms, kTeamFileBytes) : std::string();
  old.resize(kTeamFileBytes, '\0');
  std::string all;
  for (int k = 1; k <= 12; ++k)
    all += TeamRecord(league, old.substr(static_cast<size_t>(k - 1) * kTeamRecordLength, kTeamRecordLength), k);
  DosReplaceFile(tms, all);
}

// A file's bytes; with `orNothing`, a file that is not there (nor any
// entry under its name, a dangling link included) reads as empty.
std::string ReadOrNothing(const std::string& name, long maxBytes, bool orNothing) {
  if (orNothing && !DosEntryExists(name)) return "";
  return DosReadFile(name, maxBytes);
}

// The teams and coaches of the team file, its first 12 (the note says so
// when it holds more).
void ReadTeams(League& league, bool createMissing, std::string& note) {
  std::string tms = LeagueFile(league, ".tms");
  if (createMissing) DosEnsureFile(tms);
  // Without `createMissing`, a missing team file reads as no teams.
  std::string teams = ReadOrNothing(tms, kTeamFileBytes + 1, !createMissing);
  long n = RecordCount(static_cast<long>(teams.size()), kTeamRecordLength);
  // A longer file makes the 13th record be read. Only its first byte came from the file, which is
  // enough to tell whether a 13th team is named.
  if (static_cast<long>(teams.size()) > kTeamFileBytes) n = 13;  // its first byte tells
  teams.resize(static_cast<size_t>(n) * kTeamRecordLength, '\0');
  for (long k = 1; k <= n; ++k) {
    std::string rec = teams.substr(static_cast<size_t>(k - 1) * kTeamRecordLength, kTeamRecordLength);
    // The first record starting with a space or control byte ends the list; teams after it are not
    // read.
    if (static_cast<unsigned char>(rec[0]) < 33) break;
    // The note is given only when a 13th named team is met.
    if (league.teamCount == 12) {
      note = "The team file holds more than 12 teams; only the first 12 were loaded.";
      break;
    }
    int t = ++league.teamCount;
    league.teamNames[static_cast<size_t>(t)] = RightTrim(rec.substr(0, 37));
    league.coachNames[static_cast<size_t>(t)] = RightTrim(rec.substr(37, 25));
  }
}

}  // namespace

std::string ReadLeagueName(const std::string& folder, const std::string& baseName) {
  return DosReadFirstLine(LeagueFile(folder, baseName, ".nam"), kLeagueNameWidth);
}

League LoadLeague(const LeagueHome& home, const std::string& baseName, std::string& note, bool createMissing) {
  League league;
  league.home = home;
  // In a closed season nothing is created and no cut-off change is finished.
  league.home.closedSeason = ClosedSeasonOf(home, baseName);
  const bool closed = !league.home.closedSeason.empty();
  createMissing = createMissing && !closed;
  league.fileName = baseName;
  league.name = ReadLeagueName(home.folder, baseName);
  note.clear();

  ReadTeams(league, createMissing, note);
  std::string dat = LeagueFile(league, ".dat");
  if (createMissing) DosEnsureFile(dat);
  // A change a crash cut off is finished before anything reads the players.
  std::string finished;
  // A failure to finish becomes part of the note, so the league still loads.
  if (DosFileExists(dat) && !closed) {
    try {
      finished = FinishCutOffSeasonStart(league);
      if (finished.empty()) finished = FinishCutOffChange(league);
    } catch (const DosError& e) {
      finished = "A change cut off by a crash could not be finished (" + e.cause + ").";
    }
  }
  // Read only after any finishing, so the players include the finished change.
  std::string players = ReadOrNothing(dat, kPlayerFileBytes + 1, !createMissing);
  long n = RecordCount(static_cast<long>(players.size()), kPlayerRecordLength);
  // Set to one past the limit so the loop meets record 1000 and gives the note.
  if (static_cast<long>(players.size()) > kPlayerFileBytes) n = kMaxRecordNumber + 1;
  players.resize(static_cast<size_t>(n) * kPlayerRecordLength, '\0');
  for (long r = 1; r <= n; ++r) {
    const char first = players[static_cast<size_t>(r - 1) * kPlayerRecordLength];
    // Deleted records are skipped, except in a closed season while records stay within the limit
    // and players are fewer than the maximum.
    if (first == '*' && !(closed && r <= kMaxRecordNumber && league.PlayerCount() < kMaxPlayers)) continue;
    // The note goes to the first record kept that would pass a limit, and reading stops there.
    if (r > kMaxRecordNumber || league.PlayerCount() == kMaxPlayers) {
      note = r > kMaxRecordNumber
                 ? "The player file holds more than 999 records; only players up to record 999 were loaded."
                 : "The player file holds more than 250 players; only the first 250 were loaded.";
      break;
    }
    std::string rec = players.substr(static_cast<size_t>(r - 1) * kPlayerRecordLength, kPlayerRecordLength);
    if (first == '*') {
      // A closed season keeps the games of a player deleted during it: his
      // figures stand in its history, his name whole in its own field.
      if (!AnyFigure(ReadStatCounts(rec.substr(0, kStatLineLength)))) continue;
      std::string last = IdentityLastName(IdentityOf(rec));
      rec[0] = last.empty() || last[0] == '*' ? ' ' : last[0];
    }
    league.playerLines.push_back(PlayerEntry(rec.substr(0, kStatLineLength), r));
    // The identity is kept with the restored first byte, not the deletion mark.
    league.loadedRecords[r] = IdentityOf(rec);
  }
  // A log that lost its last line to a crash still loads; the user is told.
  for (const std::string& said : {finished, GameLogTailNote(league)})
    if (!said.empty()) note += (note.empty() ? "" : " ") + said;
  return league;
}

void SaveLeagueHeader(League& league, const LeagueHome& home, const std::string& baseName) {
  league.home = home;
  league.fileName = baseName;
  // A new league keeps no spare bytes of any old team file.
  SaveHeader(league, false);
}

// A closed season is refused as a permission error on the name file; otherwise the team file's
// spare bytes are kept.
void SaveLeagueInfo(League& league) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty())
    throw DosError(doserr::kPermissionDenied, LeagueFile(league, ".nam"), closed);
  SaveHeader(league, true);
}

std::string ReadPlayerRecord(const League& league, long recordNumber) {
  return DosReadRecord(DatFile(league), kPlayerRecordLength, recordNumber);
}

bool RefreshLeague(League& league) {
  std::string note;
  League now = LoadLeague(league.home, league.fileName, note, false);
  // Nothing changed when the records, name and teams all match; the table is then left as it was.
  if (now.loadedRecords == league.loadedRecords && now.name == league.name && now.teamCount == league.teamCount &&
      now.teamNames == league.teamNames && now.coachNames == league.coachNames)
    return false;
  std::map<long, const std::string*> fresh;
  for (const std::string& line : now.playerLines) fresh[EntryRecordNumber(line)] = &line;
  std::vector<std::string> lines;
  int marks = 0;
  // Old rows keep their places with fresh entries. A row's deletion mark is kept only while the
  // record's name is the same, and the kept marks are counted again.
  for (const std::string& line : league.playerLines) {
    long record = EntryRecordNumber(line);
    auto it = fresh.find(record);
    if (it == fresh.end()) continue;
    std::string entry = *it->second;
    auto was = league.loadedRecords.find(record);
    bool sameName = was != league.loadedRecords.end() &&
                    IdentityName(was->second) == IdentityName(now.loadedRecords[record]);
    if (!line.empty() && line[0] == '*' && sameName) {
      entry[0] = '*';
      ++marks;
    }
    lines.push_back(entry);
    fresh.erase(it);
  }
  // Records not in the old table come last, in the order they were loaded.
  for (const std::string& line : now.playerLines)
    if (fresh.count(EntryRecordNumber(line))) lines.push_back(line);
  now.playerLines = std::move(lines);
  now.deletionMarks = marks;
  // The sort key is kept, even though the table is rebuilt.
  now.sortKey = league.sortKey;
  league = std::move(now);
  return true;
}

// A linear search of the table, giving the row from 1.
int RowOfRecord(const League& league, long record) {
  for (size_t i = 0; i < league.playerLines.size(); ++i)
    if (EntryRecordNumber(league.playerLines[i]) == record) return static_cast<int>(i) + 1;
  return 0;
}
