// Figures that matter: the largest league's actions, what the terminal is
// sent, and the memory of the running program.
#include <map>
#include <tuple>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <valgrind/callgrind.h>
#include <fstream>
#include <thread>
#include <chrono>
#include <functional>
#include <sstream>
#include <sys/resource.h>

#include "formats/exports.h"
#include "formats/site.h"
#include "formats/web_page.h"
#include "kit/pick_list.h"
#include "kit/window.h"
#include "model/log/game_log.h"
#include "model/log/log_queries.h"
#include "model/log/log_summary.h"
#include "model/store/league_files.h"
#include "host/dos.h"

#include <nlohmann/json.hpp>
#include "pc/curses_terminal.h"
#include "host/pdf.h"
#include "model/reports/statistical_report.h"
#include "model/reports/team_summary.h"
#include "model/reports/teams_coaches.h"
#include "model/store/record_writes.h"
#include "model/reports/report_text.h"
#include "model/league/player_record.h"
#include "text/text.h"
#include "model/batting/batting_statistics.h"
#include "model/seasons/careers.h"
#include "model/seasons/seasons.h"
#include "base/program_state.h"
#include "model/figures/sort_players.h"
#include "support/child.h"
#include "support/league_fixture.h"
#include "cli/commands.h"

namespace {

// 999 records, every fourth live: 250 players on 12 teams.
void WriteLargestLeague(const TempDir& dir) {
  std::vector<std::pair<std::string, std::string>> teams;
  for (int t = 1; t <= 12; ++t) teams.push_back({"Team " + std::to_string(t), "Coach " + std::to_string(t)});
  std::vector<FixturePlayer> players;
  int live = 0;
  for (int r = 1; r <= 999; ++r) {
    bool alive = r % 4 == 1 && live < 250;
    live += alive;
    int ab = 20 + r % 480, h = ab / 3, d = h / 6, t3 = h / 20, hr = h / 12;
    // The live players spread over all twelve teams, 20 or 21 a team.
    players.push_back({"Player" + std::to_string(r), "F", 1 + (alive ? live % 12 : r % 12),
                       {ab, r % 90, h, h + d + 2 * t3 + 3 * hr, d, t3, hr, r % 120, r % 70, ab / 5, r % 40, r % 15},
                       !alive});
  }
  WriteLeague(dir, "BIG", "The Largest League", teams, players);
}


// A league's history made as its scorers make theirs: team games of the
// largest league, six a day (every team once), each entered from both sides
// through `game --team` with its date and score, until the log holds at
// least `entries` entries; then, when `closeAs` is given, the season closed
// by `season new`. Made once per shape and copied.
struct HistoryShape {
  long entries;
  std::string closeAs;
  bool operator<(const HistoryShape& o) const { return std::tie(entries, closeAs) < std::tie(o.entries, o.closeAs); }
};

void Run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  if (RunCommand(args, out, err) != 0) throw std::runtime_error(args[0] + ": " + err.str());
}

void PlayTeamGames(const TempDir& dir, long entries, int year) {
  const std::string league = dir.File("BIG");
  std::map<int, std::string> box;  // a team's box score: every live player, 1 AB
  std::string note;
  League loaded = LoadLeague(HomeIn(dir.path()), "BIG", note);
  for (const std::string& line : loaded.playerLines) {
    long record = EntryRecordNumber(line);
    const RecordIdentity& id = loaded.loadedRecords.at(record);  // a closed season renumbers the records
    box[IdentityTeam(id)] += Trim(IdentityLastName(id)) + ",F,1,0," + std::to_string(record % 3 == 0) + ",0,0,0,0,0,0,0,0\r\n";
  }
  for (auto& [team, text] : box) dir.Write("box" + std::to_string(team) + ".csv", text);
  using namespace std::chrono;
  long g = 0;
  for (long day = 0; NewestEntryNumber(LoadLeague(HomeIn(dir.path()), "BIG", note)) < entries; ++day) {
    const year_month_day date = sys_days{std::chrono::year{year} / March / 1} + days{day};
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    // The circle method: team 1 stays, the others turn a place a day.
    std::vector<int> order = {1};
    for (int k = 0; k < 11; ++k) order.push_back(2 + static_cast<int>((k + day) % 11));
    for (int i = 0; i < 6; ++i, ++g) {
      const int home = order[static_cast<size_t>(i)], away = order[static_cast<size_t>(11 - i)];
      const int homeRuns = static_cast<int>(g * 7 % 10), awayRuns = static_cast<int>((g * 3 + 1) % 10);
      for (auto [team, other, runs, against] : {std::tuple{home, away, homeRuns, awayRuns}, std::tuple{away, home, awayRuns, homeRuns}})
        Run({"game", league, dir.File("box" + std::to_string(team) + ".csv"), "--team", std::to_string(team), "--opponent",
             std::to_string(other), "--date", iso, "--score", std::to_string(runs) + "-" + std::to_string(against), "--force"});
    }
  }
}

