#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/commands.h"
#include "host/io_calls.h"
#include "host/sha256.h"
#include "model/log/game_log.h"
#include "model/figures/batting_figures.h"
#include "model/figures/team_totals.h"
#include "model/seasons/careers.h"
#include "model/store/league_files.h"
#include "model/log/log_summary.h"
#include "model/store/record_writes.h"
#include "model/seasons/seasons.h"
#include "model/batting/batting_line.h"
#include "support/child.h"
#include "support/league_fixture.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // path below the folder -> bytes

Files Tree(const std::string& dir) {
  Files files;
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::string name = fs::relative(e.path(), dir).string();
    if (e.is_directory()) {
      files[name + "/"] = "";
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    files[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

void PutBack(const std::string& dir, const Files& files) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, bytes] : files) {
    if (name.back() == '/') {
      fs::create_directories(dir + "/" + name);
      continue;
    }
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  }
}

// Only the league's own files, not the seasons kept beside it, nor a
// temporary a crash left beside a file it was replacing.
Files LeagueOnly(Files files) {
  for (auto it = files.begin(); it != files.end();) {
    const std::string& name = it->first;
    bool temporary = name.size() > 7 && name[name.size() - 7] == '.';
    it = name.find(".seasons") != std::string::npos || temporary ? files.erase(it) : std::next(it);
  }
  return files;
}

// Without what a crash may leave beside a file it was replacing.
Files WithoutTemporaries(Files files) {
  for (auto it = files.begin(); it != files.end();) {
    const std::string& name = it->first;
    bool temporary = name.size() > 7 && name[name.size() - 7] == '.' && name.back() != '/';
    it = temporary ? files.erase(it) : std::next(it);
  }
  return files;
}

// The names whose bytes differ, for a short message.
std::string Differing(const Files& a, const Files& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names += name + " ";
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names += name + "(new) ";
  return names;
}

std::string Sha256Of(const std::string& path) {
  std::string out;
  if (FILE* p = popen(("sha256sum '" + path + "'").c_str(), "r")) {
    char buf[128];
    if (fgets(buf, sizeof buf, p)) out = std::string(buf).substr(0, 64);
    pclose(p);
  }
  return out;
}

BattingLine AGame(long record, int hits) {
  BattingLine g{record, {}, ExtraCounts{1, 0, 0}};
  g.entered[kAB] = 4;
  g.entered[kH] = hits;
  return g;
}

class Seasons : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSmallCity(s.dir);
    League league = Load();
    league = StoreTeamGame(league, {AGame(1, 2), AGame(3, 1)}, "2025-06-01", {1, 2, 0, 0}).league;
    league = StoreTeamGame(league, {AGame(2, 1)}, "2025-07-04", {2, 1, 0, 0}).league;
    ExtraFiguresOf(league);  // the derived files are there too
  }
  League Load(const std::string& folder = "") {
    std::string note;
    return LoadLeague(HomeIn(folder.empty() ? s.dir.path() : folder), "CITY", note);
  }
  std::string Command(const std::vector<std::string>& args, int expected) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand(args, out, err), expected) << err.str();
    return out.str() + err.str();
  }
  std::string Season(const std::string& name) { return s.dir.File("CITY.seasons/" + name); }
  Session s;
};

