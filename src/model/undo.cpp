/*
 * Takes back one game log entry and returns why not, or "" when done. It refuses undo entries,
 * entries already undone and entries never applied. It rewrites the record only if the file still
 * holds what the entry left, and logs the undo inside that same record update. Only after the
 * write succeeded does Follow bring playerLines and loadedRecords in line.
 */
#include "model/undo.h"

#include <algorithm>

#include "model/game_log.h"
#include "model/league_files.h"
#include "platform/dos.h"

namespace {

// A state beginning with '*' is a deleted record, so its line and loaded copy are dropped.
// Otherwise the line is rebuilt from the first 76 characters and replaced in place, or appended
// when missing, so a player brought back goes to the end of the list.
void Follow(League& league, long record, const RecordIdentity& state) {
  auto& lines = league.playerLines;
  auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return EntryRecordNumber(l) == record; });
  if (state[0] == '*') {
    if (it != lines.end()) lines.erase(it);
    league.loadedRecords.erase(record);
    return;
  }
  std::string entry = PlayerEntry(state.substr(0, 76), record);
  if (it != lines.end()) *it = entry;
  else lines.push_back(entry);
  league.loadedRecords[record] = state;
}

}  // namespace

std::string UndoEntry(League& league, long number) {
  GameLog log = ReadGameLog(league);
  auto found = std::find_if(log.entries.begin(), log.entries.end(), [&](const LogEntry& e) { return e.entry == number; });
  if (found == log.entries.end()) return "There is no entry " + std::to_string(number) + " in the game log.";
  const LogEntry e = *found;
  const std::string which = "Entry " + std::to_string(number);
  if (e.kind == LogKind::kUndo) return which + " is an undo; it cannot be undone.";
  if (e.undone) return which + " was undone already.";
  if (!e.applied || !e.after) return which + " was never applied to the player file.";
  // With no before state the entry added the player, so the target is his after state marked
  // deleted.
  RecordIdentity target = e.before ? *e.before : *e.after;
  if (!e.before) target[0] = '*';  // an added player leaves the list again
  // Only bringing a deleted player back adds one to the count, so only that case is checked
  // against kMaxPlayers.
  bool comesBack = target[0] != '*' && (*e.after)[0] == '*';
  if (comesBack && league.PlayerCount() >= kMaxPlayers)
    return "The league has " + std::to_string(kMaxPlayers) + " players: there is no room to bring this one back.";
  bool changedSince = false;
  DosUpdateRecord(LeagueFile(league.drive, league.fileName, ".dat"), kPlayerRecordLength, e.record,
                  [&](std::string& rec, bool whole) {
                    RecordIdentity now = rec.substr(0, target.size());
                    // A short read or any later change to the record refuses; returning false
                    // leaves the record unwritten and nothing logged.
                    if (!whole || now != *e.after) {
                      changedSince = true;
                      return false;
                    }
                    // The undo entry is appended before the record bytes change, inside the same
                    // locked update.
                    AppendLogEntry(league, {LogKind::kUndo, {}, number}, e.record, now, target);
                    rec.replace(0, target.size(), target);
                    return true;
                  });
  if (changedSince)
    return "Record " + std::to_string(e.record) + " no longer holds what " + which +
           " left in it: undo the later change first.";
  Follow(league, e.record, target);
  return "";
}
