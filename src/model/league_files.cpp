/*
 * Reads and writes a league's name (.nam), team (.tms) and player (.dat) files. LoadLeague fills
 * the League and remembers, in loadedRecords, the identity it saw for each live player record.
 * Every later rewrite goes through UpdateRecord, which writes only while the file still holds that
 * identity, logs the change, and otherwise throws LeagueChanged. Appends count the existing
 * records inside DosAppendRecords and log each new record as an add. Record numbers are positions
 * in the player file counted from 1; a record starting with '*' is deleted but keeps its place.
 */
#include "model/league_files.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "model/game_log.h"
#include "model/stat_line_layout.h"
#include "platform/dos.h"
#include "text/text.h"

namespace {

// More than the formats can hold is never read: one byte past the last record
// tells that there is more.
constexpr long kTeamFileBytes = 12L * kTeamRecordLength;
// 999 records of 237 bytes each make 236763 bytes.
constexpr long kPlayerFileBytes = static_cast<long>(kMaxRecordNumber) * kPlayerRecordLength;
constexpr size_t kLeagueNameWidth = 43;

std::string DatFile(const League& league) { return LeagueFile(league.drive, league.fileName, ".dat"); }

// Rounds to the nearest whole record: 300 bytes of 190-byte records count as 2, and 90 bytes count
// as 0.
long RecordCount(long length, int recordLength) {
  return std::lround(static_cast<double>(length) / recordLength);
}

std::string TeamRecord(const League& league, const std::string& base, int k) {
  std::string rec = base;
  // Bytes past 62 come from `base`, so whatever the record holds beyond the two names survives a
  // rewrite.
  rec.resize(kTeamRecordLength, '\0');
  rec.replace(0, 37, Padded(league.teamNames[static_cast<size_t>(k)], 37));
  rec.replace(37, 25, Padded(league.coachNames[static_cast<size_t>(k)], 25));
  return rec;
}

void SaveHeader(League& league, bool keepSpare) {
  league.name = RightTrim(league.name);
  DosReplaceTextFile(LeagueFile(league.drive, league.fileName, ".nam"), {league.name});
  // The count becomes the highest slot whose name starts with a visible character, so a blank slot
  // below it still counts: names in slots 1 and 3 give a count of 3.
  league.teamCount = 0;
  for (int k = 1; k <= 12; ++k) {
    const std::string& name = league.teamNames[static_cast<size_t>(k)];
    if (!name.empty() && static_cast<unsigned char>(name[0]) > 32) league.teamCount = k;
  }
  // The whole file at once, renamed over the old: a hang-up cannot leave
  // half a name, and every spare byte is kept.
  std::string tms = LeagueFile(league.drive, league.fileName, ".tms");
  // A new league starts from zero bytes, while an existing one keeps what its file held beyond the
  // names.
  std::string old = keepSpare ? DosReadFile(tms, kTeamFileBytes) : std::string();
  // The text is filled out to all 12 records, so the substr below never runs past its end.
  old.resize(kTeamFileBytes, '\0');
  std::string all;
  for (int k = 1; k <= 12; ++k)
    all += TeamRecord(league, old.substr(static_cast<size_t>(k - 1) * kTeamRecordLength, kTeamRecordLength), k);
  DosReplaceFile(tms, all);
}

std::string Identity(const std::string& record) { return IdentityOf(record); }

// Rewrites a record whose file copy must still be the one loaded; the
// change goes into the game log, flushed, before the record is written.
void UpdateRecord(League& league, long recordNumber, const std::function<void(std::string&)>& change,
                  const Change& what) {
  auto it = league.loadedRecords.find(recordNumber);
  bool done = DosUpdateRecord(DatFile(league), kPlayerRecordLength, recordNumber, [&](std::string& rec, bool whole) {
    // The change is refused unless the file gave a whole record that still matches the loaded
    // identity; a number that was never loaded, or was deleted here, is refused as well.
    if (!whole || it == league.loadedRecords.end() || Identity(rec) != it->second) return false;
    std::string before = Identity(rec);
    change(rec);
    // The entry holds the identity before and after the change, which AppliedOf later compares
    // with what the file holds.
    AppendLogEntry(league, what, recordNumber, before, Identity(rec));
    return true;
  });
  if (!done) throw LeagueChanged{};
}

}  // namespace