TEST_F(Seasons, ClosingKeepsTheSeasonByteForByteAndStartsTheNextAtNought) {
  const Files before = Tree(s.dir.path());
  const std::string exportBefore = Command({"export", s.dir.File("CITY")}, 0);
  SeasonStart start = StartNewSeason(Load(), "");
  ASSERT_TRUE(start.result.ok()) << start.result.why;
  EXPECT_EQ(start.season, "2025");  // the year of its last game

  EXPECT_EQ(Tree(Season("2025")), before);  // every file, the derived ones too
  GameLog log = ReadGameLog(Load());
  ASSERT_EQ(log.entries.size(), 1u);
  const LogEntry& first = log.entries[0];
  EXPECT_EQ(first.kind, LogKind::kSeason);
  EXPECT_EQ(first.closedSeason, "2025");
  ASSERT_EQ(first.seasonFiles.size(), before.size());
  for (const auto& [name, hash] : first.seasonFiles) EXPECT_EQ(hash, Sha256Of(Season("2025/" + name))) << name;
  EXPECT_EQ((std::vector<std::pair<long, long>>{{1, 1}, {2, 2}, {3, 3}}), first.carried);

  League next = Load();
  ASSERT_EQ(next.PlayerCount(), 3);
  EXPECT_EQ(s.dir.Read("CITY.nam"), before.at("CITY.nam"));
  EXPECT_EQ(s.dir.Read("CITY.tms"), before.at("CITY.tms"));
  for (const auto& [record, identity] : next.loadedRecords) {
    EXPECT_EQ(ReadStatCounts(identity).v, BattingCounts{}.v) << record;
    EXPECT_EQ(identity.substr(kStatLineLength), Load(Season("2025")).loadedRecords.at(record).substr(kStatLineLength));
  }
  // The closed season reads as the league did before it was closed.
  EXPECT_EQ(Command({"export", s.dir.File("CITY"), "--season", "2025"}, 0), exportBefore);
  EXPECT_EQ(Tree(Season("2025")), before);  // and reading it wrote nothing

  const Files now = Tree(s.dir.path());
  SeasonStart again = StartNewSeason(Load(), "2025");
  EXPECT_EQ(again.result.refusal, Refusal::kInvalid);
  EXPECT_EQ(again.result.why, "A season named 2025 is kept already.");
  EXPECT_EQ(Tree(s.dir.path()), now);
  EXPECT_EQ(StartNewSeason(Load(), "../x").result.refusal, Refusal::kInvalid);
  EXPECT_EQ(Tree(s.dir.path()), now);
}

// A season is closed with its derived files caught up with its log, since
// no reader may write them once it is closed.
TEST_F(Seasons, ClosingKeepsTheDerivedFilesCaughtUpWithTheLog) {
  League league = Load();
  ASSERT_TRUE(StoreTeamGame(league, {AGame(1, 1)}, "2025-08-01", {1, 2, 3, 0}).ok());  // after the last reader
  ASSERT_TRUE(StartNewSeason(Load(), "2025").result.ok());
  const std::string log = s.dir.Read("CITY.seasons/2025/CITY.log");
  const size_t lines = static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
  EXPECT_EQ(s.dir.Read("CITY.seasons/2025/CITY.sum").size(), 16 + 56 * lines);
  ASSERT_TRUE(s.dir.Exists("CITY.seasons/2025/CITY.fig"));
  EXPECT_EQ(DerivedFileDifferences(Load(Season("2025"))), std::vector<std::string>{});
}

