#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "model/store/record_writes.h"
#include "host/dos.h"
#include "model/batting/batting_line.h"
#include "support/child.h"
#include "base/program_state.h"
#include "support/league_fixture.h"

namespace {

class GameLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}, {"Bears", ""}}, players);
    original = s.dir.Read("CITY.dat");
  }
  // A game of AB 4, H 2 for a record.
  static BattingLine Game(long record) {
    BattingLine g{record, {}, {}};
    g.entered[kAB] = 4;
    g.entered[kH] = 2;
    return g;
  }
  // Undoes the entry; "" when done (the league follows), else why not.
  static std::string Undo(League& league, long number) {
    WriteResult r = UndoEntry(league, number);
    if (r.ok()) league = r.league;
    return r.why;
  }
  static void Store(League& league, WriteResult r) {
    ASSERT_TRUE(r.ok()) << r.why;
    league = r.league;
  }
  std::vector<FixturePlayer> players = {{"SMITH", "JOHN", 1, {10, 0, 3, 4, 1, 0, 0, 0, 1, 0, 0, 0}},
                                        {"JONES", "AL", 2, {8, 1, 2, 2, 0, 0, 0, 1, 0, 3, 1, 0}},
                                        {"HALL", "ED", 1, {}}};
  Session s;
  std::string original;
};

TEST_F(GameLogTest, ChangesAreUndoneNewestFirstAndOutOfOrderIsRefused) {
  League& league = CurrentLeague();
  LoadCurrent("CITY");
  Store(league, StoreGames(league, {Game(1)}));
  BattingCounts corrected;
  corrected[kAB] = 18;
  corrected[kH] = 7;
  Store(league, StoreTotals(league, 1, corrected));
  Store(league, ChangePlayer(league, 1, "SMYTHE", "JON", 2));
  league.playerLines[1][0] = '*';
  league.deletionMarks = 1;
  Store(league, DeleteMarkedPlayers(league));
  EXPECT_EQ(Undo(league, 1), "Entry 1 was not undone: entry 2 changed the same player later; undo that first.");
  EXPECT_EQ(Undo(league, 2), "Entry 2 was not undone: entry 3 changed the same player later; undo that first.");
  for (long n : {4, 3, 2, 1}) EXPECT_EQ(Undo(league, n), "") << n;
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  EXPECT_EQ(league.PlayerCount(), 3);  // the deleted player is back in the list
  EXPECT_EQ(Undo(league, 99), "There is no entry 99 in the game log.");
}

TEST_F(GameLogTest, AnAddedPlayerUndoneLeavesTheListAgain) {
  League& league = CurrentLeague();
  LoadCurrent("CITY");
  WriteResult added = AddPlayers(league, {{"NEW", "NED", 1}});
  ASSERT_EQ(added.firstRecord, 4);
  league = added.league;
  EXPECT_EQ(league.PlayerCount(), 4);
  EXPECT_EQ(Undo(league, 1), "");
  EXPECT_EQ(s.dir.Read("CITY.dat")[3 * kPlayerRecordLength], '*');
  EXPECT_EQ(league.PlayerCount(), 3);
}

// The program dies between writing the log entry and the record: the next
// open finishes the change from the log, and says so once.
TEST_F(GameLogTest, ACrashBetweenTheLogAndTheRecordIsFinishedAtTheNextOpen) {
  std::string dir = s.dir.path();
  int status = InChild([&] {
    Session child;
    State().drives = Drives(dir);
    std::string note;
    League league = LoadLeague(DataDriveHome(), "CITY", note);
    // The player file may not grow: the record write kills the process, as a
    // power cut would, after the log entry was flushed.
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(3 * kPlayerRecordLength);
    setrlimit(RLIMIT_FSIZE, &limit);
    AddPlayers(league, {{"LOST", "LOU", 1}});
    return 0;
  });
  EXPECT_EQ(status, 100 + SIGXFSZ);
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  EXPECT_EQ(LoadCurrent("CITY"), "Finished entry 1 that was cut off.");
  EXPECT_EQ(LoadCurrent("CITY"), "") << "said once";
  GameLog log = ReadGameLog(CurrentLeague());
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].kind, LogKind::kAdd);
  EXPECT_TRUE(log.entries[0].applied);
  EXPECT_EQ(CurrentLeague().PlayerCount(), 4);
  EXPECT_EQ(Undo(CurrentLeague(), 1), "");
  EXPECT_EQ(s.dir.Read("CITY.dat").substr(0, original.size()), original);
}

