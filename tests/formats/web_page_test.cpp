#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/web_page.h"
#include "model/store/league_files.h"
#include "model/store/record_writes.h"
#include "support/league_fixture.h"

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
  TempDir dir;
  WriteLeague(dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}},
              {{"SMITH", "JOHN", 1, {}}, {"HALL", "ED", 1, {}}, {"JONES", "AL", 2, {}}});
  std::string note;
  League league = LoadLeague(HomeIn(dir.path()), "CITY", note);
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
  const std::string page = ExportHtml(league, -1, {2026, 5, 11});
  EXPECT_EQ(AvgBoard(page), std::vector<std::string>{"SMITH"});
  EXPECT_NE(page.find("at least 3.1 plate appearances for each game their team played"), std::string::npos);
  dir.Write("CITY.rules", "qualify_pa_per_game = 1.5\n");  // 15 for ten games: he leads
  EXPECT_EQ(AvgBoard(ExportHtml(league, -1, {2026, 5, 11})), (std::vector<std::string>{"HALL", "SMITH"}));
}

}  // namespace
