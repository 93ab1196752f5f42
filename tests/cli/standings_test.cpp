#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "model/log/game_log.h"
#include "support/command_test.h"
#include "support/league_fixture.h"

namespace {

// Three teams, two players each.
class TeamGames : public CommandTest {
 protected:
  void SetUp() override {
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}, {"Owls", ""}},
                {{"TIGER", "ONE", 1, {}}, {"TIGER", "TWO", 1, {}}, {"BEAR", "ONE", 2, {}},
                 {"BEAR", "TWO", 2, {}}, {"OWL", "ONE", 3, {}}, {"OWL", "TWO", 3, {}}});
  }
  // One line of a team's box score for each of its two players; the scores
  // these tests need are not the players' runs, hence --force.
  int TeamGame(const std::string& team, int number, std::vector<std::string> options) {
    options.push_back("--force");
    std::string box = "last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e,hbp,sf,sh\r\n" + team + ",one,4,1,2,0,0,0,1,0,0,0,0,1,0,0\r\n" +
                      team + ",two,3,0,1,0,0,0,0,1,0,0,0,0,1,1\r\n";
    options.insert(options.begin(), {"--team", std::to_string(number)});
    if (std::find(options.begin(), options.end(), "--date") == options.end())
      options.insert(options.end(), {"--date", "2026-05-20"});
    return Game(box, options);
  }
};

TEST_F(TeamGames, StandingsCountEachGameOnceWithTiesAndADoubleHeader) {
  // 05-01 Tigers beat Bears 5-3, and the Bears' box score of it joins it.
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "5-3", "--date", "05-01-2026"}), 0) << err.str();
  ASSERT_EQ(TeamGame("bear", 2, {"--opponent", "1", "--score", "3-5", "--date", "05-01-2026"}), 0) << err.str();
  // 05-02 Owls and Tigers tie 4-4.
  ASSERT_EQ(TeamGame("owl", 3, {"--opponent", "1", "--score", "4-4", "--date", "05-02-2026"}), 0) << err.str();
  // 05-03 a double-header: Bears beat Owls 2-1 twice.
  ASSERT_EQ(TeamGame("bear", 2, {"--opponent", "3", "--score", "2-1", "--date", "05-03-2026"}), 0) << err.str();
  const std::string dat = s.dir.Read("CITY.dat"), log = s.dir.Read("CITY.log");
  EXPECT_EQ(TeamGame("bear", 2, {"--opponent", "3", "--score", "2-1", "--date", "05-03-2026"}), 1);
  EXPECT_NE(err.str().find("stored already"), std::string::npos) << err.str();
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  EXPECT_EQ(s.dir.Read("CITY.log"), log);
  ASSERT_EQ(TeamGame("bear", 2, {"--opponent", "3", "--score", "2-1", "--date", "05-03-2026", "--again"}), 0) << err.str();
  // 05-04 the Tigers lose 0-6 to a team from outside; a game with no score counts for nothing.
  ASSERT_EQ(TeamGame("tiger", 1, {"--score", "0-6", "--date", "05-04-2026"}), 0) << err.str();
  ASSERT_EQ(TeamGame("owl", 3, {"--opponent", "2", "--date", "05-05-2026"}), 0) << err.str();

  // Worked by hand: Bears 2-1 (.667), Tigers 1-1-1 (.500, a tie half a win;
  // GB (2-1 + 1-1)/2 = 0.5), Owls 0-2-1 (.167, GB (2-0 + 2-1)/2 = 1.5).
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0) << err.str();
  EXPECT_EQ(out.str(),
            "team,name,w,l,t,pct,gb,rs,ra,last10,streak\r\n"
            "2,Bears,2,1,0,0.667,0,7,7,2-1,W2\r\n"
            "1,Tigers,1,1,1,0.500,0.5,9,13,1-1-1,L1\r\n"
            "3,Owls,0,2,1,0.167,1.5,6,8,0-2-1,L2\r\n");
  ASSERT_EQ(Run({"standings", "@/CITY"}), 0);
  EXPECT_NE(out.str().find("\n2. Bears                     2   1   0  .667     -    7    7  2-1     W2\n"
                           "1. Tigers                    1   1   1  .500   0.5    9   13  1-1-1   L1\n"),
            std::string::npos)
      << out.str();
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "json"}), 0);
  auto doc = nlohmann::json::parse(out.str());
  EXPECT_EQ(doc["results"].size(), 5u) << "the Bears' box score of 05-01 is not a second game";
  EXPECT_EQ(doc["results"][0]["entries"].size(), 2u);
}

