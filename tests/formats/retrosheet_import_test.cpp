#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <algorithm>

#include "cli/commands.h"
#include "host/io_calls.h"
#include "model/store/league_files.h"
#include "model/figures/batting_figures.h"
#include "support/league_fixture.h"

namespace {

// Two games: the Tigers (TGR) at the Bears (BRS), both mapped; then a team
// from outside (OUT) at the Tigers, whose home half of the ninth was not
// played. JONES of the Bears is named only by the roster file.
const char* const kBoxes =
    "id,BRS202604010\n"
    "version,3\n"
    "info,visteam,TGR\n"
    "info,hometeam,BRS\n"
    "info,date,2026/04/01\n"
    "start,smitj001,\"John Smith\",0,1,8\n"
    "start,bakeb001,\"Bob Baker\",1,1,6\n"
    "stat,bline,smitj001,0,1,1,4,1,2,1,0,0,1,0,0,0,1,0,1,1,0,0,0\n"
    "stat,bline,bakeb001,1,1,1,3,0,1,0,0,1,1,1,0,0,0,0,2,0,0,0,0\n"
    "stat,bline,joned001,1,2,1,2,0,0,0,0,0,0,0,1,1,0,0,1,0,0,0,0\n"
    "stat,dline,smitj001,0,1,8,27,2,0,1,0,0,0\n"
    "stat,dline,bakeb001,1,1,6,27,1,0,3,0,0,0\n"
    "line,0,1,0,0,1,0,0,0,0,0\n"
    "line,1,0,0,0,0,0,0,0,1,0\n"
    "id,TGR202604020\n"
    "version,3\n"
    "info,visteam,OUT\n"
    "info,hometeam,TGR\n"
    "info,date,2026/04/02\n"
    "start,outp001,\"Out Player\",0,1,7\n"
    "start,smitj001,\"John Smith\",1,1,8\n"
    "stat,bline,outp001,0,1,1,4,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0\n"
    "stat,bline,nobody01,0,2,1,4,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0\n"
    "stat,bline,smitj001,1,1,1,3,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
    "line,0,0,0,0,0,0,0,0,0,0\n"
    "line,1,1,0,0,0,0,0,0,0,x\n";

class RetrosheetImport : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}}, {{"SMITH", "JOHN", 1, {}}});
    s.dir.Write("2026CITY.EBA", kBoxes);
    s.dir.Write("BRS2026.ROS", "joned001,Jones,Dave,R,R,BRS,C\nbakeb001,Baker,Bob,L,R,BRS,SS\n");
  }
  int Import(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"import", s.dir.File("CITY"), s.dir.File("2026CITY.EBA"), "--format", "retrosheet",
                                     "--team", "TGR=1", "--team", "BRS=2", "--roster", s.dir.File("BRS2026.ROS")};
    args.insert(args.end(), extra.begin(), extra.end());
    out.str("");
    err.str("");
    return RunCommand(args, out, err);
  }
  std::string Files() { return s.dir.Read("CITY.dat") + s.dir.Read("CITY.log"); }
  // A player's figures by his names as stored; all nought when he is not there.
  BattingFigures Player(const std::string& last, const std::string& first = "") {
    League league = LoadIn(s.dir.path(), "CITY");
    for (const BattingFigures& p : FiguresOf(league, ExtraFiguresOf(league)))
      if (p.last == last && (first.empty() || p.first == first)) return p;
    return {};
  }
  Session s;
  std::ostringstream out, err;
};

