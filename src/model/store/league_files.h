#pragma once
#include <string>
#include <vector>

#include "model/league/league.h"
#include "model/league/league_names.h"
#include "model/league/player_record.h"

// Reading a league's three files, and writing its name and team files.
// Every change of a player record goes through model/record_writes instead.
constexpr int kTeamRecordLength = 190;

std::string ReadLeagueName(const std::string& folder, const std::string& baseName);
// The league whose files in the home's folder have this base name; `note` tells the
// user when the files hold more than the tables can (empty otherwise).
// With `createMissing` false nothing is created: a missing team or player
// file reads as empty (the commands only read).
League LoadLeague(const LeagueHome& home, const std::string& baseName, std::string& note, bool createMissing = true);
// The league as its files hold it now, should another copy or a command
// have changed them since `league` was read: each player keeps his place in
// this table (and his deletion mark while his name is unchanged), a player
// gone leaves it, one added comes last. False, and `league` as it was, when
// nothing changed.
bool RefreshLeague(League& league);
// The row (from 1) of a record in the table, 0 when it is not there.
int RowOfRecord(const League& league, long record);
// Writes a new league's name and team files under `baseName` in the home's
// folder; the league takes both.
void SaveLeagueHeader(League& league, const LeagueHome& home, const std::string& baseName);
void SaveLeagueInfo(League& league);

std::string ReadPlayerRecord(const League& league, long recordNumber);

