#pragma once
#include <string>
#include <utility>
#include <vector>

#include "model/league/league.h"

// The records of a new season: each live player of `dat` (a closed season's
// player file) in his order, his names and team kept and every figure
// nought; `carried` says where each was, (record now, record then).
std::string NewSeasonPlayers(const std::string& dat, std::vector<std::pair<long, long>>& carried);

// Finishes a season's start a crash cut off after the new log was in place
// and before the new player file was: "" when there was none.
std::string FinishCutOffSeasonStart(const League& league);