// Both sides of the first game and the Tigers' side of the second are
// stored, the Bears' two players added; a second import stores nothing.
TEST_F(RetrosheetImport, StoresEachMappedSideAndSkipsWhatIsStoredAlready) {
  ASSERT_EQ(Import(), 0) << err.str();
  EXPECT_EQ(out.str(), "Stored 3 box score(s) and added 2 player(s); 0 stored already were skipped.\n");
  // SMITH: 7 AB, 2 R, 3 H, one double, an RBI, a walk, a strikeout, a steal, and the error of his dline.
  BattingCounts smith = Player("SMITH").counts;
  EXPECT_EQ(smith[kAB], 7);
  EXPECT_EQ(smith[kR], 2);
  EXPECT_EQ(smith[kH], 3);
  EXPECT_EQ(smith[k2B], 1);
  EXPECT_EQ(smith[kBB], 1);
  EXPECT_EQ(smith[kSO], 1);
  EXPECT_EQ(smith[kSB], 1);
  EXPECT_EQ(smith[kE], 1);
  EXPECT_EQ(Player("BAKER", "BOB").counts[kHR], 1);
  EXPECT_EQ(Player("BAKER", "BOB").counts[kE], 3);
  BattingFigures jones = Player("JONES", "DAVE");  // named by the roster file, last name first
  EXPECT_EQ(jones.team, 2);
  EXPECT_EQ(jones.counts[kAB], 2);
  EXPECT_EQ(jones.extras[kHBP], 1);
  EXPECT_EQ(jones.extras[kSF], 1);

  std::ostringstream standings, ignored;
  ASSERT_EQ(RunCommand({"standings", s.dir.File("CITY"), "--format", "csv"}, standings, ignored), 0);
  EXPECT_NE(standings.str().find("1,Tigers,2,0,0,"), std::string::npos) << standings.str();
  EXPECT_NE(standings.str().find("2,Bears,0,1,0,"), std::string::npos) << standings.str();

  const std::string before = Files();
  ASSERT_EQ(Import(), 0) << err.str();
  EXPECT_EQ(out.str(), "Stored 0 box score(s) and added 0 player(s); 3 stored already were skipped.\n");
  EXPECT_EQ(Files(), before);
}

// A player named nowhere on a mapped side, a bad count, an unreadable
// inning: each refused by FILE:LINE, and nothing stored.
TEST_F(RetrosheetImport, ARefusedRecordStoresNothing) {
  std::string boxes = kBoxes;
  boxes.replace(boxes.find("stat,bline,outp001,0"), 20, "stat,bline,outp001,1");  // now on the Tigers' side
  boxes.replace(boxes.find("line,1,0,0,0,0,0,0,0,1,0"), 24, "line,1,0,0,0,0,0,0,0,?,0");
  boxes.replace(boxes.find(",3,0,1,0,0,1,1,1"), 16, ",3,0,1,0,0,1,1,A");
  s.dir.Write("2026CITY.EBA", boxes);
  const std::string before = Files();
  s.dir.Write("BRS2026.ROS", "bakeb001,Baker,Bob,L,R,BRS,SS\n");
  EXPECT_EQ(Import(), 1);
  const std::string file = s.dir.File("2026CITY.EBA");
  EXPECT_EQ(err.str(), file + ":9: field 14 is not a count from 0 to 999\n" +
                           file + ":14: inning 8 is not a count of runs (or x)\n" +
                           file + ":10: player joned001 is named in no start or sub record and no roster file\n" +
                           "hitbook: " + file + ": 3 record(s) refused; nothing was stored\n");
  EXPECT_EQ(Files(), before);

  EXPECT_EQ(Import({"--dry-run"}), 1);
  EXPECT_EQ(Files(), before);
}

// A line the game form refuses (more extra-base hits than hits) is found
// before anything is written, whichever game it is in.
TEST_F(RetrosheetImport, ALineTheGameFormRefusesStoresNothing) {
  std::string boxes = kBoxes;
  boxes.replace(boxes.find("stat,bline,smitj001,1,1,1,3,1,1,0"), 33, "stat,bline,smitj001,1,1,1,3,1,0,1");
  s.dir.Write("2026CITY.EBA", boxes);
  const std::string before = Files();
  EXPECT_EQ(Import(), 1);
  EXPECT_EQ(err.str().rfind(s.dir.File("2026CITY.EBA") + ":24: ", 0), 0u) << err.str();
  EXPECT_EQ(Files(), before);
}

