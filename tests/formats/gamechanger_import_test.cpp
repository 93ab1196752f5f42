#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "model/store/league_files.h"
#include "model/log/log_summary.h"
#include "model/figures/batting_figures.h"
#include "support/league_fixture.h"

namespace {

// The app's sheet: section labels over the columns where each section
// starts, names that recur from section to section, a player known by his
// first name alone, "-" and "N/A" for none, then Totals and Glossary.
std::string Sheet(const std::string& smithAb = "20", const std::string& totalH = "9") {
  std::string smithPa = std::to_string(std::stoi(smithAb) + 5);
  std::string totalAb = std::to_string(std::stoi(smithAb) + 9), totalPa = std::to_string(std::stoi(smithAb) + 15);
  return "\"\",\"\",\"\",\"Batting\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
         "\"Pitching\",\"\",\"\",\"\",\"Fielding\",\"\"\r\n"
         "\"Number\",\"Last\",\"First\",\"GP\",\"PA\",\"AB\",\"H\",\"2B\",\"3B\",\"HR\",\"RBI\",\"R\",\"BB\",\"SO\",\"HBP\","
         "\"SAC\",\"SF\",\"CI\",\"SB\",\"GP\",\"H\",\"BB\",\"SO\",\"GP\",\"E\"\r\n"
         "\"7\",\"Smith\",\"John\",\"10\",\"" + smithPa + "\",\"" + smithAb + "\",\"6\",\"1\",\"0\",\"1\",\"4\",\"3\",\"3\","
         "\"4\",\"1\",\"1\",\"0\",\"0\",\"2\",\"-\",\"-\",\"-\",\"-\",\"10\",\"1\"\r\n"
         "\"12\",\"\",\"Maddie\",\"8\",\"10\",\"9\",\"3\",\"0\",\"0\",\"0\",\"1\",\"2\",\"1\",\"2\",\"0\",\"0\",\"0\",\"-\","
         "\"-\",\"3\",\"5\",\"2\",\"4\",\"8\",\"N/A\"\r\n"
         "\"Totals\",\"\",\"\",\"10\",\"" + totalPa + "\",\"" + totalAb + "\",\"" + totalH + "\",\"1\",\"0\",\"1\",\"5\",\"5\","
         "\"4\",\"6\",\"1\",\"1\",\"0\",\"0\",\"2\",\"3\",\"5\",\"2\",\"4\",\"10\",\"1\"\r\n"
         "\"Glossary\",\"GP: games played; PA: plate appearances\"\r\n";
}

class GameChangerImport : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}},
                {{"SMITH", "JOHN", 1, {4, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0}}, {"JONES", "AL", 2, {}}});
  }
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunCommand(args, out, err);
  }
  int Import(const std::string& sheet, std::vector<std::string> extra = {}) {
    s.dir.Write("season.csv", sheet);
    std::vector<std::string> args = {"import", s.dir.File("CITY"), s.dir.File("season.csv"), "--format", "gamechanger",
                                     "--team", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
  }
  BattingFigures Player(const std::string& last) {
    League league = LoadIn(s.dir.path(), "CITY");
    for (const BattingFigures& p : FiguresOf(league, ExtraFiguresOf(league))) if (p.last == last) return p;
    return {};
  }
  std::string Files() { return s.dir.Read("CITY.dat") + (s.dir.Exists("CITY.log") ? s.dir.Read("CITY.log") : ""); }
  Session s;
  std::ostringstream out, err;
};

// Each row's batting (and the Fielding section's E, never the Pitching
// section's) becomes the player's totals; a later sheet replaces them; the
// sheet is one change, undone whole.
TEST_F(GameChangerImport, EachRowBecomesThePlayersTotalsAsOneChange) {
  ASSERT_EQ(Import(Sheet()), 0) << err.str();
  EXPECT_EQ(out.str(), "Set the season totals of 2 player(s) of team 1 and added 1 player(s).\n");
  BattingFigures smith = Player("SMITH"), maddie = Player("MADDIE");
  EXPECT_EQ(smith.counts[kAB], 20);
  EXPECT_EQ(smith.counts[kH], 6);
  EXPECT_EQ(smith.counts[kTB], 10);
  EXPECT_EQ(smith.counts[kBB], 3);
  EXPECT_EQ(smith.counts[kSO], 4);
  EXPECT_EQ(smith.counts[kE], 1);
  EXPECT_EQ(maddie.first, "-");  // one name alone is the last name
  EXPECT_EQ(maddie.team, 1);
  EXPECT_EQ(maddie.counts[kH], 3);
  EXPECT_EQ(maddie.counts[kBB], 1);  // the batting BB, not the pitching one
  EXPECT_EQ(maddie.counts[kSB], 0);

  ASSERT_EQ(Import(Sheet("24")), 0) << err.str();
  EXPECT_EQ(Player("SMITH").counts[kAB], 24);
  ASSERT_EQ(Run({"log", s.dir.File("CITY"), "--format", "csv"}), 0);
  const std::string log = out.str();
  ASSERT_NE(log.rfind(",sheet,"), std::string::npos) << log;
  std::string entry = log.substr(log.rfind("\r\n", log.rfind(",sheet,")) + 2);
  ASSERT_EQ(Run({"undo", s.dir.File("CITY"), entry.substr(0, entry.find(','))}), 0) << err.str();
  EXPECT_EQ(Player("SMITH").counts[kAB], 20);
  EXPECT_EQ(Player("MADDIE").counts[kH], 3);
}

