// The three league files, whatever they hold, through the league list,
// loading, the player list, sorting, team totals and every report, whose
// bytes must hold no control byte but line and page ends.
#include "fuzz/fuzz_support.h"
#include "model/store/league_files.h"
#include "model/reports/statistical_report.h"
#include "model/reports/team_summary.h"
#include "model/reports/teams_coaches.h"
#include "base/program_state.h"
#include "model/figures/sort_players.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parts = Parts(data, size, 3);
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  s.dir.Write("FUZZ.nam", parts[0]);
  if (parts.size() > 1) s.dir.Write("FUZZ.tms", parts[1]);
  if (parts.size() > 2) s.dir.Write("FUZZ.dat", parts[2]);
  // Load it, open the list, page to the end, pick the last player, back out.
  s.term.Type(" 1F2");
  s.term.Key(PcKey(KeyName::kPgDn));
  s.term.Key(PcKey(KeyName::kEnd));
  s.term.Type("\r5\x1b");
  RunResult r = s.Run();
  if (r.exitCode == 2) KitFault(ProgramEnd{r.exitCode, r.farewell});
  if (State().leagueLoaded) {
    const PlayerExtras extras = ExtraFiguresOf(CurrentLeague());
    for (int key = 1; key <= 17; ++key) {
      League league = CurrentLeague();
      SortPlayers(league, key, SortOrder::kAscending, extras);
    }
    std::string all = AllPlayersReport(CurrentLeague(), extras);
    all += PlayersByTeamReport(CurrentLeague(), extras);
    all += TeamSummaryReport(CurrentLeague(), ComputeTeamTotals(CurrentLeague(), extras)) + TeamsAndCoachesReport(CurrentLeague());
    // Nothing from the files may reach a printer as a control byte.
    for (unsigned char c : all)
      if ((c < 32 || c == 127) && c != '\r' && c != '\n' && c != '\f') __builtin_trap();
  }
  return 0;
}