// A disk that fails at the import's last write of the player file: the
// import is one change, so the files are byte for byte as they were, and
// the same import then goes through.
TEST_F(RetrosheetImport, AFailurePartWayStoresNothing) {
  const std::string dat = s.dir.Read("CITY.dat");
  IoSetFaultPlan({});
  ASSERT_EQ(Import(), 0) << err.str();
  long lastDatWrite = 0;
  for (size_t i = 0; i < IoJournal().size(); ++i)
    if (IoJournal()[i].call == IoCall::kWrite && IoJournal()[i].file.find("CITY.dat") != std::string::npos)
      lastDatWrite = static_cast<long>(i) + 1;
  ASSERT_GT(lastDatWrite, 0);
  s.dir.Write("CITY.dat", dat);
  std::remove(s.dir.File("CITY.log").c_str());
  std::remove(s.dir.File("CITY.sum").c_str());
  std::remove(s.dir.File("CITY.fig").c_str());

  IoSetFaultPlan({lastDatWrite, EIO, false});
  EXPECT_EQ(Import(), 1);
  const bool happened = IoFaultHappened();
  IoSetFaultPlan({});
  ASSERT_TRUE(happened);
  EXPECT_NE(err.str().find("; nothing was stored\n"), std::string::npos) << err.str();
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  EXPECT_EQ(s.dir.Read("CITY.log"), "");
  ASSERT_EQ(Import(), 0) << err.str();
  EXPECT_EQ(out.str(), "Stored 3 box score(s) and added 2 player(s); 0 stored already were skipped.\n");
}

// Undoing any entry of an import takes all of it back, the players it
// added too; once.
TEST_F(RetrosheetImport, AnyEntryOfTheImportUndoesItWhole) {
  ASSERT_EQ(Import(), 0) << err.str();
  std::ostringstream counted, countedErr;  // the standings as of the import are kept for the next reader
  ASSERT_EQ(RunCommand({"standings", s.dir.File("CITY"), "--format", "csv"}, counted, countedErr), 0);
  ASSERT_EQ(counted.str().find("1,Tigers,0,0,0,"), std::string::npos) << counted.str();
  std::ostringstream undo, undoErr;
  ASSERT_EQ(RunCommand({"undo", s.dir.File("CITY"), "4"}, undo, undoErr), 0) << undoErr.str();
  EXPECT_NE(undo.str().find("the whole import was undone"), std::string::npos) << undo.str();
  EXPECT_EQ(Player("SMITH").counts[kAB], 0);
  EXPECT_EQ(Player("BAKER", "BOB").team, 0) << "the added players are gone again";
  std::ostringstream standings, check, ignored;
  ASSERT_EQ(RunCommand({"standings", s.dir.File("CITY"), "--format", "csv"}, standings, ignored), 0);
  EXPECT_NE(standings.str().find("1,Tigers,0,0,0,"), std::string::npos) << standings.str();
  EXPECT_EQ(RunCommand({"check", s.dir.File("CITY")}, check, ignored), 0) << check.str();
  std::ostringstream again, againErr;
  EXPECT_EQ(RunCommand({"undo", s.dir.File("CITY"), "2"}, again, againErr), 1);
  EXPECT_NE(againErr.str().find("was undone already"), std::string::npos) << againErr.str();
  // A later change of one of its players holds the import until it is undone.
  ASSERT_EQ(Import(), 0) << err.str();
  s.dir.Write("box.csv", "smith,john,1,0,0,0,0,0,0,0,0,0,0\r\n");
  std::ostringstream game, gameErr;
  ASSERT_EQ(RunCommand({"game", s.dir.File("CITY"), s.dir.File("box.csv")}, game, gameErr), 0) << gameErr.str();
  const std::string held = Files();
  const std::string log = s.dir.Read("CITY.log");
  const size_t import = log.rfind("\"kind\":\"import\"");
  ASSERT_NE(import, std::string::npos);
  const size_t at = log.rfind("{\"entry\":", import) + 9;
  const std::string entry = log.substr(at, log.find(',', at) - at);
  std::ostringstream later, laterErr;
  EXPECT_EQ(RunCommand({"undo", s.dir.File("CITY"), entry}, later, laterErr), 1);
  EXPECT_NE(laterErr.str().find("changed SMITH, JOHN later; undo that first."), std::string::npos) << laterErr.str();
  EXPECT_EQ(Files(), held);
}

