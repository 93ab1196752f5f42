#pragma once
#include <array>
#include <cstdint>

#include "model/league/league.h"
#include "model/log/log_summary.h"
#include "model/batting/batting_line_layout.h"

// Each team's counts summed over its players, with the team's rates (OBP by
// the official rule, from the HBP and SF the log adds).
struct TeamTotals {
  std::array<int32_t, kStatCount> v{};
  long hbp = 0, sf = 0;
  int ba = 0, obp = 0, slg = 0;  // thousandths
};
using TeamTable = std::array<TeamTotals, 13>;  // index 0: players of no team
TeamTable ComputeTeamTotals(const League& league, const PlayerExtras& extras);
// The rates of summed counts, worked out once from the sums.
void WorkOutRates(TeamTotals& t);
