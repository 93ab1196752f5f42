#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/commands.h"
#include "model/store/league_files.h"
#include "model/seasons/league_rules.h"
#include "model/store/record_writes.h"
#include "model/seasons/standings.h"
#include "support/league_fixture.h"

namespace {

std::vector<int> Order(const std::vector<Standing>& table) {
  std::vector<int> teams;
  for (const Standing& s : table) teams.push_back(s.team);
  return teams;
}

struct Games {
  std::vector<PlayedGame> list;
  void Play(int team, int opponent, int runsFor, int runsAgainst) {
    list.push_back({"2026-05-01", {team, opponent, runsFor, runsAgainst}, {static_cast<long>(list.size()) + 1}});
  }
};

// Tigers 1-0-2 and Bears 3-1: half a win a tie puts the Tigers at .667,
// behind the Bears' .750; not counted, the Tigers are 1.000.
TEST(LeagueRules, TiesCountHalfAWinOrNotAtAll) {
  League league;
  league.teamCount = 3;
  Games g;
  g.Play(1, 3, 2, 1);
  g.Play(1, 3, 2, 2);
  g.Play(1, 3, 0, 0);
  for (int i = 0; i < 3; ++i) g.Play(2, 3, 5, 1);
  g.Play(2, 3, 0, 1);
  LeagueRules half, none;
  none.ties = TieRule::kNone;
  std::vector<Standing> byHalf = StandingsOf(league, g.list, half), byNone = StandingsOf(league, g.list, none);
  EXPECT_EQ(Order(byHalf), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(byHalf[1].pct, 667);
  EXPECT_EQ(Order(byNone), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(byNone[0].pct, 1000);
  EXPECT_EQ(byNone[0].ties, 2);  // shown, not counted
}

// Tigers and Bears both 2-1; the Bears won their game: first by head to
// head, second (on the team number) without it.
TEST(LeagueRules, HeadToHeadOrdersTeamsLevelOnPct) {
  League league;
  league.teamCount = 3;
  Games g;
  g.Play(1, 3, 3, 1);
  g.Play(2, 3, 3, 1);
  g.Play(2, 1, 4, 2);
  g.Play(1, 3, 5, 0);
  g.Play(3, 2, 2, 1);
  LeagueRules headToHead, pctOnly;
  pctOnly.tiebreak = {Tiebreak::kPct};
  EXPECT_EQ(Order(StandingsOf(league, g.list, headToHead)), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(Order(StandingsOf(league, g.list, pctOnly)), (std::vector<int>{1, 2, 3}));
  LeagueRules runs;
  runs.tiebreak = {Tiebreak::kPct, Tiebreak::kRunDifference};  // Tigers +5, Bears +2
  EXPECT_EQ(Order(StandingsOf(league, g.list, runs)), (std::vector<int>{1, 2, 3}));
}

TEST(LeagueRules, ABadFileIsRefusedNamingItsLine) {
  struct Case {
    const char* text;
    const char* starts;
  };
  for (const Case& c : {Case{"ties = \"third\"\n", "CITY.rules:1: ties is"},
                        Case{"\n\nqualify_pa_per_game = \"3.1\"\n", "CITY.rules:3: qualify_pa_per_game is"},
                        Case{"qualify_pa_per_game = nan\n", "CITY.rules:1: qualify_pa_per_game is"},
                        Case{"qualify_pa_per_game = inf\n", "CITY.rules:1: qualify_pa_per_game is"},
                        Case{"tiebreak = []\n", "CITY.rules:1: tiebreak must be"},
                        Case{"qualify_basis = \"weekly\"\n", "CITY.rules:1: qualify_basis is"},
                        Case{"scheduled_games = 2.5\n", "CITY.rules:1: scheduled_games is"},
                        Case{"ties = \"half\"\ntiebreak = [\"pct\", \"coin\"]\n", "CITY.rules:2: tiebreak takes"},
                        Case{"colour = 1\n", "CITY.rules:1: unknown key colour"},
                        Case{"ties = \n", "CITY.rules:1: "}}) {
    try {
      ParseRules(c.text, "CITY.rules");
      ADD_FAILURE() << c.text << " was taken";
    } catch (const RulesError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.starts, 0), 0u) << e.what();
    }
  }
  LeagueRules r = ParseRules("ties = \"none\"\nqualify_pa_per_game = 2.7\ntiebreak = [\"runs_allowed\"]\n", "x");
  EXPECT_EQ(r.ties, TieRule::kNone);
  EXPECT_DOUBLE_EQ(r.qualifyPaPerGame, 2.7);
  EXPECT_EQ(r.tiebreak, std::vector<Tiebreak>{Tiebreak::kRunsAllowed});
}

// The file --init writes reads back as the defaults; a bad one stops the
// standings with its line named, and nothing is written.
TEST(LeagueRules, InitWritesTheDefaultsAndABadFileStopsTheStandings) {
  Session s;
  WriteSmallCity(s.dir);
  std::ostringstream out, err;
  ASSERT_EQ(RunCommand({"rules", s.dir.File("CITY"), "--init"}, out, err), 0) << err.str();
  LeagueRules read = ParseRules(s.dir.Read("CITY.rules"), "CITY.rules");
  LeagueRules defaults;
  EXPECT_EQ(read.ties, defaults.ties);
  EXPECT_DOUBLE_EQ(read.qualifyPaPerGame, defaults.qualifyPaPerGame);
  EXPECT_EQ(read.tiebreak, defaults.tiebreak);
  EXPECT_EQ(RunCommand({"rules", s.dir.File("CITY"), "--init"}, out, err), 1);
  s.dir.Write("CITY.rules", "ties = \"half\"\nscheduled_games = -1\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(RunCommand({"standings", s.dir.File("CITY")}, out2, err2), 1);
  EXPECT_EQ(err2.str(), "hitbook: " + s.dir.File("CITY.rules") + ":2: scheduled_games is a whole number from 0 to 999\n");
}

}  // namespace

namespace {

// The AVG board of a page: the names in it, in order.
std::vector<std::string> AvgBoard(const std::string& page) {
  size_t at = page.find("<caption>AVG</caption>"), end = page.find("</table>", at);
  std::vector<std::pair<size_t, std::string>> found;
  for (const char* name : {"SMITH", "HALL", "JONES"}) {
    size_t p = page.find(name, at);
    if (p != std::string::npos && p < end) found.emplace_back(p, name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (const auto& [p, name] : found) names.push_back(name);
  return names;
}

// Ten team games: SMITH bats 4 times in each, .300; HALL 2 for 4 in four,
// .500 in 16 plate appearances, short of 3.1 a game: off the AVG board,
// though half the league's average at-bats (14) would let him on.
TEST(LeagueRules, AFewPlateAppearancesDoNotLeadARate) {
  Session s;
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}},
              {{"SMITH", "JOHN", 1, {}}, {"HALL", "ED", 1, {}}, {"JONES", "AL", 2, {}}});
  std::string note;
  League league = LoadLeague(HomeIn(s.dir.path()), "CITY", note);
  for (int day = 1; day <= 10; ++day) {
    BattingLine smith{1, {}, {}}, hall{2, {}, {}};
    smith.entered[kAB] = 4;
    smith.entered[kH] = day <= 2 ? 2 : 1;
    hall.entered[kAB] = 4;
    hall.entered[kH] = 2;
    std::vector<BattingLine> lines = {smith};
    if (day <= 4) lines.push_back(hall);
    std::string date = "2026-05-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    WriteResult r = StoreTeamGame(league, lines, date, {1, 2, 3, 1});
    ASSERT_TRUE(r.ok()) << r.why;
    league = r.league;
  }
  std::ostringstream out, err;
  ASSERT_EQ(RunCommand({"export", s.dir.File("CITY"), "--format", "html"}, out, err), 0) << err.str();
  EXPECT_EQ(AvgBoard(out.str()), std::vector<std::string>{"SMITH"});
  EXPECT_NE(out.str().find("at least 3.1 plate appearances for each game their team played"), std::string::npos);
  s.dir.Write("CITY.rules", "qualify_pa_per_game = 1.5\n");  // 15 for ten games: he leads
  std::ostringstream out2;
  ASSERT_EQ(RunCommand({"export", s.dir.File("CITY"), "--format", "html"}, out2, err), 0) << err.str();
  EXPECT_EQ(AvgBoard(out2.str()), (std::vector<std::string>{"HALL", "SMITH"}));
}

}  // namespace
