#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <map>
#include <sstream>

#include "cli/commands.h"
#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "model/store/change_writes.h"
#include "model/store/record_writes.h"
#include "host/dos.h"
#include "host/io_calls.h"
#include "support/child.h"
#include "base/program_state.h"
#include "support/league_fixture.h"

namespace {

using Files = std::map<std::string, std::string>;

Files Snapshot(const TempDir& dir) {
  Files files;
  for (const std::string& name : dir.List()) files[name] = dir.Read(name);
  return files;
}

void Restore(const TempDir& dir, const Files& files) {
  for (const std::string& name : dir.List())
    if (!files.count(name)) unlink(dir.File(name).c_str());
  for (auto& [name, bytes] : files) dir.Write(name, bytes);
}

// Every kind of change, as the screens and the commands make it; each
// throws DosError when a file call fails.
struct ChangeKind {
  const char* name;
  std::function<void(League&)> run;
  // A change of the player file and its log: refused, it leaves them byte for
  // byte, and it goes through when made again. (The name and team files are
  // each replaced whole, one after the other.)
  bool ofRecords = true;
};

void Must(League& league, WriteResult r) {
  if (!r.ok()) throw std::runtime_error("refused: " + r.why);
  league = r.league;
}

BattingLine AGame(long record) {
  BattingLine g{record, {}, {}};
  g.entered[kAB] = 4;
  g.entered[kH] = 2;
  return g;
}

ImportedLine AnImportedLine(const std::string& last, const std::string& first) {
  ImportedLine l{{last, first, 0}, {}, ExtraCounts{1, 0, 0}};
  l.entered[kAB] = 3;
  l.entered[kH] = 1;
  l.entered[kR] = 1;
  return l;
}

// A box-score file of two games, both sides mapped: Smith bats in both, two
// players are new.
ImportPlan TwoImportedGames() {
  ImportPlan plan;
  plan.games.push_back({"A.EVA:1", "2026-06-01", {1, 2, 2, 1},
                        {AnImportedLine("SMITH", "JOHN"), AnImportedLine("NEWMAN", "NAT")}});
  plan.games.push_back({"A.EVA:1", "2026-06-01", {2, 1, 1, 2}, {AnImportedLine("JONES", "AL")}});
  plan.games.push_back({"A.EVA:30", "2026-06-02", {1, 2, 1, 0}, {AnImportedLine("SMITH", "JOHN")}});
  plan.games.push_back({"A.EVA:30", "2026-06-02", {2, 1, 0, 1}, {AnImportedLine("OTTO", "OLE")}});
  return plan;
}

void MustImport(League& league, const ImportPlan& plan) {
  ImportCounts counts;
  Must(league, StoreImport(league, plan, counts));
}

const ChangeKind kKinds[] = {
    {"Game", [](League& l) { Must(l, StoreGames(l, {AGame(1)})); }},
    {"Totals",
     [](League& l) {
       BattingCounts t;
       t[kAB] = 30;
       t[kH] = 9;
       Must(l, StoreTotals(l, 2, t));
     }},
    {"Roster", [](League& l) { Must(l, ChangePlayer(l, 3, "HALLE", "EDDIE", 2)); }},
    {"Add", [](League& l) { Must(l, AddPlayers(l, {{"NEW", "NED", 1}})); }},
    {"Delete",
     [](League& l) {
       l.playerLines[1][0] = '*';
       l.deletionMarks = 1;
       Must(l, DeleteMarkedPlayers(l));
     }},
    {"Undo", [](League& l) { Must(l, UndoEntry(l, 1)); }},
    {"ImportOfThree", [](League& l) { Must(l, AddPlayers(l, {{"ONE", "A", 1}, {"TWO", "B", 2}, {"THREE", "C", 0}})); }},
    {"BoxScoreOfThree", [](League& l) { Must(l, StoreGames(l, {AGame(1), AGame(2), AGame(3)}, "2026-05-14")); }},
    {"TeamGameOfTwo", [](League& l) { Must(l, StoreTeamGame(l, {AGame(1), AGame(3)}, "2026-05-14", {1, 2, 5, 4})); }},
    {"UndoOfATeamGame", [](League& l) { Must(l, UndoEntry(l, 3)); }},
    {"ImportOfBoxScores", [](League& l) { MustImport(l, TwoImportedGames()); }},
    {"ImportOfASheet",
     [](League& l) {
       ImportPlan plan;
       BattingCounts smith, rookie;
       smith[kAB] = 40;
       smith[kH] = 12;
       rookie[kAB] = 5;
       plan.sheet = ImportedSheet{1, {{{"SMITH", "JOHN", 1}, smith, 12, ExtraCounts{2, 1, 0}}, {{"ROOKIE", "ROY", 1}, rookie, {}, {}}}, true};  // over the games of SetUp
       MustImport(l, plan);
     }},
    {"ImportOfARoster",
     [](League& l) {
       ImportPlan plan;
       plan.roster = {{"ONE", "A", 1}, {"TWO", "B", 2}};
       MustImport(l, plan);
     }},
    {"LeagueInfo",
     [](League& l) {
       l.name = "Renamed League";
       l.coachNames[2] = "New Coach";
       SaveLeagueInfo(l);
     },
     false},
    {"NewLeague",
     [](League&) {
       League fresh;
       fresh.name = "Fresh";
       fresh.teamNames[1] = "Owls";
       SaveLeagueHeader(fresh, DataDriveHome(), "FRESH");
     },
     false},
};

class IoFaults : public ::testing::TestWithParam<ChangeKind> {
 protected:
  void SetUp() override {
    WriteSmallCity(s.dir);
    State().drives = Drives(s.dir.path());
    League league = Load();
    Must(league, StoreGames(league, {AGame(3)}));  // entry 1, for the undo
    // Entries 2 and 3: a team game, for the undo of one.
    Must(league, StoreTeamGame(league, {AGame(2)}, "2026-05-01", {2, 0, 3, 2}));
    before = Snapshot(s.dir);
    league = Load();
    GetParam().run(league);
    after = Snapshot(s.dir);
    Restore(s.dir, before);
  }
  League Load() {
    std::string note;
    return LoadLeague(DataDriveHome(), "CITY", note);
  }
  // What a fault or a crash may leave: the league loads; its record files
  // are as before (and the log holds no applied entry beyond the first three) or
  // as after the whole change; no other file was left behind; check is clean.
  void ExpectWholeOrNothing(long at, const std::string& where = "", bool killed = false) {
    League league = Load();
    Files now = Snapshot(s.dir);
    // The player file as a whole; the name and team files each on their own
    // (each is replaced whole by a rename, one after the other).
    bool whole = true, untouched = true;
    for (const char* f : {"CITY.nam", "CITY.tms", "CITY.dat", "FRESH.nam", "FRESH.tms"}) {
      std::string n = now.count(f) ? now[f] : "-", b = before.count(f) ? before[f] : "-",
                  a = after.count(f) ? after[f] : "-";
      if (std::string(f).find(".dat") == std::string::npos) {
        EXPECT_TRUE(n == a || n == b) << f << " half-written at call " << at << " (" << where << ")";
        continue;
      }
      whole = whole && n == a;
      untouched = untouched && n == b;
      if (killed && n != a && n != b && n.size() == a.size()) {
        // Killed among the records of one change: each record is as before
        // or as after, and the log says which (check below).
        for (size_t r = 0; r < n.size(); r += kPlayerRecordLength) {
          std::string rec = n.substr(r, kPlayerRecordLength);
          EXPECT_TRUE(rec == a.substr(r, kPlayerRecordLength) || rec == b.substr(r, kPlayerRecordLength))
              << "record " << r / kPlayerRecordLength + 1 << " half-written at call " << at;
        }
        whole = true;
      }
    }
    EXPECT_TRUE(whole || untouched) << GetParam().name << " at call " << at << " (" << where << ")";
    for (auto& [name, bytes] : now) {
      // A crash may leave a temporary beside the file it was to replace; the
      // file itself stands whole.
      bool temporary = killed && name.size() > 7 && name[name.size() - 7] == '.';
      EXPECT_TRUE(before.count(name) || after.count(name) || temporary) << name << " left behind at call " << at;
    }
    GameLog log = ReadGameLog(league);
    for (const LogEntry& e : log.entries) {
      if (untouched && e.entry > 3) {  // beyond the entries made before the change
        EXPECT_FALSE(e.applied) << "entry " << e.entry << " at call " << at;
      }
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand({"check", s.dir.File("CITY")}, out, err), 0) << out.str() << " at call " << at;
  }
  // The league's own files and the log, without the derived ones.
  static Files Kept(Files files) {
    for (auto it = files.begin(); it != files.end();) {
      bool derived = it->first.find(".sum") != std::string::npos || it->first.find(".fig") != std::string::npos;
      it = derived ? files.erase(it) : std::next(it);
    }
    return files;
  }
  // What every reader tells, read once through the summary and once afresh.
  void ExpectTheSummaryAgreesWithTheWholeLog(long at) {
    auto tell = [&] {
      std::ostringstream out, err;
      std::string all;
      for (std::vector<std::string> args : {std::vector<std::string>{"log", "--format", "json"}, {"standings", "--format", "csv"},
                                            {"export", "--format", "csv"}}) {
        args.insert(args.begin() + 1, s.dir.File("CITY"));
        RunCommand(args, out, err);
      }
      return out.str();
    };
    std::string through = tell();
    unlink(s.dir.File("CITY.sum").c_str());
    unlink(s.dir.File("CITY.fig").c_str());
    EXPECT_EQ(through, tell()) << GetParam().name << " at call " << at;
  }
  // Every file call of the change fails in turn (a write first writing
  // `partial` of its bytes, as a disk filling up does): the user is told, the
  // league's files are byte for byte as they were, and the same change then
  // goes through.
  void FailEachCall(size_t partial) {
    long points = 0;
    for (long n = 1;; ++n) {
      Restore(s.dir, before);
      League league = Load();
      IoFaultPlan plan{n, EIO, false};
      plan.partial = partial;
      IoSetFaultPlan(plan);
      std::string told;
      try {
        GetParam().run(league);
      } catch (const DosError& e) {
        told = e.cause;
      }
      bool reached = IoFaultHappened();
      IoRecord failed = reached ? IoJournal()[static_cast<size_t>(n - 1)] : IoRecord{};
      std::string where = reached ? std::string(IoCallName(failed.call)) + " " + failed.file : "";
      // A file closed after its flush has its bytes on the disk already.
      bool flushed = reached && n >= 2 && IoJournal()[static_cast<size_t>(n - 2)].call == IoCall::kFsync &&
                     IoJournal()[static_cast<size_t>(n - 2)].file == failed.file;
      IoSetFaultPlan({});
      if (!reached) break;
      ++points;
      // Only closing what was merely read (or a folder after its flush) may
      // fail unseen: nothing of the league depends on it. Nor does the log's
      // summary, which the next reader makes again from the log.
      auto named = [&](const std::string& ending) {
        return failed.file.size() >= ending.size() &&
               failed.file.compare(failed.file.size() - ending.size(), ending.size(), ending) == 0;
      };
      bool derived = named(".sum") || named(".fig") || failed.file.find(".sum.") != std::string::npos ||
                     failed.file.find(".fig.") != std::string::npos;
      bool harmless = (failed.call == IoCall::kClose && (!failed.writable || flushed)) || derived;
      if (!harmless) {
        EXPECT_FALSE(told.empty()) << GetParam().name << ": call " << n << " (" << where << ") failed unseen";
      }
      if (!told.empty() && GetParam().ofRecords) {
        EXPECT_TRUE(Kept(Snapshot(s.dir)) == Kept(before))
            << GetParam().name << " refused at call " << n << " (" << where << ") but a file changed";
      }
      ExpectWholeOrNothing(n, where);
      if (!told.empty() && Snapshot(s.dir)["CITY.dat"] == before["CITY.dat"]) {
        // Nothing of it stands: the same change goes through now.
        League again = Load();
        EXPECT_NO_THROW(GetParam().run(again)) << GetParam().name << " again after call " << n << " (" << where << ")";
        ExpectTheSummaryAgreesWithTheWholeLog(n);
      }
    }
    EXPECT_GT(points, 0);
    RecordProperty("injection_points", static_cast<int>(points));
    std::printf("%s: %ld injection points\n", GetParam().name, points);
  }
  Session s;
  Files before, after;
};

TEST_P(IoFaults, AFailureAtAnyCallLeavesTheChangeWholeOrUndone) { FailEachCall(0); }
TEST_P(IoFaults, ADiskFillingPartWayLeavesTheChangeWholeOrUndone) { FailEachCall(100); }

// The process dies at each call in turn, as in a power cut: nothing is
// half-written.
TEST_P(IoFaults, DyingAtAnyCallLeavesTheChangeWholeOrUndone) {
  for (long n = 1; n < 200; ++n) {
    Restore(s.dir, before);
    std::string dir = s.dir.path();
    int status = InChild([&] {
      State().drives = Drives(dir);
      League league = Load();
      IoSetFaultPlan({n, EIO, true});
      GetParam().run(league);
      return 0;
    });
    if (status == 0) break;  // the change went through before call n
    EXPECT_EQ(status, 100 + SIGKILL);
    ExpectWholeOrNothing(n, "", true);
    ExpectTheSummaryAgreesWithTheWholeLog(n);
    if (Snapshot(s.dir)["CITY.dat"] == before["CITY.dat"] && GetParam().ofRecords) {
      League again = Load();  // the next open found nothing of it: the same change goes through now
      EXPECT_NO_THROW(GetParam().run(again)) << GetParam().name << " again after a kill at call " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, IoFaults, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The order that makes a crash harmless: the log entry is flushed before the
// record is written, and a renamed file's folder is flushed after the rename.
TEST(IoOrder, TheLogIsFlushedBeforeTheRecordAndAFolderAfterARename) {
  Session s;
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}}, {{"SMITH", "JOHN", 1, {}}});
  State().drives = Drives(s.dir.path());
  std::string note;
  League league = LoadLeague(DataDriveHome(), "CITY", note);
  IoSetFaultPlan({});
  Must(league, StoreGames(league, {AGame(1)}));
  std::vector<IoRecord> calls = IoJournal();
  auto first = [&](IoCall call, const std::string& file) {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].call == call && calls[i].file.size() >= file.size() &&
          calls[i].file.compare(calls[i].file.size() - file.size(), file.size(), file) == 0)
        return static_cast<long>(i);
    return -1L;
  };
  long logFlushed = first(IoCall::kFsync, "/CITY.log"), recordWritten = first(IoCall::kWrite, "/CITY.dat");
  ASSERT_GE(logFlushed, 0);
  ASSERT_GE(recordWritten, 0);
  EXPECT_LT(first(IoCall::kWrite, "/CITY.log"), logFlushed);
  EXPECT_LT(logFlushed, recordWritten);
  EXPECT_GE(first(IoCall::kOpen, "/CITY.log"), 0);
  EXPECT_GE(first(IoCall::kFsync, s.dir.path()), 0) << "the new log's folder is flushed";

  IoSetFaultPlan({});
  league.name = "Renamed";
  SaveLeagueInfo(league);
  calls = IoJournal();
  long renamed = first(IoCall::kRename, "/CITY.tms");
  ASSERT_GE(renamed, 0);
  bool folderAfter = false;
  for (size_t i = static_cast<size_t>(renamed) + 1; i < calls.size(); ++i)
    folderAfter = folderAfter || (calls[i].call == IoCall::kFsync && calls[i].file == s.dir.path());
  EXPECT_TRUE(folderAfter);
}

}  // namespace