void CopyFolder(const std::string& from, const std::string& to) {
  if (std::system(("cp -a '" + from + "/.' '" + to + "'").c_str()) != 0) throw std::runtime_error("cp failed");
}

// Into `dir`: the largest league with that history, and `closed` seasons
// before it, each of a day's games, closed by `season new` (2026 - closed on).
void WriteLeagueWithHistory(const TempDir& dir, long entries, int closed = 0) {
  static std::map<std::pair<long, int>, std::unique_ptr<TempDir>> made;
  auto& kept = made[{entries, closed}];
  if (!kept) {
    auto fresh = std::make_unique<TempDir>();
    WriteLargestLeague(*fresh);
    for (int year = 2026 - closed; year < 2026; ++year) {
      PlayTeamGames(*fresh, NewestEntryNumber(LoadIn(fresh->path(), "BIG")) + 1, year);
      Run({"season", "new", fresh->File("BIG"), "--name", std::to_string(year)});
    }
    if (entries > 0) PlayTeamGames(*fresh, entries, 2026);
    kept = std::move(fresh);
  }
  CopyFolder(kept->path(), dir.path());
}

// The largest league as the current one: with no history, or with one
// made as WriteLeagueWithHistory makes it.
struct Largest {
  Session session;
  explicit Largest(long entries = 0, int closed = 0) {
    if (entries > 0 || closed > 0) WriteLeagueWithHistory(session.dir, entries, closed);
    else WriteLargestLeague(session.dir);
    LoadCurrent("BIG");
  }
};

void LoadLargestLeague(benchmark::State& state) {
  Largest l;
  for (auto _ : state) benchmark::DoNotOptimize(LoadCurrent("BIG"));
  state.counters["players"] = PlayerCount();
}
BENCHMARK(LoadLargestLeague)->Unit(benchmark::kMicrosecond);

void SortByKey(benchmark::State& state) {
  Largest l;
  const int key = static_cast<int>(state.range(0));
  const League original = CurrentLeague();
  for (auto _ : state) {
    League league = original;
    SortPlayers(league, key, SortOrder::kDescending, {});
    benchmark::DoNotOptimize(league.playerLines);
  }
  state.SetLabel(StatisticOfKey(key).menuName);
}
BENCHMARK(SortByKey)->DenseRange(1, 17)->Unit(benchmark::kMicrosecond);

void EveryReport(benchmark::State& state) {
  Largest l;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string all = AllPlayersReport(CurrentLeague(), {});
    all += PlayersByTeamReport(CurrentLeague(), {});
    all += TeamSummaryReport(CurrentLeague(), ComputeTeamTotals(CurrentLeague(), {}));
    all += TeamsAndCoachesReport(CurrentLeague());
    bytes = all.size();
    benchmark::DoNotOptimize(all);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EveryReport)->Unit(benchmark::kMicrosecond);

// Each export format of the largest league (CPU time; the target is 5 ms).
void Export(benchmark::State& state) {
  Largest l;
  const int format = static_cast<int>(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = format == 0   ? ExportCsv(CurrentLeague(), 0)
                      : format == 1 ? ExportJson(CurrentLeague(), 0, {2026, 12, 12})
                                    : ExportHtml(CurrentLeague(), DefaultQualifier(CurrentLeague()), {2026, 12, 12});
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(format == 0 ? "csv" : format == 1 ? "json" : "html");
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Export)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The PDF of every report of the largest league (target: 50 ms of CPU).
void EveryReportAsPdf(benchmark::State& state) {
  Largest l;
  std::string all = AllPlayersReport(CurrentLeague(), {});
  all += PlayersByTeamReport(CurrentLeague(), {});
  all += TeamSummaryReport(CurrentLeague(), ComputeTeamTotals(CurrentLeague(), {}));
  all += TeamsAndCoachesReport(CurrentLeague());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string pdf = ReportPdf(all, Paper::kLetter);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf);
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EveryReportAsPdf)->Unit(benchmark::kMillisecond);

