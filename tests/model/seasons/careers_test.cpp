#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/commands.h"
#include "model/seasons/careers.h"
#include "model/store/league_files.h"
#include "model/figures/batting_figures.h"
#include "model/store/record_writes.h"
#include "model/seasons/seasons.h"
#include "support/league_fixture.h"

namespace {

class Careers : public ::testing::Test {
 protected:
  League Load() {
    std::string note;
    return LoadLeague(HomeIn(s.dir.path()), "CITY", note);
  }
  void Play(long record, int atBats, int hits) { ASSERT_TRUE(StoreGames(Load(), {HitsLine(record, atBats, hits)}).ok()); }
  void Close(const std::string& season) { ASSERT_TRUE(StartNewSeason(Load(), season).result.ok()) << season; }
  Session s;
};

// .250, .500 and 1.000 average .583; the career is 7 hits in 15 at-bats.
TEST_F(Careers, RatesComeFromTheSummedCountsAndARenamedPlayerIsFollowed) {
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}, {"Bears", ""}}, {{"SMITH", "JOHN", 1, {}}, {"JONES", "AL", 2, {}}});
  Play(1, 4, 1);
  Close("2024");
  Play(1, 10, 5);
  ASSERT_TRUE(ChangePlayer(Load(), 1, "SMYTHE", "JOHN", 2).ok());  // renamed, and to the Bears
  Close("2025");
  Play(1, 1, 1);
  std::vector<Career> careers = CareersOf(Load());
  ASSERT_EQ(careers.size(), 2u);
  const Career& c = careers[0];
  EXPECT_EQ(c.last + ", " + c.first, "SMYTHE, JOHN");
  ASSERT_EQ(c.seasons.size(), 3u);
  EXPECT_EQ(c.total.counts[kAB], 15);
  EXPECT_EQ(c.total.counts[kH], 7);
  EXPECT_EQ(c.total.avg, 467);
  EXPECT_EQ(c.teams, (std::vector<std::string>{"Tigers", "Bears"}));
  std::ostringstream out, err;
  ASSERT_EQ(RunCommand({"career", s.dir.File("CITY"), "--player", "Smythe, John", "--format", "csv"}, out, err), 0)
      << err.str();
  std::string text = out.str();
  EXPECT_NE(text.find("\r\ncareer,3,Tigers; Bears,"), std::string::npos) << text;
  EXPECT_NE(text.find(",0.467,"), std::string::npos) << text;
  EXPECT_EQ(text.find(",0.583,"), std::string::npos) << text;
  // In JSON a season named 2024 stays text and a count is a number.
  out.str("");
  ASSERT_EQ(RunCommand({"career", s.dir.File("CITY"), "--player", "Smythe, John", "--format", "json"}, out, err), 0);
  nlohmann::json rows = nlohmann::json::parse(out.str());
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]["season"], "2024");
  EXPECT_EQ(rows[3]["h"], 7);
  EXPECT_EQ(rows[3]["avg"], 0.467);
}

// A season kept by hand (no log says where its players went) joins a
// career by the name, accents and case folded away.
TEST_F(Careers, WithoutACarriedRecordTheFoldedNameJoinsTheSeasons) {
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}}, {{"MULLER", "HANS", 1, {4, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}}});
  mkdir(s.dir.File("CITY.seasons").c_str(), 0755);
  mkdir(s.dir.File("CITY.seasons/2023").c_str(), 0755);
  WriteLeague(s.dir, "CITY.seasons/2023/CITY", "City", {{"Tigers", ""}},
              {{"M\x9aLLER", "Hans", 1, {6, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}}, {"OTHER", "ONE", 1, {}}});
  std::vector<Career> careers = CareersOf(Load());
  ASSERT_EQ(careers.size(), 2u);
  EXPECT_EQ(careers[0].seasons.size(), 2u);
  EXPECT_EQ(careers[0].total.counts[kH], 3);
  EXPECT_EQ(careers[0].total.avg, 300);
  // On the roster with nothing played: no season of his career.
  EXPECT_EQ(careers[1].seasons.size(), 0u);
  EXPECT_EQ(careers[1].latestSeason, "2023");
}

