#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/command_test.h"
#include "support/league_fixture.h"

namespace {

// EASY has more OBP by the official rule than WALK (two HBP: 4/6 = .667
// against 3/5 = .600), less by the stat line's (2/4 = .500).
class OneObp : public CommandTest {
 protected:
  void SetUp() override {
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}}, {{"WALK", "WES", 1, {}}, {"EASY", "ED", 1, {}}});
    ASSERT_EQ(Game("last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e,hbp,sf,sh\r\n"
                   "walk,wes,4,0,2,0,0,0,0,1,0,0,0,0,0,0\r\n"
                   "easy,ed,4,0,2,0,0,0,0,0,0,0,0,2,0,0\r\n"),
              0)
        << err.str();
  }
  std::string Out(std::vector<std::string> args) {
    EXPECT_EQ(Run(args), 0) << err.str();
    return out.str();
  }
};

TEST_F(OneObp, EveryOutputShowsAndSortsByTheOfficialFigure) {
  const std::string note = "OBP = (H + BB + HBP) / (AB + BB + HBP + SF)";
  // The printed listing, sorted by OBP: EASY first, with .667.
  std::string printed = Out({"print", "@/CITY", "--report", "players", "--sort", "obp"});
  size_t easy = printed.find("EASY"), walk = printed.find("WALK");
  ASSERT_NE(easy, std::string::npos);
  EXPECT_LT(easy, walk);
  EXPECT_EQ(printed.substr(easy, 76).substr(28, 5), " .667") << printed.substr(easy, 76);
  EXPECT_EQ(printed.substr(walk, 76).substr(28, 5), " .600");
  EXPECT_NE(printed.find(note), std::string::npos);
  // The team summary: H 4, BB 1, HBP 2 over AB 8, BB 1, HBP 2 = 7/11 = .636.
  std::string summary = Out({"print", "@/CITY", "--report", "summary"});
  EXPECT_NE(summary.find(" 1   .500  .636  .500 "), std::string::npos) << summary;
  EXPECT_NE(summary.find(note), std::string::npos);
  // CSV and JSON, sorted by the figure they print.
  std::string csv = Out({"export", "@/CITY", "--sort", "obp"});
  EXPECT_LT(csv.find("EASY"), csv.find("WALK"));
  EXPECT_NE(csv.find(",0.667,"), std::string::npos) << csv;
  auto json = nlohmann::json::parse(Out({"export", "@/CITY", "--format", "json", "--sort", "obp"}));
  EXPECT_EQ(json["players"][0]["last"], "EASY");
  EXPECT_DOUBLE_EQ(json["players"][0]["obp"].get<double>(), 0.667);
  // The page: the team's row and the league's row by the same rule.
  std::string page = Out({"export", "@/CITY", "--format", "html"});
  EXPECT_NE(page.find("<td class=\"n\">.636</td>"), std::string::npos) << page;
  EXPECT_EQ(page.find("<td class=\"n\">.556</td>"), std::string::npos);  // (H + BB) / (AB + BB), team 1
  EXPECT_NE(page.find(note), std::string::npos);
  // The player file keeps its own rule.
  std::string dat = s.dir.Read("CITY.dat");
  ASSERT_NE(dat.find("EASY"), std::string::npos);
  EXPECT_EQ(dat.substr(dat.find("EASY") + 28, 5), " .500");
}

}  // namespace