// A Totals row that is not the sum of the rows, a PA that does not add
// up: refused naming the row and the figures, the files as they were.
TEST_F(GameChangerImport, ASheetThatDoesNotAddUpIsRefusedWhole) {
  const std::string before = Files();
  EXPECT_EQ(Import(Sheet("20", "10")), 1);
  const std::string file = s.dir.File("season.csv");
  EXPECT_EQ(err.str(), file + ":5: Totals Batting H is 10, the players' rows add up to 9\n"
                       "hitbook: " + file + ": 1 row(s) refused; nothing was stored\n");
  EXPECT_EQ(Files(), before);
  std::string sheet = Sheet();
  sheet.replace(sheet.find("\"7\",\"Smith\",\"John\",\"10\",\"25\""), 28, "\"7\",\"Smith\",\"John\",\"10\",\"26\"");
  EXPECT_EQ(Import(sheet), 1);
  EXPECT_NE(err.str().find(file + ":3: PA does not add up: PA 26, AB 20 + BB 3 + HBP 1 + SAC 1 + SF 0 + CI 0\n"),
            std::string::npos) << err.str();
  EXPECT_EQ(Files(), before);
}

// The sheet's GP, HBP, SF and SAC are the player's G, HBP, SF and SH, so
// that PA and OBP are the app's (CI aside); a later sheet sets them again,
// an undo takes them back, and a sheet over games entered replaces theirs.
TEST_F(GameChangerImport, GamesPlayedAndTheExtrasAreTheSheets) {
  ASSERT_EQ(Import(Sheet()), 0) << err.str();
  BattingFigures smith = Player("SMITH");
  EXPECT_EQ(smith.games, 10);
  EXPECT_EQ(smith.extras, (ExtraCounts{1, 0, 1}));
  EXPECT_EQ(smith.pa, 25);  // the sheet's PA
  EXPECT_EQ(smith.obp, 417);  // (6 + 3 + 1) / (20 + 3 + 1 + 0)
  EXPECT_EQ(Player("MADDIE").games, 8);
  ASSERT_EQ(Import(Sheet("24")), 0) << err.str();
  EXPECT_EQ(Player("SMITH").pa, 29);
  EXPECT_EQ(Player("SMITH").games, 10);
  ASSERT_EQ(Run({"undo", s.dir.File("CITY"), "8"}), 0) << err.str();
  EXPECT_EQ(Player("SMITH").pa, 25);
  ASSERT_EQ(Run({"check", s.dir.File("CITY")}), 0) << out.str();

  s.dir.Write("box.csv", "smith,john,4,0,1,0,0,0,0,0,1,0,0\r\n");
  ASSERT_EQ(Run({"game", s.dir.File("CITY"), s.dir.File("box.csv")}), 0) << err.str();
  EXPECT_EQ(Player("SMITH").games, 11);
  ASSERT_EQ(Import(Sheet(), {"--replace"}), 0) << err.str();
  EXPECT_EQ(Player("SMITH").games, 10);
  EXPECT_EQ(Player("SMITH").pa, 25);
  ASSERT_EQ(Run({"check", s.dir.File("CITY")}), 0) << out.str();
}

// A team with games entered keeps them unless told to replace them.
TEST_F(GameChangerImport, ATeamWithGamesIsRefusedUnlessReplace) {
  s.dir.Write("box.csv", "smith,john,4,0,1,0,0,0,0,0,1,0,0\r\n");
  ASSERT_EQ(Run({"game", s.dir.File("CITY"), s.dir.File("box.csv")}), 0) << err.str();
  const std::string before = Files();
  EXPECT_EQ(Import(Sheet()), 1);
  EXPECT_NE(err.str().find("Team 1 has games entered; --replace sets"), std::string::npos) << err.str();
  EXPECT_EQ(Files(), before);
  ASSERT_EQ(Import(Sheet(), {"--replace"}), 0) << err.str();
  EXPECT_EQ(Player("SMITH").counts[kAB], 20);
}

}  // namespace