// The standings come from the results kept beside the log, brought up to
// date with what was logged since; `check` compares them with the whole log.
TEST_F(TeamGames, TheKeptResultsFollowTheLogAndCheckNamesAForgedOne) {
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "5-3"}), 0) << err.str();
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);  // keeps them
  ASSERT_EQ(TeamGame("bear", 2, {"--opponent", "3", "--score", "2-1"}), 0) << err.str();
  ASSERT_EQ(TeamGame("owl", 3, {"--opponent", "2", "--score", "1-2"}), 0) << err.str();
  ASSERT_EQ(Run({"undo", "@/CITY", "3"}), 0) << err.str();  // the first game, kept before
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);
  const std::string right = "team,name,w,l,t,pct,gb,rs,ra,last10,streak\r\n"
                            "2,Bears,1,0,0,1.000,0,2,1,1-0,W1\r\n"
                            "1,Tigers,0,0,0,0.000,0.5,0,0,0-0,\r\n"
                            "3,Owls,0,1,0,0.000,1,1,2,0-1,L1\r\n";
  EXPECT_EQ(out.str(), right);
  // The kept result's score forged, its check word made again.
  std::string fig = s.dir.Read("CITY.fig");
  uint32_t rows = 0, results = 0;
  std::memcpy(&rows, fig.data() + 12, 4);
  std::memcpy(&results, fig.data() + 28, 4);
  ASSERT_EQ(results, 2u);  // both sides of the one game that stands
  const size_t runs = 32 + 20 * rows + 16;
  fig[runs] = 9;
  uint32_t check = 2166136261u;
  for (size_t i = 0; i + 4 < fig.size(); ++i) check = (check ^ static_cast<unsigned char>(fig[i])) * 16777619u;
  std::memcpy(fig.data() + fig.size() - 4, &check, 4);
  s.dir.Write("CITY.fig", fig);
  EXPECT_EQ(Run({"check", "@/CITY"}), 1);
  EXPECT_NE(out.str().find("CITY.fig: its 2 team game result(s) differ from the 2 the log gives\n"), std::string::npos)
      << out.str();
  ASSERT_EQ(Run({"check", "@/CITY", "--repair"}), 0) << out.str();
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);
  EXPECT_EQ(out.str(), right);
}

TEST_F(TeamGames, HitByPitchAndSacrificeFliesGiveTheOfficialOnBasePercentage) {
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "5-3"}), 0) << err.str();
  ASSERT_EQ(Run({"export", "@/CITY"}), 0);
  // TIGER ONE: 2 for 4 and hit by a pitch: (2+0+1)/(4+0+1+0) = .600 where the
  // stat line has .500; PA 5. TIGER TWO: 1 for 3, a walk, a sacrifice fly and
  // a bunt: (1+1)/(3+1+0+1) = .400 where the stat line has .500; PA 6.
  EXPECT_NE(out.str().find("TIGER,ONE,1,Tigers,4,1,2,0,0,0,1,0,0,0,0,2,0.500,0.500,0.600,1.100,1,5,1,0,0\r\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("TIGER,TWO,1,Tigers,3,0,1,0,0,0,0,1,0,0,0,1,0.333,0.333,0.400,0.733,1,6,0,1,1\r\n"),
            std::string::npos)
      << out.str();
}

TEST_F(TeamGames, UndoingATeamGameTakesBackEveryLineAndTheGame) {
  const std::string dat = s.dir.Read("CITY.dat");
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "5-3"}), 0) << err.str();
  ASSERT_EQ(Run({"log", "@/CITY"}), 0);
  EXPECT_NE(out.str().find("#3  "), std::string::npos);
  EXPECT_NE(out.str().find("result  record 0    team 1 against team 2 5-3 2 player(s)"), std::string::npos) << out.str();
  ASSERT_EQ(Run({"log", "@/CITY", "--format", "json"}), 0);
  auto entries = nlohmann::json::parse(out.str());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2]["kind"], "result");
  EXPECT_EQ(entries[2]["runs"], nlohmann::json({5, 3}));
  EXPECT_EQ(entries[2]["lines"], nlohmann::json({1, 2}));
  EXPECT_EQ(entries[1]["extras"][kSF], 1);
  ASSERT_EQ(Run({"undo", "@/CITY", "3"}), 0) << err.str();
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);
  EXPECT_NE(out.str().find("1,Tigers,0,0,0,0.000,0,0,0,0-0,\r\n"), std::string::npos) << out.str();
  const std::string log = s.dir.Read("CITY.log");
  EXPECT_EQ(Run({"undo", "@/CITY", "3"}), 1);
  EXPECT_EQ(err.str(), "hitbook: Entry 3 was undone already.\n");
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  EXPECT_EQ(s.dir.Read("CITY.log"), log);
  ASSERT_EQ(Run({"check", "@/CITY"}), 0) << out.str();
}

