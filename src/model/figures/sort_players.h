#pragma once
#include <string>
#include <vector>

#include "model/league/league.h"
#include "model/log/log_summary.h"

// Sort keys of the player table and the one shell sort that orders it.
std::string TextSortKey(const std::string& entry, int key);  // keys 1 and 2
int NumberSortKey(const std::string& entry, int key);        // keys 3-17; averages in thousandths

enum class SortOrder { kAscending, kDescending };
// Orders the league's players by statistic `key` (1-17) as the sort menu
// does, by the figures as shown (OBP from `extras` too); the two text keys
// (name, team) are always ascending.
void SortPlayers(League& league, int key, SortOrder order, const PlayerExtras& extras);

// The three sorts over playerLines and a key table that moves with them.
void SortText(std::vector<std::string>& lines, std::vector<std::string>& keys);
void SortAscending(std::vector<std::string>& lines, std::vector<int>& keys);
void SortDescending(std::vector<std::string>& lines, std::vector<int>& keys);
