#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "cli/commands.h"
#include "formats/site.h"
#include "host/io_calls.h"
#include "model/store/league_files.h"
#include "model/store/record_writes.h"
#include "model/seasons/seasons.h"
#include "support/league_fixture.h"

namespace {

// Three seasons of the Tigers against the Bears, one team game a season on
// the season's own date; SMITH plays all three, JONES the first only and
// leaves the league in the second.
class Site : public ::testing::Test {
 protected:
  League Load() { return LoadIn(s.dir.path(), "CITY"); }
  void Game(const std::string& date, long record, int hits) {
    BattingLine line{record, {}, {}};
    line.entered[kAB] = 4;
    line.entered[kH] = hits;
    WriteResult r = StoreTeamGame(Load(), {line}, date, {1, 2, hits, 1});
    ASSERT_TRUE(r.ok()) << r.why;
  }
  void SetUp() override {
    WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", "Hall"}},
                {{"SMITH", "JOHN", 1, {}}, {"JONES", "AL", 1, {}}});
    Game("2024-05-01", 1, 1);
    Game("2024-05-02", 2, 2);
    ASSERT_TRUE(StartNewSeason(Load(), "2024").result.ok());
    Game("2025-05-01", 1, 3);
    League league = Load();
    league.playerLines[1][0] = '*';  // JONES leaves the league
    league.deletionMarks = 1;
    ASSERT_TRUE(DeleteMarkedPlayers(league).ok());
    ASSERT_TRUE(StartNewSeason(Load(), "2025").result.ok());
    Game("2026-05-01", 1, 4);
  }
  std::map<std::string, std::string> Pages() {
    std::map<std::string, std::string> pages;
    for (SitePage& p : LeagueSite(Load(), {2026, 12, 12})) pages[p.file] = p.html;
    return pages;
  }
  Session s;
};

std::set<std::string> Links(const std::string& html) {
  std::set<std::string> links;
  std::regex href("(?:href|src)=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), href); it != std::sregex_iterator(); ++it)
    links.insert((*it)[1]);
  return links;
}

// Every page the site promises is there, and every link on every page
// is a page of the site, by a plain relative name.
TEST_F(Site, HasEveryPageAndLinksOnlyToItsOwnPages) {
  std::map<std::string, std::string> pages = Pages();
  for (const char* name : {"index.html", "season-2024.html", "season-2025.html", "careers.html", "records.html",
                           "team-1.html", "team-2.html", "player-open-1.html", "player-2024-2.html"})
    EXPECT_TRUE(pages.count(name)) << name;
  EXPECT_EQ(pages.size(), 9u);  // one page a player
  for (const auto& [file, html] : pages) {
    EXPECT_EQ(html.find("://"), std::string::npos) << file;
    std::set<std::string> links = Links(html);
    EXPECT_FALSE(links.empty()) << file;
    for (const std::string& link : links) EXPECT_TRUE(pages.count(link)) << file << " links to " << link;
  }
  EXPECT_NE(pages["index.html"].find("href=\"player-open-1.html\">SMITH, JOHN"), std::string::npos);
  EXPECT_NE(pages["season-2024.html"].find("href=\"player-2024-2.html\">JONES, AL"), std::string::npos);
  EXPECT_NE(pages["records.html"].find("href=\"player-open-1.html\">SMITH, JOHN"), std::string::npos);
}

// The pages are flushed together, not one by one: the flushes do not grow
// with the pages (the list, then every page at once, then the list again).
TEST_F(Site, IsFlushedOnceForTheFolderNotOncePerPage) {
  IoSetFaultPlan({});
  WriteSite(s.dir.File("site"), LeagueSite(Load(), {2026, 12, 12}));
  int flushes = 0, writes = 0;
  for (const IoRecord& r : IoJournal()) {
    flushes += r.call == IoCall::kFsync;
    writes += r.call == IoCall::kWrite;
  }
  EXPECT_GE(writes, 10);
  EXPECT_LE(flushes, 6);
  EXPECT_TRUE(s.dir.Exists("site/index.html"));
}

// A player's page has his three seasons and the career, and the games of
// his latest season alone; the index holds no game of a closed season.
TEST_F(Site, APageHoldsOneSeasonsGamesAtMost) {
  std::map<std::string, std::string> pages = Pages();
  const std::string& smith = pages["player-open-1.html"];
  for (const char* row : {">2024</a>", ">2025</a>", ">This season</a>", "<td>Career</td>"})
    EXPECT_NE(smith.find(row), std::string::npos) << row;
  EXPECT_NE(smith.find("<td>2026-05-01</td>"), std::string::npos);
  EXPECT_EQ(smith.find("<td>2025-05-01</td>"), std::string::npos);
  EXPECT_NE(pages["player-2024-2.html"].find("Season 2024, game by game"), std::string::npos);
  EXPECT_NE(pages["player-2024-2.html"].find("<td>2024-05-02</td>"), std::string::npos);
  for (const char* closed : {"2024-05", "2025-05"}) EXPECT_EQ(pages["index.html"].find(closed), std::string::npos) << closed;
  EXPECT_NE(pages["team-1.html"].find("2026-05-01: W 4-1 against Bears"), std::string::npos);
}

// The folder is the site's own: made when missing, written again, a page
// no longer in the site removed; a folder with a file the site did not
// write is refused and left byte for byte.
TEST_F(Site, WritesOnlyIntoAFolderOfItsOwn) {
  std::ostringstream out, err;
  const std::string folder = s.dir.File("web/site");
  ASSERT_EQ(RunCommand({"export", s.dir.File("CITY"), "--format", "site", "--output", folder}, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("Wrote 9 pages"), std::string::npos) << out.str();
  EXPECT_EQ(s.dir.Read("web/site/.hitbook-site").find("index.html\n") != std::string::npos, true);

  s.dir.Write("web/site/player-old-9.html", "gone soon");
  s.dir.Write("web/site/.hitbook-site", s.dir.Read("web/site/.hitbook-site") + "player-old-9.html\n");
  ASSERT_EQ(RunCommand({"export", s.dir.File("CITY"), "--format", "site", "--output", folder}, out, err), 0) << err.str();
  EXPECT_FALSE(s.dir.Exists("web/site/player-old-9.html"));
  EXPECT_EQ(s.dir.Read("web/site/.hitbook-site").find("player-old-9"), std::string::npos);

  s.dir.Write("web/site/notes.txt", "mine");
  s.dir.Write("web/site/index.html", "an edited page");
  std::map<std::string, std::string> before;
  for (const char* name : {"notes.txt", "index.html", ".hitbook-site", "careers.html"})
    before[name] = s.dir.Read(std::string("web/site/") + name);
  err.str("");
  EXPECT_EQ(RunCommand({"export", s.dir.File("CITY"), "--format", "site", "--output", folder}, out, err), 1);
  EXPECT_NE(err.str().find("notes.txt: The site did not write this"), std::string::npos) << err.str();
  for (const auto& [name, bytes] : before) EXPECT_EQ(s.dir.Read("web/site/" + name), bytes) << name;

  err.str("");
  EXPECT_EQ(RunCommand({"export", s.dir.File("CITY"), "--format", "site"}, out, err), 2);
  EXPECT_NE(err.str().find("--format site needs --output DIR"), std::string::npos) << err.str();
}

}  // namespace