// A closed season is read, never written: from the write path and from
// every writing command, refused with the files as they were.
TEST_F(Seasons, AClosedSeasonRefusesEveryWriteAndKeepsItsBytes) {
  ASSERT_TRUE(StartNewSeason(Load(), "2025").result.ok());
  const Files kept = Tree(Season("2025"));
  League closed = Load(Season("2025"));
  EXPECT_EQ(closed.home.closedSeason, "2025");
  BattingCounts totals;
  totals[kAB] = 1;
  const std::vector<std::pair<const char*, std::function<WriteResult()>>> writes = {
      {"game", [&] { return StoreGames(closed, {AGame(1, 1)}); }},
      {"team game", [&] { return StoreTeamGame(closed, {AGame(1, 1)}, "2025-08-01", {1, 2, 3, 0}); }},
      {"totals", [&] { return StoreTotals(closed, 1, totals); }},
      {"roster", [&] { return ChangePlayer(closed, 1, "SMYTHE", "JOHN", 1); }},
      {"add", [&] { return AddPlayers(closed, {{"NEW", "PLAYER", 1}}); }},
      {"undo", [&] { return UndoEntry(closed, 1); }},
  };
  for (const auto& [what, write] : writes) {
    WriteResult r = write();
    EXPECT_EQ(r.refusal, Refusal::kClosed) << what;
    EXPECT_EQ(r.why, "Season 2025 is closed.") << what;
  }
  s.dir.Write("box.csv", "SMITH,JOHN,4,1,2,0,0,0,1,0,1,0,0\r\n");
  s.dir.Write("roster.csv", "NEW,PLAYER,1\r\n");
  const std::string league = Season("2025/CITY");
  for (std::vector<std::string> args : {std::vector<std::string>{"game", league, s.dir.File("box.csv")},
                                        {"game", league, s.dir.File("box.csv"), "--dry-run"},
                                        {"import", league, s.dir.File("roster.csv")},
                                        // refused before its file is read
                                        {"game", league, s.dir.File("no-such-box.csv")},
                                        {"import", league, s.dir.File("no-such-roster.csv")},
                                        {"undo", league, "1"},
                                        {"check", league, "--repair"},
                                        {"check", s.dir.File("CITY"), "--season", "2025", "--repair"},
                                        {"season", "new", league}})
    EXPECT_EQ(Command(args, 1), "hitbook: Season 2025 is closed.\n") << args[0];
  // Reading every way leaves it as it was, its derived files too.
  for (const char* format : {"text", "json"}) Command({"log", league, "--format", format}, 0);
  Command({"standings", s.dir.File("CITY"), "--season", "2025"}, 0);
  Command({"check", league}, 0);
  EXPECT_EQ(Tree(Season("2025")), kept);
  fs::remove(Season("2025/CITY.sum"));
  fs::remove(Season("2025/CITY.fig"));
  const Files bare = Tree(Season("2025"));
  Command({"export", league}, 0);
  EXPECT_EQ(Tree(Season("2025")), bare);  // no summary is made for it
}

TEST_F(Seasons, TheListTellsEachSeasonAndTheOpenOne) {
  ASSERT_TRUE(StartNewSeason(Load(), "").result.ok());
  EXPECT_EQ(Command({"seasons", s.dir.File("CITY"), "--format", "csv"}, 0),
            "season,open,first,last,games,players\r\n"
            "2025,no,2025-06-01,2025-07-04,2,3\r\n"
            "open,yes,,,0,3\r\n");
  EXPECT_NE(Command({"export", s.dir.File("CITY"), "--season", "1999"}, 1).find("no season 1999 is kept"),
            std::string::npos);
}