namespace {

// A team game is one change on the disk: its log entries in one write and
// one flush, then its records and one flush of the player file.
TEST(IoOrder, ATeamGameOfTwentyOneLinesFlushesTheLogOnceAndThePlayerFileOnce) {
  Session s;
  std::vector<FixturePlayer> players;
  for (int i = 0; i < 21; ++i) players.push_back({"PLAYER" + std::string(1, static_cast<char>('A' + i)), "P", 1, {}});
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}, {"Bears", "Brown"}}, players);
  State().drives = Drives(s.dir.path());
  std::string note;
  League league = LoadLeague(DataDriveHome(), "CITY", note);
  std::vector<BattingLine> lines;
  for (long r = 1; r <= 21; ++r) lines.push_back(AGame(r));
  Must(league, StoreTeamGame(league, lines, "2026-05-14", {1, 2, 5, 4}));  // the log is made
  IoSetFaultPlan({});
  Must(league, StoreTeamGame(league, lines, "2026-05-15", {1, 2, 5, 4}));
  std::map<std::string, int> flushes, writes;
  for (const IoRecord& r : IoJournal()) {
    std::string file = r.file.substr(r.file.rfind('/') + 1);
    if (r.call == IoCall::kFsync) ++flushes[file];
    if (r.call == IoCall::kWrite) ++writes[file];
  }
  EXPECT_EQ(flushes["CITY.log"], 1);
  EXPECT_EQ(flushes["CITY.dat"], 1);
  EXPECT_EQ(writes["CITY.log"], 1);
  EXPECT_EQ(writes["CITY.dat"], 21);
}

}  // namespace

