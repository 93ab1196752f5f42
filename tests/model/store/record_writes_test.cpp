#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "model/store/league_files.h"
#include "model/log/game_log.h"
#include "model/store/record_writes.h"
#include "host/dos.h"
#include "support/league_fixture.h"
#include "base/program_state.h"

namespace {

class RecordWrites : public ::testing::Test {
 protected:
  League Load() {
    std::string note;
    return LoadLeague(DataDriveHome(), "CITY", note);
  }
  std::string Files() { return s.dir.Read("CITY.nam") + s.dir.Read("CITY.tms") + s.dir.Read("CITY.dat"); }
  Session s;
};

// HBP, SF and SH live in the log only, but the write path holds them to the
// same 0 to 999 as every figure.
TEST_F(RecordWrites, ExtrasAbove999AreRefusedAndNothingIsWritten) {
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}}, {{"SMITH", "JOHN", 1, {}}});
  const std::string before = Files();
  for (ExtraCounts extras : {ExtraCounts{1000, 0, 0}, {0, 1000, 0}, {0, 0, 1000}, {-1, 0, 0}}) {
    BattingLine line{1, {}, extras};
    line.entered[kAB] = 1;
    WriteResult r = StoreGames(Load(), {line});
    EXPECT_EQ(r.refusal, Refusal::kInvalid);
    EXPECT_EQ(r.why, "A figure must be from 0 to 999.");
  }
  BattingLine fits{1, {}, ExtraCounts{999, 999, 999}};
  fits.entered[kAB] = 1;
  EXPECT_EQ(Files(), before);
  EXPECT_FALSE(s.dir.Exists("CITY.log"));
  EXPECT_TRUE(StoreGames(Load(), {fits}).ok());
}

// A deleted player comes back by an undo only while the league has room:
// counted in the table this copy holds, and again under the lock, where
// another copy may have filled it meanwhile.
TEST_F(RecordWrites, AnUndoBringsNoDeletedPlayerBackIntoAFullLeague) {
  std::vector<FixturePlayer> players;
  for (int i = 0; i < 250; ++i) players.push_back({"P" + std::to_string(i), "X", 1, {}});
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}}, players);
  League league = Load();
  league.playerLines[0][0] = '*';
  league.deletionMarks = 1;
  ASSERT_TRUE(DeleteMarkedPlayers(league).ok());  // entry 1
  League stale = Load();                          // 249 players
  WriteResult added = AddPlayers(stale, {{"NEW", "ONE", 1}});  // entry 2: 250 again
  ASSERT_TRUE(added.ok()) << added.why;
  const std::string before = Files() + s.dir.Read("CITY.log");
  const std::string noRoom = "The league has 250 players: there is no room to bring this one back.";
  for (const League& copy : {Load(), stale}) {
    WriteResult r = UndoEntry(copy, 1);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.why, noRoom) << copy.PlayerCount();
    EXPECT_EQ(Files() + s.dir.Read("CITY.log"), before);
  }
}

// Entry numbers run up to 2^53 - 1 (a JSON number every reader holds
// exactly) and no further: the change past it is refused whole.
TEST_F(RecordWrites, TheLastEntryNumberIsTheLimit) {
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}}, {{"SMITH", "JOHN", 1, {}}});
  BattingLine line{1, {}, {}};
  line.entered[kAB] = 1;
  ASSERT_TRUE(StoreGames(Load(), {line}).ok());
  std::string log = s.dir.Read("CITY.log");
  log.replace(log.find("\"entry\":1,"), 10, "\"entry\":9007199254740990,");
  s.dir.Write("CITY.log", log);
  WriteResult last = StoreGames(Load(), {line});
  ASSERT_TRUE(last.ok()) << last.why;
  EXPECT_NE(s.dir.Read("CITY.log").find("\"entry\":9007199254740991,"), std::string::npos);
  const std::string before = Files() + s.dir.Read("CITY.log");
  EXPECT_THROW(StoreGames(Load(), {line}), DosError);
  EXPECT_EQ(Files() + s.dir.Read("CITY.log"), before);
}

// Two programs adding players at once, each through its own lock and
// check: every record of both is there.
TEST(ConcurrentCopies, TwoProgramsAddingPlayersLoseNone) {
  TempDir dir;
  dir.Write("CITY.nam", "City\r\n");
  dir.Write("CITY.dat", "");
  constexpr int kEach = 60;
  auto adder = [&](char who) {
    return [&, who] {
      League league;
      league.home = HomeIn(dir.path());
      league.fileName = "CITY";
      for (int i = 0; i < kEach; ++i) {
        std::string name = std::string(1, who) + std::to_string(i);
        WriteResult added = AddPlayers(league, {{name, name, 0}});
        if (!added.ok()) return 1;
        league = added.league;
      }
      return 0;
    };
  };
  fflush(nullptr);
  pid_t a = fork();
  if (a == 0) _exit(adder('A')());
  pid_t b = fork();
  if (b == 0) _exit(adder('B')());
  int sa = 0, sb = 0;
  waitpid(a, &sa, 0);
  waitpid(b, &sb, 0);
  EXPECT_EQ(WEXITSTATUS(sa), 0);
  EXPECT_EQ(WEXITSTATUS(sb), 0);
  std::string dat = dir.Read("CITY.dat");
  ASSERT_EQ(dat.size(), static_cast<size_t>(2 * kEach * kPlayerRecordLength));
  std::set<std::string> names;
  for (size_t r = 0; r < dat.size() / kPlayerRecordLength; ++r) names.insert(dat.substr(r * kPlayerRecordLength, 4));
  EXPECT_EQ(names.size(), static_cast<size_t>(2 * kEach));
}

}  // namespace

