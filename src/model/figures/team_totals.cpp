/*
 * Sums each player line's counts into the slot of its team column and adds the HBP and SF that
 * `extras` holds under the line's record number. Only after every line is summed does it work out
 * each team's rates, so they come from the totals and not from player averages.
 */
#include "model/figures/team_totals.h"

#include "model/batting/batting_line.h"

#include "model/log/game_log.h"
#include "model/store/league_files.h"

void WorkOutRates(TeamTotals& t) {
  BattingRates r = BattingRatesOf(t.v[kAB], t.v[kH], t.v[kBB], t.v[kTB], t.hbp, t.sf);
  t.ba = r.avg;
  t.obp = r.obp;
  t.slg = r.slg;
}

TeamTable ComputeTeamTotals(const League& league, const PlayerExtras& extras) {
  TeamTable table{};
  for (const std::string& line : league.playerLines) {
    int t = ReadField(line, kTeamField);
    if (t < 0 || t > 12) continue;  // a damaged team column belongs to no team
    BattingCounts c = ReadStatCounts(line);
    auto& tt = table[static_cast<size_t>(t)];
    for (int i = 0; i < kStatCount; ++i) tt.v[static_cast<size_t>(i)] += c[i];
    if (auto x = extras.find(EntryRecordNumber(line)); x != extras.end()) {
      tt.hbp += x->second.extras[kHBP];
      tt.sf += x->second.extras[kSF];
    }
  }
  // Slot 0 and any slot past teamCount keep rates of zero even when they hold counts.
  for (int t = 1; t <= league.teamCount; ++t) WorkOutRates(table[static_cast<size_t>(t)]);
  return table;
}