// A line of a team game goes back only with its whole game, from the command
// as from the Game Log screen: the result no longer counts, and the same
// game may be entered again.
TEST_F(TeamGames, UndoingOneLineOfATeamGameTakesBackTheWholeGame) {
  const std::string dat = s.dir.Read("CITY.dat");
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "5-3"}), 0) << err.str();
  ASSERT_EQ(Run({"undo", "@/CITY", "1"}), 0) << err.str();
  EXPECT_EQ(out.str(), "Entry 1 is a line of the team game of entry 3: the whole game was undone.\n");
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);
  EXPECT_NE(out.str().find("1,Tigers,0,0,0,0.000,0,0,0,0-0,\r\n"), std::string::npos) << out.str();
  EXPECT_EQ(Run({"undo", "@/CITY", "2"}), 1);
  EXPECT_EQ(err.str(), "hitbook: Entry 3 was undone already.\n");
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "5-3"}), 0) << "not stored already: " << err.str();
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);
  EXPECT_NE(out.str().find("1,Tigers,1,0,0,1.000,0,5,3,1-0,W1\r\n"), std::string::npos) << out.str();
}

// The two sides of one game must tell one score; a team game needs its date.
TEST_F(TeamGames, TheOtherSideWithAnotherScoreOrAGameWithoutADateIsRefused) {
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "7-4"}), 0) << err.str();
  const std::string dat = s.dir.Read("CITY.dat"), log = s.dir.Read("CITY.log");
  for (const char* dryRun : {"--dry-run", "--force"}) {  // a dry run is refused as the real one
    EXPECT_EQ(TeamGame("bear", 2, {"--opponent", "1", "--score", "4-6", dryRun}), 1);
    EXPECT_NE(err.str().find("says 4-7 for team 2, not 4-6."), std::string::npos) << err.str();
  }
  EXPECT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "7-4", "--dry-run"}), 1);
  EXPECT_NE(err.str().find("stored already"), std::string::npos) << err.str();
  EXPECT_EQ(TeamGame("bear", 2, {"--opponent", "1", "--score", "5-5", "--date", "05-20-2026"}), 1);
  EXPECT_EQ(Game("bear,one,4,1,2,0,0,0,1,0,0,0,0\r\n", {"--team", "2", "--opponent", "1", "--score", "4-7"}), 2);
  EXPECT_NE(err.str().find("--team needs --date"), std::string::npos) << err.str();
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  EXPECT_EQ(s.dir.Read("CITY.log"), log);
  // A second game of the day is stored when said so; the mirror joins.
  ASSERT_EQ(TeamGame("bear", 2, {"--opponent", "1", "--score", "4-6", "--again"}), 0) << err.str();
  ASSERT_EQ(TeamGame("bear", 2, {"--opponent", "1", "--score", "4-7"}), 0) << err.str();
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);
  EXPECT_NE(out.str().find("1,Tigers,2,0,0,1.000,0,13,8,2-0,W2\r\n"), std::string::npos) << out.str();
}

TEST_F(TeamGames, APlayerOfAnotherTeamOrABadScoreIsRefusedWithNothingStored) {
  const std::string dat = s.dir.Read("CITY.dat");
  EXPECT_EQ(TeamGame("bear", 1, {"--score", "5-3"}), 1);
  EXPECT_NE(err.str().find("BEAR, ONE is not on team 1"), std::string::npos) << err.str();
  EXPECT_EQ(TeamGame("tiger", 1, {"--score", "5:3"}), 2);
  EXPECT_EQ(TeamGame("tiger", 1, {"--opponent", "1"}), 1);
  EXPECT_EQ(Game("tiger,one,4,1,2,0,0,0,1,0,0,0,0\r\n", {"--score", "1-0"}), 2) << "a score needs a team";
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  EXPECT_EQ(access(s.dir.File("CITY.log").c_str(), F_OK), -1);
}

