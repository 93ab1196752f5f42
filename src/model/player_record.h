#pragma once
#include <string>

// The layout of a player record: 76-character stat line, last name (20),
// first name (20), team number (16 bits, low byte first), spare fields.
// Its first 118 bytes are the player's identity: what the program compares
// to notice another copy's changes, and what the game log keeps.
constexpr size_t kIdentityBytes = 118;
using RecordIdentity = std::string;

std::string NewPlayerRecord(const std::string& statLine, const std::string& lastName,
                            const std::string& firstName, int teamNumber);
// The identity of a record (or of a shorter text, blank-filled).
RecordIdentity IdentityOf(const std::string& record);
RecordIdentity MakeIdentity(const std::string& statLine, const std::string& lastName, const std::string& firstName,
                            int teamNumber);
// Its names as stored (code page 437) without trailing blanks, and its team.
std::string IdentityLastName(const RecordIdentity& identity);
std::string IdentityFirstName(const RecordIdentity& identity);
int IdentityTeam(const RecordIdentity& identity);
