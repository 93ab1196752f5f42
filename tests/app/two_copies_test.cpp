#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>

#include "model/log/log_queries.h"
#include "model/store/league_files.h"
#include "model/store/record_writes.h"
#include "model/seasons/standings.h"
#include "host/dos.h"
#include "host/printer.h"
#include "base/program_state.h"
#include "support/child.h"
#include "support/league_fixture.h"

namespace {

const std::string kHome = PcKey(KeyName::kHome);

class TwoCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}}, players);
    s.term.Type(" 1C");
  }
  // Opens the 30th player's game form and types AB 4, H 2, then confirms and stores.
  void StoreGameForLastPlayer() {
    s.term.Type("2");
    s.term.Key(PcKey(KeyName::kEnd));  // End
    s.term.Type("\r1");
    s.term.Type("4\r2\x1bYY");
  }
  std::vector<FixturePlayer> players = std::vector<FixturePlayer>(30, FixturePlayer{"Smith", "John", 1, {}});
  Session s;
};

// Another copy deleted the player while his form was open: the game is not
// stored, the player stays deleted, the rest of the league is read again.
TEST_F(TwoCopies, AStaleCopyDoesNotBringADeletedPlayerBack) {
  std::string changed;
  s.term.Type("2");
  s.term.Key(PcKey(KeyName::kEnd));
  s.term.Type("\r1");
  s.term.Do([&] {
    std::string dat = s.dir.Read("CITY.dat");
    dat[29 * kPlayerRecordLength] = '*';
    s.dir.Write("CITY.dat", dat);
    changed = dat;
  });
  s.term.Type("4\r2\x1bYY");
  s.term.Do([&] {
    EXPECT_TRUE(ScreenHas("Player deleted outside this screen; nothing stored. Hit any key.")) << Screen();
  });
  s.term.Type(" ");
  s.Run();
  EXPECT_EQ(s.dir.Read("CITY.dat"), changed);
  EXPECT_EQ(CurrentLeague().PlayerCount(), 29);
  EXPECT_TRUE(ScreenHas("Stats are sorted by")) << "still on the list\n" << Screen();
}

TEST_F(TwoCopies, AFileEmptiedMeanwhileGetsNoBlankRecords) {
  s.term.Type("2");
  s.term.Key(PcKey(KeyName::kEnd));
  s.term.Type("\r1");
  s.term.Do([&] { s.dir.Write("CITY.dat", ""); });
  s.term.Type("4\r2\x1bYY ");
  s.Run();
  EXPECT_EQ(s.dir.Read("CITY.dat"), "");
  EXPECT_EQ(CurrentLeague().PlayerCount(), 0);
}

// A game stored for the same player by another copy while his form was
// open: the figures are read again, the form opens again with what was
// typed, and storing it then adds to both.
TEST_F(TwoCopies, AGameStoredMeanwhileIsReadAndTheTypedOneKept) {
  auto otherCopyStores = [] {
    std::string note;
    League other = LoadLeague(DataDriveHome(), "CITY", note);
    BattingLine line{30, {}, {}};
    line.entered[kAB] = 3;
    line.entered[kH] = 1;
    ASSERT_TRUE(StoreGames(other, {line}, "2026-05-01").ok());
  };
  s.term.Type("2");
  s.term.Key(PcKey(KeyName::kEnd));
  s.term.Type("\r1");
  s.term.Do(otherCopyStores);
  s.term.Type("4\r2\x1bYY");
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("The league was changed outside this screen; its figures were read again.")) << Screen();
    EXPECT_EQ(TextAt(8, 17, 3), "  4");   // the typed at-bats
    EXPECT_TRUE(ScreenHas("Smith      J 01  .333  .333  .333   3   0   1")) << Screen();  // the other copy's game
  });
  s.term.Type("\x1bYY");
  s.term.Do([&] {
    EXPECT_EQ(s.dir.Read("CITY.dat").substr(29 * kPlayerRecordLength + 33, 4), "   7") << "3 + 4 at-bats";
  });
  // Changed again while the list is shown: back on the menu, it says so.
  s.term.Do(otherCopyStores);
  s.term.Type("\x1b");
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("The league was changed outside this screen; its figures were read again.")) << Screen();
  });
  s.Run();
  EXPECT_EQ(CurrentLeague().playerLines[29].substr(34, 3), " 10");
}

// Another process holds the player file's lock: the user is asked, may give
// up with nothing stored, and stores once the lock is free.
TEST_F(TwoCopies, AHeldLockAsksWhetherToTryAgain) {
  int fd = open(s.dir.File("CITY.dat").c_str(), O_RDONLY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);  // another open file: the program's own lock must wait
  std::string before = s.dir.Read("CITY.dat");
  StoreGameForLastPlayer();
  s.term.Do([] { EXPECT_TRUE(ScreenHas("League in use by another copy. Try Again? (Y/N)")) << Screen(); });
  s.term.Type("Y");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("League in use by another copy. Try Again? (Y/N)")); });
  s.term.Type("N");
  s.term.Do([&] {
    EXPECT_TRUE(ScreenHas("The league is in use by another copy. Nothing was stored. Hit any key.")) << Screen();
    EXPECT_EQ(s.dir.Read("CITY.dat"), before);
  });
  s.term.Type(" ");
  StoreGameForLastPlayer();
  s.term.Do([&] {
    EXPECT_TRUE(ScreenHas("League in use by another copy. Try Again? (Y/N)"));
    flock(fd, LOCK_UN);
  });
  s.term.Type("Y");
  s.Run();
  close(fd);
  EXPECT_EQ(s.dir.Read("CITY.dat").substr(29 * kPlayerRecordLength + 33, 4), "   4");
  EXPECT_EQ(CurrentLeague().playerLines[29].substr(33, 4), "   4");
}