std::string LeagueFile(char drive, const std::string& baseName, const char* extension) {
  return std::string(1, drive) + ":" + baseName + extension;
}

std::string ReadLeagueName(char drive, const std::string& baseName) {
  return DosReadFirstLine(LeagueFile(drive, baseName, ".nam"), kLeagueNameWidth);
}

std::string PlayerEntry(const std::string& statLine, long recordNumber) {
  char num[8];
  std::snprintf(num, sizeof num, "%03ld", recordNumber % 1000);
  return Padded(statLine, kStatLineLength) + "   " + num;
}

long EntryRecordNumber(const std::string& entry) {
  if (entry.size() < 82) return 0;
  return ReadNumber(std::string_view(entry).substr(79, 3));
}

League LoadLeague(char drive, const std::string& baseName, std::string& note) {
  League league;
  league.drive = drive;
  league.fileName = baseName;
  league.name = ReadLeagueName(drive, baseName);
  note.clear();

  std::string tms = LeagueFile(drive, baseName, ".tms");
  DosEnsureFile(tms);
  // One byte more than 12 records is read, so that a longer file can be told apart from a full
  // one.
  std::string teams = DosReadFile(tms, kTeamFileBytes + 1);
  long n = RecordCount(static_cast<long>(teams.size()), kTeamRecordLength);
  // With 13 records counted, the loop reaches the 13th and sets the note only when that record
  // starts like a team.
  if (static_cast<long>(teams.size()) > kTeamFileBytes) n = 13;  // its first byte tells
  teams.resize(static_cast<size_t>(n) * kTeamRecordLength, '\0');
  for (long k = 1; k <= n; ++k) {
    std::string rec = teams.substr(static_cast<size_t>(k - 1) * kTeamRecordLength, kTeamRecordLength);
    // The first record whose first byte is a blank, a control byte or zero ends the list of teams.
    if (static_cast<unsigned char>(rec[0]) < 33) break;
    if (league.teamCount == 12) {
      note = "The team file holds more than 12 teams; only the first 12 were loaded.";
      break;
    }
    int t = ++league.teamCount;
    league.teamNames[static_cast<size_t>(t)] = RightTrim(rec.substr(0, 37));
    league.coachNames[static_cast<size_t>(t)] = RightTrim(rec.substr(37, 25));
  }

  std::string dat = LeagueFile(drive, baseName, ".dat");
  DosEnsureFile(dat);
  std::string players = DosReadFile(dat, kPlayerFileBytes + 1);
  n = RecordCount(static_cast<long>(players.size()), kPlayerRecordLength);
  // As with the teams, record 1000 is looked at only so that the user can be told.
  if (static_cast<long>(players.size()) > kPlayerFileBytes) n = kMaxRecordNumber + 1;
  players.resize(static_cast<size_t>(n) * kPlayerRecordLength, '\0');
  for (long r = 1; r <= n; ++r) {
    const char first = players[static_cast<size_t>(r - 1) * kPlayerRecordLength];
    // Deleted records are skipped but still use up their number, since r stays the file position.
    if (first == '*') continue;
    if (r > kMaxRecordNumber || league.PlayerCount() == kMaxPlayers) {
      note = r > kMaxRecordNumber
                 ? "The player file holds more than 999 records; only players up to record 999 were loaded."
                 : "The player file holds more than 250 players; only the first 250 were loaded.";
      break;
    }
    std::string rec = players.substr(static_cast<size_t>(r - 1) * kPlayerRecordLength, kPlayerRecordLength);
    league.playerLines.push_back(PlayerEntry(rec.substr(0, kStatLineLength), r));
    // UpdateRecord compares against this to tell whether anything changed the record since it was
    // loaded.
    league.loadedRecords[r] = Identity(rec);
  }
  // A log that lost its last line to a crash still loads; the user is told.
  std::string logNote = ReadGameLog(league).note;
  // The log's note is joined to a load note with a space.
  if (!logNote.empty()) note += (note.empty() ? "" : " ") + logNote;
  return league;
}

