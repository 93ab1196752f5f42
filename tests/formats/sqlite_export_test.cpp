#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "model/store/league_files.h"
#include "model/store/record_writes.h"
#include "model/seasons/seasons.h"
#include "support/league_fixture.h"
#include "support/tmux.h"

namespace {

class SqliteExport : public ::testing::Test {
 protected:
  League Load() { return LoadIn(s.dir.path(), "CITY"); }
  // A team game of the Tigers against the Bears: SMITH and JONES bat.
  void Game(const std::string& date, int hits, int runs) {
    BattingLine smith{1, {}, ExtraCounts{1, 0, 1}}, jones{2, {}, ExtraCounts{0, 1, 0}};
    smith.entered[kAB] = 4;
    smith.entered[kH] = hits;
    smith.entered[kR] = runs;
    jones.entered[kAB] = 3;
    jones.entered[kH] = 1;
    jones.entered[kHR] = 1;
    WriteResult r = StoreTeamGame(Load(), {smith, jones}, date, {1, 2, runs, 2});
    ASSERT_TRUE(r.ok()) << r.why;
  }
  std::string Sql(const std::string& query) {
    return CommandOutput("sqlite3 -separator , " + ShellQuote(s.dir.File("out.db")) + " " + ShellQuote(query) + " 2>&1");
  }
  int Export(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"export", s.dir.File("CITY"), "--format", "sqlite"};
    args.insert(args.end(), extra.begin(), extra.end());
    out.str("");
    err.str("");
    return RunCommand(args, out, err);
  }
  Session s;
  std::ostringstream out, err;
};

// Two seasons entered game by game: each player's batting line is the sum
// of his box lines, season by season, and the teams' and games' rows tell
// the same games, read back by the sqlite3 program itself.
TEST_F(SqliteExport, EverySeasonIsThereAndTheBoxLinesAddUpToTheBatting) {
  if (!HaveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed";
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", "Hall"}},
              {{"SMITH", "JOHN", 1, {}}, {"JONES", "AL", 1, {}}});
  Game("2025-05-01", 2, 3);
  Game("2025-05-08", 1, 1);
  ASSERT_TRUE(StartNewSeason(Load(), "2025").result.ok());
  Game("2026-05-01", 3, 2);
  ASSERT_EQ(Export({"--output", s.dir.File("out.db")}), 0) << err.str();

  EXPECT_EQ(Sql("SELECT playerID, nameFirst, nameLast FROM People ORDER BY playerID"),
            "jonesal01,AL,JONES\nsmithjo01,JOHN,SMITH\n");
  EXPECT_EQ(Sql("SELECT season, yearID, playerID, teamID, G, AB, H, HR, HBP, SH, SF FROM Batting ORDER BY season, playerID"),
            "2025,2025,jonesal01,T01,2,6,2,2,0,0,2\n"
            "2025,2025,smithjo01,T01,2,8,3,0,2,2,0\n"
            "open,2026,jonesal01,T01,1,3,1,1,0,0,1\n"
            "open,2026,smithjo01,T01,1,4,3,0,1,1,0\n");
  // Every count of every season: the batting line less its box lines is nothing.
  EXPECT_EQ(Sql("SELECT count(*) FROM Batting b WHERE "
                "(b.AB, b.R, b.H, b.\"2B\", b.\"3B\", b.HR, b.RBI, b.SB, b.BB, b.SO, b.HBP, b.SH, b.SF, b.E) IS NOT "
                "(SELECT sum(AB), sum(R), sum(H), sum(\"2B\"), sum(\"3B\"), sum(HR), sum(RBI), sum(SB), sum(BB), sum(SO), "
                "sum(HBP), sum(SH), sum(SF), sum(E) FROM BoxLines x WHERE x.playerID = b.playerID AND x.season = b.season)"),
            "0\n");
  EXPECT_EQ(Sql("SELECT season, date, teamID, opponentID, R, RA FROM Games ORDER BY gameID"),
            "2025,2025-05-01,T01,T02,3,2\n2025,2025-05-08,T01,T02,1,2\nopen,2026-05-01,T01,T02,2,2\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM BoxLines l JOIN Games g USING (gameID) WHERE l.date = g.date"), "6\n");
  EXPECT_EQ(Sql("SELECT season, teamID, name, W, L, T, R, RA FROM Teams WHERE teamID = 'T01' ORDER BY season"),
            "2025,T01,Tigers,1,1,0,4,4\nopen,T01,Tigers,0,0,1,2,2\n");
  EXPECT_EQ(Sql("SELECT typeof(yearID), typeof(AB), typeof(teamID) FROM Batting LIMIT 1"), "integer,integer,text\n");
}

// A season closed in the clock's year leaves an open season with no game
// yet: it is a year of its own, so that a join on yearID and teamID never
// meets two seasons; and a player with nothing in it has no row of it.
TEST_F(SqliteExport, AnOpenSeasonBeforeItsFirstGameIsAYearOfItsOwn) {
  if (!HaveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed";
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", "Hall"}},
              {{"SMITH", "JOHN", 1, {}}, {"JONES", "AL", 1, {}}});
  Game("2026-05-01", 2, 3);  // the clock's year
  ASSERT_TRUE(StartNewSeason(Load(), "").result.ok());
  ASSERT_EQ(Export({"--output", s.dir.File("out.db")}), 0) << err.str();
  EXPECT_EQ(Sql("SELECT count(*) FROM (SELECT yearID, teamID FROM Teams GROUP BY yearID, teamID HAVING count(*) > 1)"), "0\n");
  EXPECT_EQ(Sql("SELECT DISTINCT season, yearID FROM Teams ORDER BY season"), "2026,2026\nopen,2027\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM Batting WHERE season = 'open'"), "0\n");
}

// It must name a file, never one of the league's, and writes it whole.
TEST_F(SqliteExport, IsWrittenOnlyToAFileOfItsOwn) {
  WriteSmallCity(s.dir);
  auto files = [&] { return s.dir.Read("CITY.nam") + s.dir.Read("CITY.tms") + s.dir.Read("CITY.dat"); };
  const std::string before = files();
  EXPECT_EQ(Export(), 2);
  EXPECT_NE(err.str().find("--format sqlite needs --output FILE.db"), std::string::npos) << err.str();
  EXPECT_EQ(Export({"--output", s.dir.File("city.DAT")}), 1);
  EXPECT_NE(err.str().find("one of the league's own files"), std::string::npos) << err.str();
  EXPECT_EQ(files(), before);
  ASSERT_EQ(Export({"--output", s.dir.File("out.db")}), 0) << err.str();
  EXPECT_EQ(s.dir.Read("out.db").substr(0, 16), std::string("SQLite format 3\0", 16));
}

}  // namespace