// Tiger one scores 1 and drives in 1, tiger two neither: a score of 1 adds up.
TEST_F(TeamGames, AGameThatDoesNotAddUpIsRefusedNamingTheFiguresUnlessForced) {
  struct Case {
    std::string score, message;
  };
  const std::string dat = s.dir.Read("CITY.dat");
  const std::string box = "last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e\r\ntiger,one,4,1,2,0,0,0,1,0,0,0,0\r\n"
                          "tiger,two,3,0,1,0,0,0,2,0,0,0,0\r\n";
  for (const Case& c : {Case{"2-0", "The players' runs add up to 1, the score says 2."},
                        Case{"0-0", "The players' runs add up to 1, the score says 0."}}) {
    for (const char* dryRun : {"", "--dry-run"}) {
      std::vector<std::string> options = {"--team", "1", "--date", "2026-05-20", "--score", c.score};
      if (*dryRun) options.push_back(dryRun);
      EXPECT_EQ(Game(box, options), 1) << c.score << dryRun;
      EXPECT_NE(err.str().find(c.message + " Give --force"), std::string::npos) << err.str();
    }
  }
  // The runs add up, but TIGER, TWO drove in 2 of the team's 1.
  EXPECT_EQ(Game(box, {"--team", "1", "--date", "2026-05-20", "--score", "1-0"}), 1);
  EXPECT_NE(err.str().find("TIGER, TWO has 2 RBI, more than the team's 1 runs."), std::string::npos) << err.str();
  EXPECT_EQ(s.dir.Read("CITY.dat"), dat);
  EXPECT_EQ(access(s.dir.File("CITY.log").c_str(), F_OK), -1);
  ASSERT_EQ(Game(box, {"--team", "1", "--date", "2026-05-20", "--score", "1-0", "--force"}), 0) << err.str();
  // Without a score there is nothing to add up.
  ASSERT_EQ(Game(box, {"--team", "1", "--date", "2026-05-21"}), 0) << err.str();
}

// An earlier version undid a team game a line at a time and left its
// result standing in the log: the game counts while any line stands.
TEST_F(TeamGames, ALegacyGameWhoseLinesWereAllUndoneOneByOneDoesNotCount) {
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "5-3"}), 0) << err.str();
  ASSERT_EQ(Run({"undo", "@/CITY", "3"}), 0) << err.str();
  // That log as the earlier version wrote it: no change links, and no undo
  // of the result itself.
  std::string log = s.dir.Read("CITY.log"), legacy;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"undoes\":3") != std::string::npos) continue;
    size_t of = line.find(",\"of\":");
    if (of != std::string::npos) line = line.substr(0, of) + "}";
    legacy += line + "\n";
  }
  ASSERT_EQ(std::count(legacy.begin(), legacy.end(), '\n'), 5) << legacy;
  s.dir.Write("CITY.log", legacy);
  std::remove(s.dir.File("CITY.sum").c_str());
  std::remove(s.dir.File("CITY.fig").c_str());
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0) << err.str();
  EXPECT_NE(out.str().find("1,Tigers,0,0,0,"), std::string::npos) << out.str();
}

// Two box scores are one game only when both scores mirror; the same
// team's game is "stored already" only with the same score.
TEST_F(TeamGames, SidesJoinOnlyWhenBothScoresMirrorAndTheSameGameNeedsTheSameScore) {
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "5-3"}), 0) << err.str();
  // The Bears' side with one score mirrored and the other not is a question.
  EXPECT_EQ(TeamGame("bear", 2, {"--opponent", "1", "--score", "2-5"}), 1);
  EXPECT_NE(err.str().find("says 3-5 for team 2, not 2-5."), std::string::npos) << err.str();
  // The Tigers' second game of the day, by another score: no question.
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "6-2"}), 0) << err.str();
  // One score mirrors the first game, the other does not: more games.
  ASSERT_EQ(TeamGame("bear", 2, {"--opponent", "1", "--score", "3-4", "--again"}), 0) << err.str();
  ASSERT_EQ(TeamGame("bear", 2, {"--opponent", "1", "--score", "2-5", "--again"}), 0) << err.str();
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);
  EXPECT_NE(out.str().find("1,Tigers,4,0,0,1.000,0,20,10,4-0,W4\r\n"), std::string::npos) << out.str();
}

// A later game of one of its players, itself undone, no longer stands in
// the way of undoing the team game.
TEST_F(TeamGames, ALaterChangeUndoneDoesNotBlockUndoingTheGame) {
  ASSERT_EQ(TeamGame("tiger", 1, {"--opponent", "2", "--score", "5-3"}), 0) << err.str();
  const std::string dat = s.dir.Read("CITY.dat");
  ASSERT_EQ(Game("tiger,one,2,0,1,0,0,0,0,0,0,0,0\r\n"), 0) << err.str();  // entry 4
  EXPECT_EQ(Run({"undo", "@/CITY", "3"}), 1) << "entry 4 stands in the way";
  ASSERT_EQ(Run({"undo", "@/CITY", "4"}), 0) << err.str();
  ASSERT_EQ(Run({"undo", "@/CITY", "3"}), 0) << err.str();
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);
  EXPECT_NE(out.str().find("1,Tigers,0,0,0,"), std::string::npos) << out.str();
}

}  // namespace