TEST(TwoCopiesSaving, LeagueInformationSavedAtOnceByTwoCopiesBothComplete) {
  TempDir dir;
  WriteLeague(dir, "CITY", "City", {{"Tigers", "Jones"}}, {});
  auto saver = [&](const char* name) {
    return [&dir, name] {
      Session s;
      State().drives = Drives(dir.path());
      CurrentLeague().home = DataDriveHome();
      CurrentLeague().fileName = "CITY";
      LoadCurrent("CITY");
      CurrentLeague().name = name;
      for (int i = 0; i < 200; ++i) SaveLeagueInfo(CurrentLeague());
      return 0;
    };
  };
  std::fflush(nullptr);
  pid_t a = fork();
  if (a == 0) _exit(InChild(saver("First")));
  int b = InChild(saver("Second"));
  int sa = 0;
  waitpid(a, &sa, 0);
  EXPECT_EQ(WEXITSTATUS(sa), 0);
  EXPECT_EQ(b, 0);
  std::string nam = dir.Read("CITY.nam");
  EXPECT_TRUE(nam == "First\r\n" || nam == "Second\r\n") << nam;
  EXPECT_EQ(dir.Read("CITY.tms").size(), 12u * kTeamRecordLength);
  EXPECT_EQ(dir.List().size(), 3u);  // no temporary left behind
}

// The configuration belongs to where the program starts, not to drive C:.
TEST(StartDirectory, ConfigurationStaysThereWhateverDriveCIs) {
  Session s;
  TempDir data;
  State().drives.Map('C', data.path());
  s.term.Type("Y ");
  s.Run();
  EXPECT_EQ(s.dir.Read("hitbook.cfg"), "C\r\n");
  EXPECT_TRUE(data.List().empty());
}

TEST(StartDirectory, AMissingDataFolderIsReportedWhenALeagueIsLookedFor) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  State().drives.Map('C', s.dir.File("gone"));
  s.term.Type(" 1");
  RunResult r = s.Run(1);
  EXPECT_NE(r.farewell.find("Data folder not found: " + s.dir.File("gone") + " (error 71)"), std::string::npos)
      << r.farewell;
}

TEST(PrinterNotReady, APipeWithNoReaderAsksAndNothingHangs) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}}, {{"Smith", "John", 1, {}}});
  ASSERT_EQ(mkfifo(s.dir.File("lp").c_str(), 0644), 0);
  PrinterSetDestination(s.dir.File("lp"));
  s.term.Type(" 1C51Y");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Printer not Ready. Try Again? (Y/N)")) << Screen(); });
  s.term.Type("Y");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Printer not Ready. Try Again? (Y/N)")); });
  s.term.Type("N");
  s.Run();
  EXPECT_TRUE(ScreenHas("Printed Reports")) << Screen();
}

}  // namespace

namespace {

// Two copies store the same team game at the same moment: both wait on the
// lock that a third holds, and when it goes the game is stored once; the
// second is told it is stored already.
TEST(TwoCopiesAtOnce, TheSameTeamGameIsStoredOnce) {
  Session s;
  WriteSmallCity(s.dir);
  const std::string dir = s.dir.path();
  int held = open(s.dir.File("CITY.dat").c_str(), O_RDWR);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  pid_t copies[2];
  for (long record : {1L, 3L}) {  // each copy its own player of the team, so only the game itself clashes
    pid_t& pid = copies[record == 1 ? 0 : 1];
    std::fflush(nullptr);
    pid = fork();
    if (pid == 0) {
      int code = 98;
      try {
        State().drives = Drives(dir);
        State().drives.retry = ([](const std::string&) { return true; });
        std::string note;
        League league = LoadLeague(DataDriveHome(), "CITY", note);
        BattingLine line{record, {}, {}};
        line.entered[kAB] = 4;
        line.entered[kH] = 2;
        WriteResult r = StoreTeamGame(league, {line}, "2026-05-14", {1, 2, 5, 4});
        code = r.ok() ? 0 : r.refusal == Refusal::kSameGame ? 3 : 4;
      } catch (...) {
        code = 99;
      }
      _exit(code);
    }
  }
  usleep(300000);  // both are waiting on the lock now
  flock(held, LOCK_UN);
  close(held);
  int stored = 0, refused = 0;
  for (pid_t pid : copies) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    stored += WEXITSTATUS(status) == 0;
    refused += WEXITSTATUS(status) == 3;
  }
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(refused, 1);
  State().drives = Drives(dir);
  std::string note;
  EXPECT_EQ(StandingResults(LoadLeague(DataDriveHome(), "CITY", note)).size(), 1u);
}

}  // namespace
