// A game log and its summary, whatever they hold, beside a small league:
// every way the program reads them must finish, agree with one another on
// what they found, and never trust a line it could not read.
#include "fuzz/fuzz_support.h"
#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "model/log/log_queries.h"
#include "model/log/log_summary.h"
#include "model/seasons/standings.h"
#include "support/league_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parts = Parts(data, size, 2);
  Session s;
  WriteLeague(s.dir, "FUZZ", "Fuzz", {{"Tigers", ""}, {"Bears", ""}},
              {{"SMITH", "JOHN", 1, {10, 0, 3, 4, 1, 0, 0, 0, 1, 0, 0, 0}}, {"JONES", "AL", 2, {}}});
  s.dir.Write("FUZZ.log", parts[0]);
  if (parts.size() > 1) s.dir.Write("FUZZ.sum", parts[1]);
  std::string note;
  League league = LoadLeague(HomeIn(s.dir.path()), "FUZZ", note);
  size_t whole = ReadGameLog(league).entries.size();
  size_t streamed = 0;
  ForEachLogEntry(league, [&](const LogEntry&) { ++streamed; });
  if (streamed != whole) __builtin_trap();
  size_t byRecord = 0;
  for (long r : {0L, 1L, 2L, 3L}) byRecord += ReadGameLogOf(league, {r}).entries.size();
  if (byRecord > whole) __builtin_trap();
  for (const auto& [record, x] : ExtraFiguresOf(league))
    if (x.games < 0 || x.games > static_cast<int>(whole)) __builtin_trap();
  StandingsOf(league, PlayedGames(league));
  ReadGameLogOfPlayer(league, "SMITH, JOHN");
  return 0;
}
