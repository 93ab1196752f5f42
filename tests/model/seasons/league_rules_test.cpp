/*
 * Tests how standings are ordered and how the rules file is parsed. Games builds a list of played
 * games, StandingsOf ranks teams under a LeagueRules value, and Order reduces the result to team
 * numbers in rank order. The parse test requires each bad file to throw a RulesError that starts
 * with the file name and the offending line number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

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
    // Every game gets the same date and one record number, counted from 1 by list position.
    list.push_back({"2026-05-01", {team, opponent, runsFor, runsAgainst}, {static_cast<long>(list.size()) + 1}});
  }
};

// Tigers 1-0-2 and Bears 3-1: half a win a tie puts the Tigers at .667,
// behind the Bears' .750; not counted, the Tigers are 1.000.
TEST(LeagueRules, TiesCountHalfAWinOrNotAtAll) {
  // The Tigers win once and tie twice. Counting half a win per tie gives (1 + 1) / 3 = .667, while
  // ignoring ties gives 1 / 1 = 1.000.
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
  // With percentage as the only tiebreak, equal teams fall back to team-number order.
  pctOnly.tiebreak = {Tiebreak::kPct};
  EXPECT_EQ(Order(StandingsOf(league, g.list, headToHead)), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(Order(StandingsOf(league, g.list, pctOnly)), (std::vector<int>{1, 2, 3}));
  LeagueRules runs;
  // Run difference favours the Tigers, whose margins are +2, -2 and +5.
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
      // Reached only if ParseRules accepted the text instead of throwing.
      ADD_FAILURE() << c.text << " was taken";
    } catch (const RulesError& e) {
      // Calling rfind at position 0 checks that the message begins with the expected prefix.
      EXPECT_EQ(std::string(e.what()).rfind(c.starts, 0), 0u) << e.what();
    }
  }
  // A valid file confirms that each setting is read into its field.
  LeagueRules r = ParseRules("ties = \"none\"\nqualify_pa_per_game = 2.7\ntiebreak = [\"runs_allowed\"]\n", "x");
  EXPECT_EQ(r.ties, TieRule::kNone);
  EXPECT_DOUBLE_EQ(r.qualifyPaPerGame, 2.7);
  EXPECT_EQ(r.tiebreak, std::vector<Tiebreak>{Tiebreak::kRunsAllowed});
}

}  // namespace