// Picking out one player's history from a log of 10,000 entries (target: 20 ms).
void OnePlayersHistory(benchmark::State& state) {
  Largest l(10000);
  long record = EntryRecordNumber(CurrentLeague().playerLines[7]);
  size_t shown = 0;
  for (auto _ : state) {
    GameLog log = ReadGameLogOf(CurrentLeague(), {record});
    std::vector<std::string> lines;
    for (auto it = log.entries.rbegin(); it != log.entries.rend(); ++it)
      if (it->record == record) lines.push_back(DescribeChange(*it));
    shown = lines.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["entries_shown"] = static_cast<double>(shown);
}
BENCHMARK(OnePlayersHistory)->Unit(benchmark::kMillisecond);

// What the log adds to storing one game, on a memory disk so that the flush
// costs nothing (target: 0.1 ms): the same store with and without its entry.
void LogCostOfOneGame(benchmark::State& state) {
  char tmpl[] = "/dev/shm/hitbook-bench-XXXXXX";
  std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
  Largest l;
  for (const char* ext : {".nam", ".tms", ".dat"})
    std::ofstream(dir + "/BIG" + ext, std::ios::binary) << l.session.dir.Read(std::string("BIG") + ext);
  std::string note;
  League league = LoadLeague(HomeIn(dir), "BIG", note);
  const long record = EntryRecordNumber(league.playerLines[0]);
  const bool logged = state.range(0) == 1;
  for (auto _ : state) {
    const std::string& line = league.playerLines[0];
    if (logged) {
      // A game of no figures leaves the line as it was, round after round.
      league = StoreGames(league, {{record, BattingCounts{}}}).league;
    } else {
      DosWriteRecords(
          LeagueFile(dir, "BIG", ".dat"), nullptr, kPlayerRecordLength, kMaxRecordNumber,
          [&](const std::string& existing) -> std::optional<RecordWrites> {
            std::string rec = existing.substr(static_cast<size_t>((record - 1) * kPlayerRecordLength), kPlayerRecordLength);
            rec.replace(0, 76, line.substr(0, 76));
            return RecordWrites{{record, rec}};
          },
          nullptr);
    }
  }
  state.SetLabel(logged ? "store with its log entry" : "store alone");
  std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(LogCostOfOneGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The grids the player list shows before and after one move down.
class RecordingTerminal : public ScriptedTerminal {
 public:
  std::vector<Grid> shown;
  void Present(const Grid& grid, const CursorState& c) override {
    shown.push_back(grid);
    ScriptedTerminal::Present(grid, c);
  }
};

long FileSize(int fd) {
  struct stat st {};
  fstat(fd, &st);
  return static_cast<long>(st.st_size);
}

// The largest league's player list window on a recording terminal.
struct PlayerListWindow {
  Largest league;
  RecordingTerminal rec;
  PlayerListWindow() {
    SetTerminal(&rec);
    INITWIND(1, 2, 8, 1, 1);
    int row = 3, col = 1;
    OPENWIND(2, kPlayerHeader, row, col, 80, 19, 31, 101);
  }
};

void TerminalBytesForOneMove(benchmark::State& state) {
  PlayerListWindow w;
  RecordingTerminal& rec = w.rec;
  rec.Key(PcKey(KeyName::kDown));
  std::string options = "S";
  int selection = 1;
  try {
    SCRLWIND(CurrentLeague().playerLines, PlayerCount(), options, selection, 0);
  } catch (const ScriptEnded&) {
  }
  const Grid before = rec.shown.front(), after = rec.shown.back();
  long full = 0, move = 0;
  setenv("LINES", "25", 1);  // a file has no size of its own
  setenv("COLUMNS", "80", 1);
  for (auto _ : state) {
    FILE* out = std::tmpfile();
    FILE* in = std::fopen("/dev/null", "r");
    {
      CursesTerminal term("xterm-256color", out, in);
      CursorState hidden;
      hidden.visible = false;
      std::fflush(out);
      long start = FileSize(fileno(out));
      term.Present(before, hidden);
      std::fflush(out);
      long afterFull = FileSize(fileno(out));
      term.Present(after, hidden);
      std::fflush(out);
      full = afterFull - start;
      move = FileSize(fileno(out)) - afterFull;
      term.Restore();
    }
    std::fclose(out);
    std::fclose(in);
  }
  state.counters["full_repaint_bytes"] = static_cast<double>(full);
  state.counters["one_move_bytes"] = static_cast<double>(move);
  state.counters["move_percent"] = 100.0 * static_cast<double>(move) / static_cast<double>(full);
}
BENCHMARK(TerminalBytesForOneMove)->Iterations(1);

// The program's own work for one move down the player list: the pick
// list's handling of the key and the terminal's search for what changed
// (what curses does after that is not ours). Counted, not timed: run
//   valgrind --tool=callgrind --instr-atstart=no build/hitbook_bench --benchmark_filter=ProgramWorkForOneMove
// and read the instructions ("Collected") it reports.
void ProgramWorkForOneMove(benchmark::State& state) {
  PlayerListWindow w;
  RecordingTerminal& rec = w.rec;
  FILE* out = std::tmpfile();
  FILE* in = std::fopen("/dev/null", "r");
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  {
    CursesTerminal term("xterm-256color", out, in);
    CursorState hidden;
    hidden.visible = false;
    rec.Do([&] {
      term.Present(rec.shown.back(), hidden);  // what the terminal shows before the move
      CALLGRIND_START_INSTRUMENTATION;
    });
    rec.Key(PcKey(KeyName::kDown));
    rec.Do([&] {
      term.Present(rec.shown.back(), hidden);  // the terminal finds the rows that changed
      CALLGRIND_STOP_INSTRUMENTATION;
    });
    std::string options = "S";
    int selection = 1;
    for (auto _ : state) {
      try {
        SCRLWIND(CurrentLeague().playerLines, PlayerCount(), options, selection, 0);
      } catch (const ScriptEnded&) {
      }
    }
    term.Restore();
  }
  std::fclose(out);
  std::fclose(in);
  SetTerminal(nullptr);
}
BENCHMARK(ProgramWorkForOneMove)->Iterations(1);

// The real program on a pseudo-terminal, the largest league on its player list.
void ResidentMemory(benchmark::State& state) {
  TempDir dir;
  WriteLargestLeague(dir);
  dir.Write("hitbook.cfg", "C\r\n");
  long rss = 0, hwm = 0, anon = 0;  // anon: the program's own, beside the pages of its binary and libraries
  for (auto _ : state) {
    winsize ws{25, 80, 0, 0};
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("HITBOOK_SOUND", "off", 1);
      execl(HITBOOK_BINARY, HITBOOK_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    auto drain = [&](int ms) {
      char buf[4096];
      for (int waited = 0; waited < ms; waited += 20) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 20) > 0 && read(master, buf, sizeof buf) <= 0) return;
      }
    };
    auto type = [&](const char* keys) {
      if (write(master, keys, std::strlen(keys)) < 0) return;
      drain(400);
    };
    drain(2600);  // the logo's two seconds
    type(" ");
    type("1");
    type("B");
    type("2");
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) rss = std::stol(line.substr(6));
      if (line.rfind("VmHWM:", 0) == 0) hwm = std::stol(line.substr(6));
      if (line.rfind("RssAnon:", 0) == 0) anon = std::stol(line.substr(8));
    }
    type("\x1b");
    type("8");
    type("y");
    kill(pid, SIGTERM);
    int st = 0;
    waitpid(pid, &st, 0);
    close(master);
  }
  state.counters["rss_kib"] = static_cast<double>(rss);
  state.counters["peak_rss_kib"] = static_cast<double>(hwm);
  state.counters["anon_kib"] = static_cast<double>(anon);
}
BENCHMARK(ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The cost of the past: every everyday action on the largest league with no
// log, then with a log of 100,000 entries made in the log's own format, and
// the ratio. Printed as a table; the figures go in the README.
struct Measured {
  double ms = 0;
  long maxRssKiB = 0;
};

Measured InChildTimed(const std::function<void()>& action, int runs) {
  std::vector<double> times;
  long rss = 0;
  for (int i = 0; i < runs; ++i) {
    rusage used{};
    auto start = std::chrono::steady_clock::now();
    InChild(
        [&] {
          action();
          return 0;
        },
        &used);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    rss = std::max(rss, used.ru_maxrss);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], rss};
}

