#pragma once
#include <array>
#include <cstdint>

#include "model/league.h"
#include "model/stat_line_layout.h"

// Each team's counts summed over its players, with the team's rates.
struct TeamTotals {
  std::array<int32_t, kStatCount> v{};
  int ba = 0, obp = 0, slg = 0;  // thousandths
};
using TeamTable = std::array<TeamTotals, 13>;  // index 0: players of no team
TeamTable ComputeTeamTotals(const League& league);