namespace {

// Killed after each of a team game's record writes, the game is found whole
// by the next command that opens the league, which says what it finished.
TEST(Recovery, ATeamGameKilledAfterAnyRecordWriteIsFoundWholeByTheNextCommand) {
  Session s;
  WriteSmallCity(s.dir);
  const Files before = Snapshot(s.dir);
  std::string whole;
  for (int kept = 0;; ++kept) {
    Restore(s.dir, before);
    std::string dir = s.dir.path();
    int status = InChild([&] {
      State().drives = Drives(dir);
      std::string note;
      League league = LoadLeague(DataDriveHome(), "CITY", note);
      IoSetFaultPlan({});
      // The kill comes at the write of the player file after `kept` of them.
      IoFaultPlan plan;
      plan.kill = true;
      long writes = 0;
      Must(league, StoreTeamGame(league, {AGame(1), AGame(3)}, "2026-05-14", {1, 2, 5, 4}));
      for (const IoRecord& r : IoJournal()) {
        ++plan.failAt;
        if (r.call == IoCall::kWrite && r.file.find("CITY.dat") != std::string::npos && writes++ == kept) break;
      }
      return writes > kept ? static_cast<int>(plan.failAt) : 0;
    });
    if (status == 0) break;  // no record write is left to die after
    ASSERT_LT(status, 98) << "the call's number is the child's exit code";
    long at = status;
    if (whole.empty()) whole = Snapshot(s.dir)["CITY.dat"];
    Restore(s.dir, before);
    status = InChild([&] {
      State().drives = Drives(dir);
      std::string note;
      League league = LoadLeague(DataDriveHome(), "CITY", note);
      IoFaultPlan plan;
      plan.failAt = at;
      plan.kill = true;
      IoSetFaultPlan(plan);
      Must(league, StoreTeamGame(league, {AGame(1), AGame(3)}, "2026-05-14", {1, 2, 5, 4}));
      return 0;
    });
    ASSERT_EQ(status, 100 + SIGKILL) << "after " << kept << " record write(s)";
    std::ostringstream out, err;
    ASSERT_EQ(RunCommand({"standings", s.dir.File("CITY"), "--format", "csv"}, out, err), 0);
    EXPECT_EQ(err.str(), "hitbook: Finished the game of 2026-05-14 that was cut off.\n") << "after " << kept;
    EXPECT_NE(out.str().find("1,Tigers,1,0,0,1.000,0,5,4,1-0,W1\r\n"), std::string::npos) << out.str();
    EXPECT_EQ(s.dir.Read("CITY.dat"), whole) << "after " << kept << " record write(s)";
    std::ostringstream out2, err2;
    EXPECT_EQ(RunCommand({"check", s.dir.File("CITY")}, out2, err2), 0) << out2.str();
    EXPECT_EQ(err2.str(), "") << "said once";
  }
}

}  // namespace