void SaveLeagueHeader(League& league, char drive, const std::string& baseName) {
  league.drive = drive;
  league.fileName = baseName;
  SaveHeader(league, false);
}

void SaveLeagueInfo(League& league) { SaveHeader(league, true); }

std::string ReadPlayerRecord(const League& league, long recordNumber) {
  return DosReadRecord(DatFile(league), kPlayerRecordLength, recordNumber);
}

long AppendPlayerRecord(League& league, const std::string& record) {
  auto fits = [](const std::string& existing) {
    // Every existing record is counted, deleted ones included, because a new record always goes
    // after them.
    return RecordCount(static_cast<long>(existing.size()), kPlayerRecordLength) + 1 <= kMaxRecordNumber;
  };
  auto log = [&](long number) { AppendLogEntry(league, {LogKind::kAdd, {}}, number, std::nullopt, Identity(record)); };
  long number = DosAppendRecords(DatFile(league), kPlayerRecordLength, {record}, fits, log);
  if (number > 0) league.loadedRecords[number] = Identity(record);
  return number;
}

long AppendPlayerRecords(League& league, const std::vector<std::string>& records) {
  auto fits = [&](const std::string& existing) {
    long n = RecordCount(static_cast<long>(existing.size()), kPlayerRecordLength);
    long live = 0;
    for (long r = 0; r < n && r < kMaxRecordNumber; ++r)
      if (existing[static_cast<size_t>(r * kPlayerRecordLength)] != '*') ++live;
    long adding = static_cast<long>(records.size());
    // For example, 240 live players plus 11 new records make 251, so nothing at all is written.
    return n + adding <= kMaxRecordNumber && live + adding <= kMaxPlayers;
  };
  auto log = [&](long first) {
    for (size_t i = 0; i < records.size(); ++i)
      AppendLogEntry(league, {LogKind::kAdd, {}}, first + static_cast<long>(i), std::nullopt, Identity(records[i]));
  };
  long first = DosAppendRecords(DatFile(league), kPlayerRecordLength, records, fits, log);
  // first is 0 when nothing was written, and then neither table changes.
  for (size_t i = 0; first > 0 && i < records.size(); ++i) {
    long number = first + static_cast<long>(i);
    league.loadedRecords[number] = Identity(records[i]);
    league.playerLines.push_back(PlayerEntry(records[i].substr(0, kStatLineLength), number));
  }
  return first;
}

void RewritePlayerStatLine(League& league, long recordNumber, const std::string& playerLine, const Change& what) {
  std::string line = Padded(playerLine, kStatLineLength);
  UpdateRecord(league, recordNumber, [&](std::string& rec) { rec.replace(0, kStatLineLength, line); }, what);
  // The remembered identity is kept equal to the file; otherwise the next rewrite of this record
  // would be refused.
  league.loadedRecords[recordNumber].replace(0, kStatLineLength, line);
}

void RewritePlayerRoster(League& league, long recordNumber, const std::string& playerLine,
                         const std::string& lastName, const std::string& firstName, int teamNumber) {
  RecordIdentity identity = MakeIdentity(playerLine, lastName, firstName, teamNumber);
  UpdateRecord(league, recordNumber, [&](std::string& rec) { rec.replace(0, kIdentityBytes, identity); },
               {LogKind::kRoster, {}});
  league.loadedRecords[recordNumber] = identity;
}

void MarkPlayerDeleted(League& league, long recordNumber) {
  UpdateRecord(league, recordNumber, [](std::string& rec) { rec[0] = '*'; }, {LogKind::kDelete, {}});
  // Any later rewrite of this number now finds no loaded identity and throws LeagueChanged.
  league.loadedRecords.erase(recordNumber);
}