// Every file call of a close fails in turn, and the process dies at each:
// the league is as it was (and closes again under the same name) or the
// new season stands whole beside a whole copy of the old.
TEST_F(Seasons, AFailureOrACrashAtAnyCallLeavesTheLeagueOrTheNewSeasonWhole) {
  const Files before = Tree(s.dir.path());
  ASSERT_TRUE(StartNewSeason(Load(), "2025").result.ok());
  const Files after = LeagueOnly(Tree(s.dir.path()));
  const std::string dir = s.dir.path();
  auto judge = [&](long n, const char* how) {
    League league = Load();  // a start cut off after its log is finished here, a half-made copy removed
    Files now = Tree(dir);
    Files mine = LeagueOnly(now);
    // Untouched: the whole folder as before, no season kept and no copy
    // beside it (a crash may leave only a temporary beside a file it
    // replaced, and the seasons folder it made, empty).
    Files bare = WithoutTemporaries(now);
    if (bare.size() == before.size() + 1 && bare.count("CITY.seasons/")) bare.erase("CITY.seasons/");
    bool untouched = bare == before, whole = true;
    for (const auto& [name, bytes] : after)
      if (name.find(".log") == std::string::npos) whole = whole && mine.count(name) && mine[name] == bytes;
    whole = whole && ReadGameLog(league).entries.size() == 1 && Tree(Season("2025")) == before;
    EXPECT_TRUE(untouched || whole) << how << " at call " << n << ": " << Differing(bare, before);
    if (untouched) {
      EXPECT_TRUE(StartNewSeason(league, "2025").result.ok()) << how << ": no second close after call " << n;
    }
  };
  long points = 0;
  for (long n = 1;; ++n) {
    PutBack(dir, before);
    League league = Load();
    IoSetFaultPlan({n, EIO, false});
    bool told = false;
    try {
      told = !StartNewSeason(league, "2025").result.ok();
    } catch (const DosError&) {
      told = true;
    }
    bool reached = IoFaultHappened();
    IoSetFaultPlan({});
    if (!reached) break;
    ++points;
    if (told && Tree(dir) != before) {
      // Only a fault that stays can keep the copy: then the next open goes on.
      EXPECT_TRUE(Tree(Season("2025")) == before || WithoutTemporaries(Tree(dir)) == before) << "refused at call " << n << ": " << Differing(Tree(dir), before);
    }
    judge(n, "a failure");
  }
  EXPECT_GT(points, 10);
  for (long n = 1; n < 300; ++n) {
    PutBack(dir, before);
    int status = InChild([&] {
      League league = Load();
      IoSetFaultPlan({n, EIO, true});
      StartNewSeason(league, "2025");
      return 0;
    });
    if (status == 0) break;
    EXPECT_EQ(status, 100 + SIGKILL);
    judge(n, "a crash");
  }
}