namespace {

class CutOff : public ::testing::Test {
 protected:
  void SetUp() override { WriteSmallCity(s.dir); }
  League Load(std::string& note) { return LoadLeague(HomeIn(s.dir.path()), "CITY", note); }
  League Load() {
    std::string note;
    return Load(note);
  }
  // A team game whose log entries were flushed and whose records never
  // came: another copy died between the two.
  void CutOffAGame(const std::vector<BattingLine>& lines) {
    const std::string dat = s.dir.Read("CITY.dat");
    ASSERT_TRUE(StoreTeamGame(Load(), lines, "2026-05-14", {1, 2, 5, 4}).ok());
    s.dir.Write("CITY.dat", dat);
  }
  Session s;
};

// A copy that loaded the league before another died part way stores
// nothing after the cut-off change; reading the league again finishes it,
// and then its own change goes through.
TEST_F(CutOff, AStaleCopyStoresNothingAfterItAndTheNextLoadFinishesIt) {
  League stale = Load();
  CutOffAGame({HitsLine(1, 4, 2), HitsLine(3, 3, 1)});
  const std::string log = s.dir.Read("CITY.log"), dat = s.dir.Read("CITY.dat");
  WriteResult r = StoreGames(stale, {HitsLine(2, 4, 1)});
  EXPECT_EQ(r.refusal, Refusal::kChanged);
  EXPECT_EQ(s.dir.Read("CITY.log"), log);
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  ASSERT_TRUE(RefreshLeague(stale));
  EXPECT_TRUE(StoreGames(stale, {HitsLine(2, 4, 1)}).ok());
  for (const LogEntry& e : ReadGameLog(Load()).entries) EXPECT_TRUE(e.applied) << "entry " << e.entry;
}

// The lines of a change whose last entry never reached the log are taken
// back, a line of noughts (which leaves its record as it was) among them.
TEST_F(CutOff, ALineOfNoughtsIsTakenBackWithTheRest) {
  const std::string dat = s.dir.Read("CITY.dat");
  CutOffAGame({HitsLine(1, 4, 2), HitsLine(3, 0, 0)});
  std::string log = s.dir.Read("CITY.log");
  log.erase(log.rfind('\n', log.size() - 2) + 1);  // the result's line never came
  s.dir.Write("CITY.log", log);
  std::string note;
  Load(note);
  EXPECT_EQ(s.dir.Read("CITY.log"), "");
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  EXPECT_TRUE(StoreTeamGame(Load(), {HitsLine(1, 4, 2), HitsLine(3, 0, 0)}, "2026-05-14", {1, 2, 5, 4}).ok());
}

}  // namespace

namespace {

// A team game goes back only while no later change of one of its players
// stands; the later change found whatever the history before the game.
TEST(UndoOfATeamGame, WaitsForALaterChangeOfItsPlayersToBeUndone) {
  Session s;
  WriteSmallCity(s.dir);
  auto load = [&] {
    std::string note;
    return LoadLeague(HomeIn(s.dir.path()), "CITY", note);
  };
  for (int day = 1; day <= 3; ++day)  // some history before it
    ASSERT_TRUE(StoreTeamGame(load(), {HitsLine(1, 3, 1)}, "2026-05-0" + std::to_string(day), {1, 2, 0, day}).ok());
  ASSERT_TRUE(StoreTeamGame(load(), {HitsLine(1, 4, 2), HitsLine(3, 3, 1)}, "2026-05-14", {1, 2, 5, 4}).ok());  // entries 7-9
  ASSERT_TRUE(StoreGames(load(), {HitsLine(3, 2, 0)}).ok());                                                 // entry 10
  const std::string dat = s.dir.Read("CITY.dat");
  WriteResult held = UndoEntry(load(), 9);
  EXPECT_EQ(held.refusal, Refusal::kUndo);
  EXPECT_EQ(held.why, "Entry 9 was not undone: entry 10 changed HALL, ED later; undo that first.");
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  ASSERT_TRUE(UndoEntry(load(), 10).ok());
  EXPECT_TRUE(UndoEntry(load(), 8).ok());  // a line of the game: the whole game
  EXPECT_EQ(UndoEntry(load(), 9).why, "Entry 9 was undone already.");
}

}  // namespace