// The other side's box score of that day, stored already with another
// score, refuses the whole import, in a dry run as in the real one.
TEST_F(RetrosheetImport, TheOtherSidesScoreOfThatDayRefusesTheImport) {
  std::ostringstream game, gameErr;
  s.dir.Write("BOX.CSV", "last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e\n");
  ASSERT_EQ(RunCommand({"game", s.dir.File("CITY"), s.dir.File("BOX.CSV"), "--team", "2", "--opponent", "1", "--date", "2026-04-01", "--score",
                        "5-2", "--force"},
                       game, gameErr),
            0)
      << gameErr.str();
  const std::string before = Files();
  for (bool dry : {true, false}) {
    EXPECT_EQ(Import(dry ? std::vector<std::string>{"--dry-run"} : std::vector<std::string>{}), 1) << dry;
    EXPECT_NE(err.str().find(":1: Team 2's box score of 2026-04-01 (entry 1) says 2-5 for team 1, not 2-1."),
              std::string::npos)
        << err.str();
    EXPECT_EQ(Files(), before);
  }
}

// A score the game form cannot hold, or two codes mapped to one team, are
// found by the dry run as by the real run, and store nothing.
TEST_F(RetrosheetImport, WhatTheRealRunRefusesTheDryRunRefuses) {
  struct Case {
    std::string from, to;
    std::vector<std::string> extra;
    std::string says;
  } cases[] = {
      {"line,0,0,0,0,0,0,0,0,0,0", "line,0,999,1,0,0,0,0,0,0,0", {}, "a score is two numbers from 0 to 999"},
      {"info,hometeam,BRS", "info,hometeam,TGR", {}, "the teams must be two of the league's"},
  };
  for (const Case& c : cases) {
    std::string boxes = kBoxes;
    boxes.replace(boxes.find(c.from), c.from.size(), c.to);
    s.dir.Write("2026CITY.EBA", boxes);
    const std::string before = Files();
    for (bool dry : {true, false}) {
      EXPECT_EQ(Import(dry ? std::vector<std::string>{"--dry-run"} : std::vector<std::string>{}), 1) << c.to;
      EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
      EXPECT_EQ(Files(), before) << c.to;
    }
  }
}

// A name typed without its accents finds the player who has them.
TEST_F(RetrosheetImport, ANameWithoutItsAccentsFindsThePlayer) {
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}}, {{"NU\xA5" "EZ", "JOS\x90", 1, {}}});
  std::string boxes = kBoxes;
  for (size_t at; (at = boxes.find("John Smith")) != std::string::npos;) boxes.replace(at, 10, "Jose Nunez");
  s.dir.Write("2026CITY.EBA", boxes);
  ASSERT_EQ(Import(), 0) << err.str();
  EXPECT_EQ(out.str(), "Stored 3 box score(s) and added 2 player(s); 0 stored already were skipped.\n");
  EXPECT_EQ(Player("NUÑEZ").counts[kAB], 7);
}

// Two copies importing the same file at the same moment store it once: the
// second finds every game stored already under the lock.
TEST_F(RetrosheetImport, TwoCopiesAtOnceStoreItOnce) {
  int held = open(s.dir.File("CITY.dat").c_str(), O_RDWR);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  pid_t copies[2];
  for (pid_t& pid : copies) {
    std::fflush(nullptr);
    pid = fork();
    if (pid == 0) {
      int code = 98;
      try {
        code = Import() == 0 ? (out.str().rfind("Stored 3 ", 0) == 0 ? 0 : out.str().rfind("Stored 0 ", 0) == 0 ? 3 : 4) : 5;
      } catch (...) {
      }
      _exit(code);
    }
  }
  usleep(300000);  // both are waiting on the lock now
  flock(held, LOCK_UN);
  close(held);
  int codes[6] = {};
  for (pid_t pid : copies) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ++codes[std::min(WEXITSTATUS(status), 5)];
  }
  EXPECT_EQ(codes[0], 1);
  EXPECT_EQ(codes[3], 1);
  EXPECT_EQ(Player("SMITH").counts[kAB], 7);
  std::ostringstream standings, ignored;
  ASSERT_EQ(RunCommand({"standings", s.dir.File("CITY"), "--format", "csv"}, standings, ignored), 0);
  EXPECT_NE(standings.str().find("1,Tigers,2,0,0,"), std::string::npos) << standings.str();
}

TEST_F(RetrosheetImport, ADryRunTellsAndWritesNothing) {
  const std::string before = Files();
  ASSERT_EQ(Import({"--dry-run"}), 0) << err.str();
  EXPECT_EQ(out.str(), "3 box score(s) would be stored and 2 player(s) added; 0 stored already; nothing was written.\n");
  EXPECT_EQ(Files(), before);
}

}  // namespace
