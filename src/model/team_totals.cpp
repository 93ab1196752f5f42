/*
 * Adds every player's stat counts into his team's row, then works out batting average, on-base and
 * slugging for teams 1 to teamCount. Row 0 collects players of no team, and its rates stay 0.
 */
#include "model/team_totals.h"

#include "model/stat_line.h"

TeamTable ComputeTeamTotals(const League& league) {
  TeamTable table{};
  for (const std::string& line : league.playerLines) {
    int t = ReadField(line, kTeamField);
    // The table has 13 rows, so any other value would index past its end.
    if (t < 0 || t > 12) continue;  // a damaged team column belongs to no team
    StatCounts c = ReadStatCounts(line);
    for (int i = 0; i < kStatCount; ++i) table[static_cast<size_t>(t)].v[static_cast<size_t>(i)] += c[i];
  }
  for (int t = 1; t <= league.teamCount; ++t) {
    auto& tt = table[static_cast<size_t>(t)];
    Rates r = RatesOf(tt.v[kAB], tt.v[kH], tt.v[kBB], tt.v[kTB]);
    tt.ba = r.avg;
    tt.obp = r.obp;
    tt.slg = r.slg;
  }
  return table;
}