// A player who leaves during the season and is deleted keeps his games in
// that season's history once it is closed: its list, its team totals and
// the careers; the new season does not carry him.
TEST_F(Seasons, APlayerDeletedDuringTheSeasonKeepsHisGamesInItsHistory) {
  League league = Load();
  for (std::string& line : league.playerLines)
    if (EntryRecordNumber(line) == 2) line[0] = '*';
  league.deletionMarks = 1;
  ASSERT_TRUE(DeleteMarkedPlayers(league).ok());
  ASSERT_TRUE(StartNewSeason(Load(), "2025").result.ok());
  League closed = Load(Season("2025"));
  ASSERT_EQ(closed.PlayerCount(), 3);
  TeamTable totals = ComputeTeamTotals(closed, ExtraFiguresOf(closed));
  EXPECT_EQ(totals[2].v[kAB], 12);
  EXPECT_EQ(totals[2].v[kH], 3);
  bool found = false;
  for (const Career& c : CareersOf(Load()))
    if (c.last == "JONES") {
      found = true;
      EXPECT_EQ(c.total.counts[kAB], 12);
      EXPECT_EQ(c.seasons.size(), 1u);
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(Load().PlayerCount(), 2);  // the new season carries only the live players
}

// What a close did not make is never removed, nor followed: a link or a
// folder of someone else's where the close builds its copy, or a season
// folder that is a link, refuses the close with everything as it was.
TEST_F(Seasons, ALinkOrAForeignFolderInItsWayIsRefusedAndNothingIsDeleted) {
  TempDir elsewhere;
  elsewhere.Write("precious.txt", "keep me");
  const std::vector<std::pair<const char*, std::function<void()>>> plants = {
      {"a link to the league's folder",
       [&] {
         fs::create_directory(s.dir.File("CITY.seasons"));
         fs::create_directory_symlink("..", s.dir.File("CITY.seasons/.2025.new"));
       }},
      {"a link elsewhere",
       [&] {
         fs::create_directory(s.dir.File("CITY.seasons"));
         fs::create_directory_symlink(elsewhere.path(), s.dir.File("CITY.seasons/.2025.new"));
       }},
      {"a folder holding a file of someone's",
       [&] {
         fs::create_directories(s.dir.File("CITY.seasons/.2025.new"));
         std::ofstream(s.dir.File("CITY.seasons/.2025.new/notes.txt")) << "mine";
       }},
      {"the seasons folder a link", [&] { fs::create_directory_symlink(elsewhere.path(), s.dir.File("CITY.seasons")); }},
  };
  const Files clean = Tree(s.dir.path());
  for (const auto& [what, plant] : plants) {
    PutBack(s.dir.path(), clean);
    plant();
    const Files before = Tree(s.dir.path());
    const Files there = Tree(elsewhere.path());
    bool refused = false;
    try {
      refused = !StartNewSeason(Load(), "2025").result.ok();
    } catch (const DosError&) {
      refused = true;
    }
    EXPECT_TRUE(refused) << what;
    Load();
    EXPECT_EQ(Differing(Tree(s.dir.path()), before), "") << what;
    EXPECT_EQ(Tree(elsewhere.path()), there) << what;
  }
}

// The new player file cannot be written and the old log cannot be put
// back either: the copy is the only one of the old log, so it stays, and
// the next open finishes the new season from it.
TEST_F(Seasons, TwoFailuresInARowKeepTheOnlyCopyAndTheNextOpenFinishes) {
  const Files before = Tree(s.dir.path());
  League first = Load();
  IoSetFaultPlan({});
  ASSERT_TRUE(StartNewSeason(first, "2025").result.ok());
  long datRename = 0;
  for (size_t i = 0; i < IoJournal().size() && !datRename; ++i)
    if (IoJournal()[i].call == IoCall::kRename && IoJournal()[i].file.find("CITY.dat") != std::string::npos)
      datRename = static_cast<long>(i) + 1;
  ASSERT_GT(datRename, 0);
  const Files after = Tree(s.dir.path());
  PutBack(s.dir.path(), before);
  League league = Load();
  IoFaultPlan plan{datRename, EIO, false};
  plan.failToo = datRename;
  plan.failTooWhere = "CITY.log";
  IoSetFaultPlan(plan);
  EXPECT_THROW(StartNewSeason(league, "2025"), DosError);
  IoSetFaultPlan({});
  std::string note;
  LoadLeague(HomeIn(s.dir.path()), "CITY", note);
  EXPECT_EQ(note, "Finished starting the season after 2025 that was cut off.");
  EXPECT_EQ(Tree(Season("2025")), before);
  EXPECT_EQ(s.dir.Read("CITY.dat"), after.at("CITY.dat"));
  EXPECT_EQ(s.dir.Read("CITY.log"), after.at("CITY.log"));
}

// A season with nothing played is not closed; and a season start whose
// player file is already all nought is never "finished" again by readers.
TEST(SeasonsEmpty, NothingPlayedIsNotClosedAndNoReaderRewritesTheFiles) {
  Session s;
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}}, {{"SMITH", "JOHN", 1, {}}, {"HALL", "ED", 1, {}}});
  std::string note;
  const Files before = Tree(s.dir.path());
  SeasonStart start = StartNewSeason(LoadLeague(HomeIn(s.dir.path()), "CITY", note), "2026");
  EXPECT_EQ(start.result.refusal, Refusal::kInvalid);
  EXPECT_EQ(start.result.why, "The season has no game and no figure: there is nothing to close.");
  EXPECT_EQ(Tree(s.dir.path()), before);

  // As an earlier version left such a close: the log's one line names the
  // player file as it still is.
  std::string dat = s.dir.Read("CITY.dat");
  s.dir.Write("CITY.log", SeasonStartLine("2026-12-01T10:00:00", "2026", {{"CITY.dat", Sha256Hex(dat)}}, {{1, 1}, {2, 2}}));
  const std::string stamp = DosFileStamp(s.dir.File("CITY.dat"));
  for (int i = 0; i < 2; ++i) {
    LoadLeague(HomeIn(s.dir.path()), "CITY", note);
    EXPECT_EQ(note, "");
  }
  EXPECT_EQ(DosFileStamp(s.dir.File("CITY.dat")), stamp);
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
}

}  // namespace
