#pragma once
#include <string>
#include <vector>

#include "model/game_log.h"
#include "model/league.h"
#include "model/player_record.h"

// The three files of a league and the only operations that touch them.
// Each opens its file, reads or writes, and closes it again.
constexpr int kPlayerRecordLength = 237;
constexpr int kTeamRecordLength = 190;
constexpr int kMaxPlayers = 250;
constexpr int kMaxRecordNumber = 999;  // record numbers are kept in three digits

// DOS name of a league file: "C:DEMO.nam".
std::string LeagueFile(char drive, const std::string& baseName, const char* extension);

std::string ReadLeagueName(char drive, const std::string& baseName);
// The league whose files on `drive` have this base name; `note` tells the
// user when the files hold more than the tables can (empty otherwise).
League LoadLeague(char drive, const std::string& baseName, std::string& note);
// Writes a new league's name and team files under `baseName`, which it takes.
void SaveLeagueHeader(League& league, char drive, const std::string& baseName);
void SaveLeagueInfo(League& league);

std::string ReadPlayerRecord(const League& league, long recordNumber);
// Thrown when a record to be rewritten is no longer the one loaded: another
// copy of the program (or anything else) changed the player file meanwhile.
struct LeagueChanged {};
// Appends at the end of the player file; 0 when the file already holds
// record 999 and nothing was written.
long AppendPlayerRecord(League& league, const std::string& record);
// Appends all the records or none: none when they would pass record 999 or
// 250 live players, counted under the lock. Returns the first new record
// number, or 0.
long AppendPlayerRecords(League& league, const std::vector<std::string>& records);
void RewritePlayerStatLine(League& league, long recordNumber, const std::string& playerLine, const Change& what);
void RewritePlayerRoster(League& league, long recordNumber, const std::string& playerLine,
                         const std::string& lastName, const std::string& firstName, int teamNumber);
void MarkPlayerDeleted(League& league, long recordNumber);

// The table entry of a player: stat line, three blanks, record number.
std::string PlayerEntry(const std::string& statLine, long recordNumber);
long EntryRecordNumber(const std::string& entry);