// A closed season's figures are cached beside its folder and used while
// its files are as they were: a season changed by hand, or a cache that
// does not read, is worked out from the files again; the season's own
// folder is never written.
TEST_F(Careers, TheCacheOfAClosedSeasonIsUsedOnlyWhileItsFilesAreUnchanged) {
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}}, {{"SMITH", "JOHN", 1, {}}});
  Play(1, 4, 1);
  // Every file a season can hold, so that the stamp is as long as it gets.
  s.dir.Write("CITY.rules", "ties = \"half\"\n");
  ExtraFiguresOf(Load());
  ASSERT_TRUE(s.dir.Exists("CITY.sum") && s.dir.Exists("CITY.fig"));
  Close("2024");
  const std::string cache = "CITY.seasons/2024.players";
  EXPECT_FALSE(s.dir.Exists(cache));
  EXPECT_EQ(CareersOf(Load())[0].total.counts[kH], 1);
  ASSERT_TRUE(s.dir.Exists(cache));
  auto seasonFiles = [&] {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(s.dir.File("CITY.seasons/2024")))
      names.insert(e.path().filename().string());
    return names;
  };
  const std::set<std::string> kept = seasonFiles();

  // While the stamp holds, the cache is what is read: a cache made to say
  // nine hits is believed.
  nlohmann::json doc = nlohmann::json::parse(s.dir.Read(cache));
  doc["players"][0][9 + kH] = 9;
  s.dir.Write(cache, doc.dump());
  EXPECT_EQ(CareersOf(Load())[0].total.counts[kH], 9);
  for (const char* garbage : {"", "{", "{\"stamp\":1}", "\xff\xfe"}) {
    s.dir.Write(cache, garbage);
    EXPECT_EQ(CareersOf(Load())[0].total.counts[kH], 1) << garbage;
  }
  // The season changed by hand: two hits now, and the cache follows.
  const std::string before = s.dir.Read("CITY.seasons/2024/CITY.dat");
  WriteLeague(s.dir, "CITY.seasons/2024/CITY", "City", {{"Tigers", ""}},
              {{"SMITH", "JOHN", 1, {4, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}}});
  ASSERT_NE(s.dir.Read("CITY.seasons/2024/CITY.dat"), before);
  EXPECT_EQ(CareersOf(Load())[0].total.counts[kH], 2);
  EXPECT_EQ(CareersOf(Load())[0].total.counts[kH], 2);
  EXPECT_EQ(seasonFiles(), kept);
}

}  // namespace

namespace {

// Six hitters with HR 5, 4, 3, 2, 1, 1 and one with none: the two tied
// fifth are both shown and marked, the one with none is not. A 2-for-4
// hitter is short of half the average plate appearances (18): no AVG record.
TEST(Records, TiesWithTheFifthAreShownAndMarkedAndRatesNeedTheQualifier) {
  Session s;
  std::vector<FixturePlayer> players;
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};
  for (int i = 0; i < 7; ++i) {
    int hr = std::max(0, 5 - i) + (i == 5 ? 1 : 0);
    players.push_back({names[i], "X", 1, {40, 0, 10, 10 + 3 * hr, 0, 0, hr, 0, 0, 0, 0, 0}});
  }
  players.push_back({"SHORT", "X", 1, {4, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}});
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}}, players);
  std::string note;
  std::vector<LeagueRecord> records = LeagueRecords(CareersOf(LoadLeague(HomeIn(s.dir.path()), "CITY", note)));
  std::vector<std::string> hr, avg;
  for (const LeagueRecord& r : records) {
    std::string line = std::to_string(r.rank) + (r.tied ? "T " : " ") + r.player + " " + std::to_string(r.value);
    if (r.stat == "hr" && !r.career) hr.push_back(line);
    if (r.stat == "avg" && !r.career) avg.push_back(line);
  }
  EXPECT_EQ(hr, (std::vector<std::string>{"1 A, X 5", "2 B, X 4", "3 C, X 3", "4 D, X 2", "5T E, X 1", "5T F, X 1"}));
  ASSERT_FALSE(avg.empty());
  for (const std::string& line : avg) EXPECT_EQ(line.find("SHORT"), std::string::npos) << line;
  EXPECT_EQ(avg.front(), "1T A, X 250");
}

}  // namespace
