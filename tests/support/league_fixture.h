#pragma once
#include <string>
#include <vector>

#include "model/store/record_writes.h"
#include "support/session.h"

// Builders for league files, byte for byte as the formats say.
struct FixturePlayer {
  std::string last, first;
  int team = 1;
  // AB, R, H, TB, 2B, 3B, HR, RBI, BB, SO, SB, E
  std::vector<int> counts = std::vector<int>(12, 0);
  bool deleted = false;
};

std::string FixtureStatLine(const FixturePlayer& p);  // averages worked out as the program does
std::string FixturePlayerRecord(const FixturePlayer& p);
std::string FixtureTeamRecord(const std::string& team, const std::string& coach);
std::string FixtureTeams(const std::vector<std::pair<std::string, std::string>>& teams);  // 12 records
void WriteLeague(const TempDir& dir, const std::string& base, const std::string& leagueName,
                 const std::vector<std::pair<std::string, std::string>>& teams,
                 const std::vector<FixturePlayer>& players);
// CITY: the Tigers (coach Jones) and the Bears; SMITH JOHN (1) and HALL ED
// (1, no figures) on the Tigers, JONES AL (2) on the Bears, with figures.
void WriteSmallCity(const TempDir& dir);

// A player's game of so many at-bats and hits, nothing else.
BattingLine HitsLine(long record, int atBats, int hits);
