#pragma once
#include <string>

// The layout of a player record: 76-character stat line, last name (20),
// first name (20), team number (16 bits, low byte first), spare fields.
// Its first 118 bytes are the player's identity: what the program compares
// to notice another copy's changes, and what the game log keeps.
constexpr size_t kIdentityBytes = 118;
constexpr int kPlayerRecordLength = 237;
constexpr int kMaxPlayers = 250;
constexpr int kMaxRecordNumber = 999;  // record numbers are kept in three digits
using RecordIdentity = std::string;

std::string NewPlayerRecord(const std::string& statLine, const std::string& lastName,
                            const std::string& firstName, int teamNumber);
// The whole record of a new player whose identity is given.
std::string NewRecordOf(const RecordIdentity& identity);
// The identity of a record (or of a shorter text, blank-filled).
RecordIdentity IdentityOf(const std::string& record);
RecordIdentity MakeIdentity(const std::string& statLine, const std::string& lastName, const std::string& firstName,
                            int teamNumber);
// Its names as stored (code page 437) without trailing blanks, and its team.
std::string IdentityLastName(const RecordIdentity& identity);
std::string IdentityFirstName(const RecordIdentity& identity);
int IdentityTeam(const RecordIdentity& identity);
// Why a player's state could not be stored as a live record ("" when it can):
// a name that is empty, begins with "*" or holds a control byte, a team
// outside 0-12, a stat-line column that is not what the program writes.
std::string StateProblem(const RecordIdentity& identity);

// The table entry of a player: stat line, three blanks, record number.
std::string PlayerEntry(const std::string& statLine, long recordNumber);
long EntryRecordNumber(const std::string& entry);