// The number of the log's newest entry, from its last line.
long NewestEntryNumber(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::streamoff size = in.tellg();
  std::streamoff from = std::max<std::streamoff>(0, size - 4096);
  in.seekg(from);
  std::string tail(static_cast<size_t>(size - from), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  size_t at = tail.rfind("{\"entry\":");
  return at == std::string::npos ? 0 : std::atol(tail.c_str() + at + 9);
}

void LogGrowth(benchmark::State& state) {
  for (auto _ : state) {
    TempDir none, full;
    WriteLargestLeague(none);
    WriteLeagueWithHistory(full, 100000);
    std::string team;  // the live players of team 2
    std::string note;
    League loaded = LoadLeague(HomeIn(none.path()), "BIG", note);
    for (const std::string& line : loaded.playerLines) {
      long record = EntryRecordNumber(line);
      if (IdentityTeam(loaded.loadedRecords.at(record)) == 2)
        team += "Player" + std::to_string(record) + ",F,1,0,1,0,0,0,0,0,0,0,0\r\n";
    }
    const std::string player = "PLAYER" + std::to_string(EntryRecordNumber(loaded.playerLines[0])) + ", F";
    for (const TempDir* dir : {&none, &full}) {
      dir->Write("box.csv", "Player1,F,0,0,0,0,0,0,0,0,0,0,0\r\n");
      dir->Write("team.csv", team);
    }
    const TempDir* in = &none;
    auto command = [&](std::vector<std::string> args) {
      return [&in, args] {
        std::vector<std::string> a = args;
        for (std::string& s : a) s = s[0] == '@' ? in->File(s.substr(1)) : s;
        std::ostream out(nullptr), err(nullptr);  // as > /dev/null: what is written is not held
        RunCommand(a, out, err);
      };
    };
    // A new score each time, so that the same-game check finds no twin.
    auto teamGame = [&] {
      std::ostream out(nullptr), err(nullptr);
      std::string score = std::to_string(NewestEntryNumber(in->File("BIG.log")) % 900) + "-0";
      RunCommand({"game", in->File("BIG"), in->File("team.csv"), "--team", "2", "--opponent", "3", "--date", "2027-05-14",
                  "--score", score, "--force"},
                 out, err);
    };
    struct Op {
      const char* name;
      std::function<void()> run;
      double bound;  // at most this many times the figure with no log
    };
    std::vector<Op> ops = {
        {"load the league", [&] { std::string n; LoadLeague(HomeIn(in->path()), "BIG", n); }, 2},
        {"export (csv)", command({"export", "@BIG"}), 2},
        {"game, one line", command({"game", "@BIG", "@box.csv"}), 2},
        {"game + its undo",
         [&] {
           std::ostringstream out, err;
           RunCommand({"game", in->File("BIG"), in->File("box.csv")}, out, err);
           RunCommand({"undo", in->File("BIG"), std::to_string(NewestEntryNumber(in->File("BIG.log")))}, out, err);
         },
         2},
        {"team game", teamGame, 1.5},
        {"team game + its undo",
         [&] {
           teamGame();
           std::ostringstream out, err;
           RunCommand({"undo", in->File("BIG"), std::to_string(NewestEntryNumber(in->File("BIG.log")))}, out, err);
         },
         1.5},
        {"standings", command({"standings", "@BIG"}), 1.5},
        {"log --player", command({"log", "@BIG", "--player", player}), 1.5},
        {"a player's Game Log",
         [&] {
           std::string n;
           ReadGameLogOf(LoadLeague(HomeIn(in->path()), "BIG", n), {EntryRecordNumber(loaded.playerLines[0])});
         },
         1.5},
        {"check", command({"check", "@BIG"}), 0},
        {"log --format json", command({"log", "@BIG", "--format", "json"}), 0},
    };
    // Before the figures with no log, each action once on the full league:
    // its summary and caches are made by the first reader, as in use.
    in = &full;
    InChildTimed(command({"log", "@BIG", "--record", "1"}), 1);
    std::vector<Measured> measuredNone, measuredFull;
    in = &none;
    for (auto& op : ops) measuredNone.push_back(InChildTimed(op.run, 5));
    in = &full;
    for (auto& op : ops) measuredFull.push_back(InChildTimed(op.run, 5));
    auto wcStart = std::chrono::steady_clock::now();
    if (std::system(("wc -l '" + full.File("BIG.log") + "' >/dev/null").c_str()) != 0) state.SkipWithError("wc failed");
    double wc = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wcStart).count();
    std::printf("\n%-22s %10s %12s %8s %16s %12s\n", "operation", "no log ms", "100k ms", "ratio", "bound", "+MiB");
    for (size_t i = 0; i < ops.size(); ++i) {
      double ratio = measuredFull[i].ms / measuredNone[i].ms;
      char times[16];
      std::snprintf(times, sizeof times, "%gx", ops[i].bound);
      std::string bound = ops[i].bound > 0 ? std::string(times) + " no log"
                                           : "10x wc -l (" + std::to_string(measuredFull[i].ms / wc).substr(0, 4) + "x)";
      std::printf("%-22s %10.1f %12.1f %8.1f %16s %12.1f\n", ops[i].name, measuredNone[i].ms, measuredFull[i].ms, ratio,
                  bound.c_str(), static_cast<double>(measuredFull[i].maxRssKiB - measuredNone[i].maxRssKiB) / 1024.0);
    }
    std::printf("wc -l of the log (%ld entries, %ld bytes): %.1f ms\n", NewestEntryNumber(full.File("BIG.log")),
                static_cast<long>(full.Read("BIG.log").size()), wc);
  }
}
BENCHMARK(LogGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A team's game of twelve lines on the largest league, stored as the Team
// Game screen stores it: twelve game entries and the game's own, one lock.
void TeamGameOfTwelve(benchmark::State& state) {
  Largest l;
  League league = CurrentLeague();
  std::vector<BattingLine> lines;
  for (const std::string& entry : league.playerLines) {
    long record = EntryRecordNumber(entry);
    if (IdentityTeam(league.loadedRecords.at(record)) != 2 || lines.size() == 12) continue;
    BattingLine line{record, {}, ExtraCounts{0, 1, 0}};
    line.entered[kAB] = 4;
    line.entered[kH] = 1;
    lines.push_back(line);
  }
  for (auto _ : state) {
    WriteResult r = StoreTeamGame(league, lines, "2026-05-14", {2, 3, 5, 4}, true);
    if (!r.ok()) state.SkipWithError(r.why.c_str());
    league = r.league;
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(TeamGameOfTwelve)->Iterations(50)->Unit(benchmark::kMillisecond);

// The page of the largest league with a season of 10,000 log entries
// (about 230 team games, 38 a team).
void PageWithASeason(benchmark::State& state) {
  Largest l(10000);
  League league = CurrentLeague();
  ExportHtml(league, 1, {2026, 12, 12});  // the first reader makes the log's summary
  size_t bytes = 0;
  for (auto _ : state) {
    std::string page = ExportHtml(league, DefaultQualifier(league), {2026, 12, 12});
    bytes = page.size();
    benchmark::DoNotOptimize(page);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PageWithASeason)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Closing a season of the largest league with a 100k-entry log: its files
// copied, read back and hashed, the new log and player file in place.
void SeasonNewOfTheLargest(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir;
    WriteLeagueWithHistory(dir, 100000);
    state.ResumeTiming();
    std::ostringstream out, err;
    if (RunCommand({"season", "new", dir.File("BIG"), "--name", "2026"}, out, err) != 0)
      state.SkipWithError(err.str().c_str());
  }
}
BENCHMARK(SeasonNewOfTheLargest)->Iterations(3)->Unit(benchmark::kMillisecond);

// The readers of every season: `career`, `records` and `seasons` of the
// largest league with 30 closed seasons behind the open one, against the
// same with one (target: within 3x), each season a day of team games closed
// by `season new`. The first run of each makes the caches a later one reads.
void EverySeasonsReaders(benchmark::State& state) {
  static const char* const kCommands[] = {"career", "records", "seasons"};
  const int closed = static_cast<int>(state.range(0));
  const std::string command = kCommands[state.range(1)];
  TempDir dir;
  WriteLeagueWithHistory(dir, 1, closed);
  const std::vector<std::string> args = {command, dir.File("BIG")};
  std::ostringstream first, err;
  RunCommand(args, first, err);
  for (auto _ : state) {
    std::ostringstream out;
    if (RunCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(command + ", " + std::to_string(closed) + " closed");
}
BENCHMARK(EverySeasonsReaders)->ArgsProduct({{1, 30}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The site's index of the largest league with a season of 5,000 log
// entries, with 30 closed seasons behind it and with none (target: within 2x).
void SiteIndexOverSeasons(benchmark::State& state) {
  const int closed = static_cast<int>(state.range(0));
  Largest l(5000, closed);
  League league = CurrentLeague();
  SiteIndex(league, ClosedSeasonNames(league), {2026, 12, 12});  // the first reader makes the log's summary
  size_t bytes = 0;
  for (auto _ : state) {
    std::string page = SiteIndex(league, ClosedSeasonNames(league), {2026, 12, 12});
    bytes = page.size();
    benchmark::DoNotOptimize(page);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel(std::to_string(closed) + " closed seasons");
}
BENCHMARK(SiteIndexOverSeasons)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A Retrosheet box-score file of a season of 2,400 games among twelve
// teams of twenty players, nine batting each side, every team mapped: all
// of it imported into an empty league of those teams (its 240 players
// added), each side a team game.
void RetrosheetSeasonImport(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> teams;
    for (int t = 1; t <= 12; ++t) teams.push_back({"Team " + std::to_string(t), ""});
    WriteLeague(dir, "BIG", "Big League", teams, {});
    std::string file;
    auto code = [](int t) { return std::string("T") + (t < 10 ? "0" : "") + std::to_string(t); };
    for (int g = 0; g < 2400; ++g) {
      int visitor = 1 + g % 12, home = 1 + (g / 12 + g % 12 + 1) % 12;
      if (home == visitor) home = 1 + home % 12;
      char date[16];
      std::snprintf(date, sizeof date, "2026/%02d/%02d", 4 + g / 600, 1 + (g / 20) % 28);
      file += "id," + code(home) + std::to_string(g) + "\nversion,3\ninfo,visteam," + code(visitor) +
              "\ninfo,hometeam," + code(home) + "\ninfo,date," + date + "\n";
      for (int side = 0; side < 2; ++side) {
        int team = side == 0 ? visitor : home;
        for (int k = 0; k < 9; ++k) {
          int player = (g + k) % 20;
          std::string id = "p" + code(team) + "x" + std::to_string(player);
          file += "start," + id + ",\"First" + std::to_string(player) + " Last" + code(team) + "\"," +
                  std::to_string(side) + "," + std::to_string(k + 1) + ",7\n";
          file += "stat,bline," + id + "," + std::to_string(side) + "," + std::to_string(k + 1) +
                  ",1,4,0,1,0,0,0,0,0,0,0,0,0,1,0,0,0,0\n";
        }
        file += "line," + std::to_string(side) + ",0,1,0,0," + std::to_string(g % 3) + ",0,0,0,0\n";
      }
    }
    dir.Write("season.EBA", file);
    std::vector<std::string> args = {"import", dir.File("BIG"), dir.File("season.EBA"), "--format", "retrosheet"};
    for (int t = 1; t <= 12; ++t) {
      args.push_back("--team");
      args.push_back(code(t) + "=" + std::to_string(t));
    }
    state.ResumeTiming();
    std::ostringstream out, err;
    if (RunCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    state.counters["bytes"] = static_cast<double>(file.size());
  }
}
BENCHMARK(RetrosheetSeasonImport)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

