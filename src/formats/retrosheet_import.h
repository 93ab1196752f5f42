#pragma once
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/league/league.h"

// Retrosheet box-score event files (.EBA, .EBN, ...): each game becomes one
// team game for each side whose Retrosheet team code is mapped to a league
// team (two mapped sides make one game), with its date and the score summed
// from its line records. Players are found on their team by name (from the
// start and sub records, or a roster file), and added when missing by the
// rules of adding a player. A game stored already (date, teams and score)
// is skipped and counted. Every refused record is reported as FILE:LINE
// and nothing is stored; should a store fail part way, what this import
// stored is taken back. Returns the exit code.
struct TextFile {
  std::string shown, text;
};
struct RetrosheetImport {
  std::map<std::string, int> teams;  // Retrosheet code -> league team
  std::vector<TextFile> rosters;     // id,last,first,bats,throws,team,pos
  bool dryRun = false;
};
int ImportRetrosheet(League& league, const TextFile& file, const RetrosheetImport& options, std::ostream& out,
                     std::ostream& err);
