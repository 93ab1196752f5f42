/*
 * Reads and writes a league's three files on the data drive: a .nam name line, a .tms file of 12
 * fixed-size team records and a .dat file of fixed-size player records. LoadLeague fills the
 * shared State and remembers each loaded player record's first 118 bytes. Each later rewrite goes
 * through UpdateRecord, which changes a record only while the file still holds those bytes and
 * throws LeagueChanged otherwise; the caller then updates the remembered copy. Header saves
 * rebuild the whole team file at once, optionally keeping each record's bytes past the names.
 */
#include "league/league_files.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/dos.h"
#include "shell/program_state.h"
#include "stats/stat_line.h"

namespace {

// More than the formats can hold is never read: one byte past the last record
// tells that there is more.
constexpr long kTeamFileBytes = 12L * kTeamRecordLength;
constexpr long kPlayerFileBytes = static_cast<long>(kMaxRecordNumber) * kPlayerRecordLength;
constexpr size_t kLeagueNameWidth = 43;
// 76 bytes of stat line, 20 each of last and first name, and 2 of team number.
constexpr size_t kCheckedBytes = 118;

// Cuts or pads to exactly width characters: Field("AB", 4) gives "AB  ".
std::string Field(const std::string& text, size_t width, char pad = ' ') {
  std::string s = text.substr(0, width);
  s.resize(width, pad);
  return s;
}

// Two bytes, low byte first: 300 gives 0x2C then 0x01, and -1 gives two 0xFF bytes.
std::string Int16(int value) {
  auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string DatFile() { return LeagueFile(State().leagueFileName, ".dat"); }

// Rounds to the nearest whole record, so a trailing fragment of half a record or more counts and
// is zero-padded by the caller, while a smaller one is dropped.
long RecordCount(long length, int recordLength) {
  return std::lround(static_cast<double>(length) / recordLength);
}

// Bytes past the 37-character team name and 25-character coach name are kept from base, which is
// zero-padded to a full record.
std::string TeamRecord(const std::string& base, int k) {
  std::string rec = base;
  rec.resize(kTeamRecordLength, '\0');
  rec.replace(0, 37, Field(State().teamNames[static_cast<size_t>(k)], 37));
  rec.replace(37, 25, Field(State().coachNames[static_cast<size_t>(k)], 25));
  return rec;
}

void SaveHeader(const std::string& baseName, bool keepSpare) {
  auto& s = State();
  s.leagueName = RightTrim(s.leagueName);
  DosReplaceTextFile(LeagueFile(baseName, ".nam"), {s.leagueName});
  s.teamCount = 0;
  // teamCount becomes the highest slot whose name starts above a space, so a blank slot 3 with a
  // named slot 5 still gives 5.
  for (int k = 1; k <= 12; ++k) {
    const std::string& name = s.teamNames[static_cast<size_t>(k)];
    if (!name.empty() && static_cast<unsigned char>(name[0]) > 32) s.teamCount = k;
  }
  // The whole file at once, renamed over the old: a hang-up cannot leave
  // half a name, and every spare byte is kept.
  std::string tms = LeagueFile(baseName, ".tms");
  // Without keepSpare every record starts as zero bytes; all 12 records are written either way.
  std::string old = keepSpare ? DosReadFile(tms, kTeamFileBytes) : std::string();
  old.resize(kTeamFileBytes, '\0');
  std::string all;
  for (int k = 1; k <= 12; ++k)
    all += TeamRecord(old.substr(static_cast<size_t>(k - 1) * kTeamRecordLength, kTeamRecordLength), k);
  DosReplaceFile(tms, all);
}

// The first 118 bytes of a record: stat line, names and team.
std::string Identity(const std::string& record) { return record.substr(0, kCheckedBytes); }

// Rewrites a record whose file copy must still be the one loaded.
void UpdateRecord(long recordNumber, const std::function<void(std::string&)>& change) {
  // A record not remembered from loading, read short, or whose first 118 bytes differ from the
  // remembered ones is left alone and LeagueChanged is thrown, so a file changed elsewhere is
  // never overwritten.
  auto& loaded = State().loadedRecords;
  auto it = loaded.find(recordNumber);
  bool done = DosUpdateRecord(DatFile(), kPlayerRecordLength, recordNumber, [&](std::string& rec, bool whole) {
    if (!whole || it == loaded.end() || Identity(rec) != it->second) return false;
    change(rec);
    return true;
  });
  if (!done) throw LeagueChanged{};
}

}  // namespace

std::string RightTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string LeagueFile(const std::string& baseName, const char* extension) {
  return std::string(1, State().dataDrive) + ":" + baseName + extension;
}

std::string ReadLeagueName(const std::string& baseName) {
  return DosReadFirstLine(LeagueFile(baseName, ".nam"), kLeagueNameWidth);
}

// Builds an 82-character list line: the stat line cut or padded to 76, three spaces, then the
// record number mod 1000 in three digits at offset 79, so record 7 ends in "007".
std::string PlayerEntry(const std::string& statLine, long recordNumber) {
  char num[8];
  std::snprintf(num, sizeof num, "%03ld", recordNumber % 1000);
  return Field(statLine, 76) + "   " + num;
}

long EntryRecordNumber(const std::string& entry) {
  // A line too short to hold the number gives record 0.
  if (entry.size() < 82) return 0;
  return ReadNumber(std::string_view(entry).substr(79, 3));
}

std::string LoadLeague(const std::string& baseName) {
  auto& s = State();
  for (auto& n : s.teamNames) n.clear();
  for (auto& n : s.coachNames) n.clear();
  s.leagueName = ReadLeagueName(baseName);
  s.teamCount = 0;
  s.playerLines.clear();
  s.loadedRecords.clear();
  std::string note;

  std::string tms = LeagueFile(baseName, ".tms");
  DosEnsureFile(tms);
  std::string teams = DosReadFile(tms, kTeamFileBytes + 1);
  // The file is read one byte past 12 records, so a longer file yields a 13th record holding just
  // that byte.
  long n = RecordCount(static_cast<long>(teams.size()), kTeamRecordLength);
  if (static_cast<long>(teams.size()) > kTeamFileBytes) n = 13;  // its first byte tells
  teams.resize(static_cast<size_t>(n) * kTeamRecordLength, '\0');
  for (long k = 1; k <= n; ++k) {
    std::string rec = teams.substr(static_cast<size_t>(k - 1) * kTeamRecordLength, kTeamRecordLength);
    // Loading stops at the first record starting with a space, control byte or zero, so no later
    // record is read.
    if (static_cast<unsigned char>(rec[0]) < 33) break;
    if (s.teamCount == 12) {
      note = "The team file holds more than 12 teams; only the first 12 were loaded.";
      break;
    }
    int t = ++s.teamCount;
    s.teamNames[static_cast<size_t>(t)] = RightTrim(rec.substr(0, 37));
    s.coachNames[static_cast<size_t>(t)] = RightTrim(rec.substr(37, 25));
  }

  std::string dat = LeagueFile(baseName, ".dat");
  DosEnsureFile(dat);
  std::string players = DosReadFile(dat, kPlayerFileBytes + 1);
  n = RecordCount(static_cast<long>(players.size()), kPlayerRecordLength);
  if (static_cast<long>(players.size()) > kPlayerFileBytes) n = kMaxRecordNumber + 1;
  players.resize(static_cast<size_t>(n) * kPlayerRecordLength, '\0');
  for (long r = 1; r <= n; ++r) {
    const char first = players[static_cast<size_t>(r - 1) * kPlayerRecordLength];
    // Records starting with '*' are deleted ones and are skipped without counting.
    if (first == '*') continue;
    if (r > kMaxRecordNumber || PlayerCount() == kMaxPlayers) {
      note = r > kMaxRecordNumber
                 ? "The player file holds more than 999 records; only players up to record 999 were loaded."
                 : "The player file holds more than 250 players; only the first 250 were loaded.";
      break;
    }
    std::string rec = players.substr(static_cast<size_t>(r - 1) * kPlayerRecordLength, kPlayerRecordLength);
    s.playerLines.push_back(PlayerEntry(rec.substr(0, 76), r));
    s.loadedRecords[r] = Identity(rec);
  }
  return note;
}

void SaveLeagueHeader(const std::string& baseName) {
  // A new league's team file starts from zero bytes; only after saving does the base name become
  // the loaded league.
  SaveHeader(baseName, false);
  State().leagueFileName = baseName;
  State().leagueLoaded = true;
}

void SaveLeagueInfo() { SaveHeader(State().leagueFileName, true); }

std::string NewPlayerRecord(const std::string& statLine, const std::string& lastName,
                            const std::string& firstName, int teamNumber) {
  std::string rec = Field(statLine, 76) + Field(lastName, 20) + Field(firstName, 20) + Int16(teamNumber);
  // Builds 237 bytes: the 118-byte identity, 107 spaces and 12 zero bytes.
  rec += std::string(28 * 3 + 3 + 8 + 12, ' ');
  rec += std::string(12, '\0');
  return rec;
}

std::string ReadPlayerRecord(long recordNumber) { return DosReadRecord(DatFile(), kPlayerRecordLength, recordNumber); }

long AppendPlayerRecord(const std::string& record) {
  long number = DosAppendRecord(DatFile(), kPlayerRecordLength, record, kMaxRecordNumber);
  // Remembering the identity lets later rewrites of the new record pass UpdateRecord's check; a
  // number of 0 or less records nothing.
  if (number > 0) State().loadedRecords[number] = Identity(record);
  return number;
}

void RewritePlayerStatLine(long recordNumber, const std::string& playerLine) {
  UpdateRecord(recordNumber, [&](std::string& rec) { rec.replace(0, 76, Field(playerLine, 76)); });
  // The remembered copy is changed only after the file write succeeded, so a thrown LeagueChanged
  // leaves both unchanged.
  State().loadedRecords[recordNumber].replace(0, 76, Field(playerLine, 76));
}

void RewritePlayerRoster(long recordNumber, const std::string& playerLine, const std::string& lastName,
                         const std::string& firstName, int teamNumber) {
  std::string identity = Field(playerLine, 76) + Field(lastName, 20) + Field(firstName, 20) + Int16(teamNumber);
  UpdateRecord(recordNumber, [&](std::string& rec) { rec.replace(0, kCheckedBytes, identity); });
  State().loadedRecords[recordNumber] = identity;
}

void MarkPlayerDeleted(long recordNumber) {
  // The '*' makes LoadLeague skip the record, and forgetting its identity makes any further
  // rewrite of it throw.
  UpdateRecord(recordNumber, [](std::string& rec) { rec[0] = '*'; });
  State().loadedRecords.erase(recordNumber);
}