// A torn last line was never an entry: the next change takes its place.
TEST_F(GameLogTest, ATornLastLineIsIgnoredWithANoteAndTheNextChangeTakesItsPlace) {
  LoadCurrent("CITY");
  Store(CurrentLeague(), StoreGames(CurrentLeague(), {Game(1)}));
  s.dir.Write("CITY.log", s.dir.Read("CITY.log") + "{\"entry\":2,\"ti");
  EXPECT_EQ(LoadCurrent("CITY"), "The game log's last line was never finished; it was ignored.");
  Store(CurrentLeague(), StoreGames(CurrentLeague(), {Game(2)}));
  GameLog log = ReadGameLog(CurrentLeague());
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[1].entry, 2);
  EXPECT_EQ(log.note, "");
  EXPECT_TRUE(log.entries[1].applied);
  EXPECT_EQ(s.dir.Read("CITY.log").find("{\"entry\":2,\"ti\n"), std::string::npos);
}

// A torn line longer than any entry can be is no entry cut short but damage:
// it is kept, closed, and the next change stands after it.
TEST_F(GameLogTest, ATornLineLongerThanAnyEntryIsKeptAsDamage) {
  LoadCurrent("CITY");
  Store(CurrentLeague(), StoreGames(CurrentLeague(), {Game(1)}));
  const std::string torn = std::string(70 << 10, '[');
  s.dir.Write("CITY.log", s.dir.Read("CITY.log") + torn);
  LoadCurrent("CITY");
  Store(CurrentLeague(), StoreGames(CurrentLeague(), {Game(2)}));
  EXPECT_NE(s.dir.Read("CITY.log").find(torn + "\n{\"entry\":2,"), std::string::npos);
  GameLog log = ReadGameLog(CurrentLeague());
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.note, "1 damaged line(s) of the game log were ignored.");
}

// A line longer than any entry can be is damage: skipped without being read
// whole, and the entries around it stand.
TEST_F(GameLogTest, ALineLongerThanAnyEntryIsSkippedUnread) {
  LoadCurrent("CITY");
  Store(CurrentLeague(), StoreGames(CurrentLeague(), {Game(1)}));
  s.dir.Write("CITY.log", s.dir.Read("CITY.log") + std::string(3 << 20, '[') + "\n");
  EXPECT_EQ(LoadCurrent("CITY"), "");  // loading reads the log's tail alone
  Store(CurrentLeague(), StoreGames(CurrentLeague(), {Game(2)}));
  GameLog log = ReadGameLog(CurrentLeague());
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[1].entry, 2);
  EXPECT_EQ(log.note, "1 damaged line(s) of the game log were ignored.");
}

// Two copies storing games for different players at once: every entry and
// every game is kept, each entry with its own number.
TEST_F(GameLogTest, TwoCopiesStoringGamesLoseNoEntryAndNoGame) {
  std::string dir = s.dir.path();
  auto storer = [&](long record) {
    return [&, record] {
      Session child;
      State().drives = Drives(dir);
      std::string note;
      League league = LoadLeague(DataDriveHome(), "CITY", note);
      for (int i = 0; i < 30; ++i) {
        BattingLine game{record, {}, {}};
        game.entered[kAB] = 1;
        WriteResult stored = StoreGames(league, {game});
        if (!stored.ok()) return 1;
        league = stored.league;
      }
      return 0;
    };
  };
  std::fflush(nullptr);
  pid_t other = fork();
  if (other == 0) _exit(InChild(storer(1)));
  EXPECT_EQ(InChild(storer(2)), 0);
  int status = 0;
  waitpid(other, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  LoadCurrent("CITY");
  EXPECT_EQ(ReadStatCounts(CurrentLeague().playerLines[0])[kAB], 10 + 30);
  EXPECT_EQ(ReadStatCounts(CurrentLeague().playerLines[1])[kAB], 8 + 30);
  GameLog log = ReadGameLog(CurrentLeague());
  ASSERT_EQ(log.entries.size(), 60u);
  std::set<long> numbers;
  for (auto& e : log.entries) {
    numbers.insert(e.entry);
    EXPECT_TRUE(e.applied) << e.entry;
  }
  EXPECT_EQ(numbers.size(), 60u);
  EXPECT_EQ(*numbers.rbegin(), 60);
}

}  // namespace

namespace {

}  // namespace
