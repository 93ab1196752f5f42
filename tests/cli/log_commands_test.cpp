/*
 * Drives the game, log, undo and check commands against a small fixture league and inspects what
 * they write. Box scores arrive as CSV text through the fixture's Game helper. Each accepted line
 * becomes one numbered log entry for one player; log lists entries as text, CSV, JSON or JSON
 * lines, and undo reverses one by entry number. A refused box score must leave the player file as
 * SetUp captured it and must create no log. Later tests alter the log, the player file or the
 * derived files by hand and expect check to name each difference.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstring>
#include <sstream>

#include "cli/commands.h"
#include "model/store/league_files.h"
#include "model/log/game_log.h"
#include "model/batting/batting_line_layout.h"
#include "support/command_test.h"
#include "support/league_fixture.h"

namespace {

// Fixture whose SetUp writes the CITY league with two teams and five players, then keeps the
// player file's bytes so a test can prove that a refusal, or a full undo, changed nothing.
class LogCommands : public CommandTest {
 protected:
  void SetUp() override {
    // Records in order: 1 Smith, 2 Jones on team 2, 3 and 4 two Lee Amy namesakes on teams 1 and
    // 2, and 5 Big with 990 at-bats, close to the 999 limit one refusal below relies on.
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}, {"Bears", ""}},
                {{"SMITH", "JOHN", 1, {10, 0, 3, 4, 1, 0, 0, 0, 1, 0, 0, 0}},
                 {"JONES", "AL", 2, {8, 1, 2, 2, 0, 0, 0, 1, 0, 3, 1, 0}},
                 {"LEE", "AMY", 1, {}},
                 {"LEE", "AMY", 2, {}},
                 {"BIG", "BO", 1, {990, 0, 90, 90, 0, 0, 0, 0, 0, 0, 0, 0}}});
    original = s.dir.Read("CITY.dat");
  }
  std::string original;
};

TEST_F(LogCommands, ABoxScoreIsStoredAsOneGameEntryAPlayerAndUndoneByEntry) {
  // Header names and player names are matched without regard to case, and the MM-DD-YYYY --date is
  // stored as 2026-05-14, as the checks below show.
  ASSERT_EQ(Game("last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e\r\nsmith,john,4,1,2,1,0,0,1,0,1,0,0\r\n"
                 "Jones,Al,3,0,0,0,0,0,0,1,2,0,1\r\n",
                 {"--date", "05-14-2026"}),
            0)
      << err.str();
  EXPECT_EQ(out.str(), "Stored the game of 2 players.\n");
  ASSERT_EQ(Run({"log", "@/CITY", "--format", "json"}), 0);
  auto log = nlohmann::json::parse(out.str());
  ASSERT_EQ(log.size(), 2u);
  // Entries are numbered from 1 in file order; record is the player's position in the player file.
  EXPECT_EQ(log[0]["entry"], 1);
  EXPECT_EQ(log[0]["kind"], "game");
  EXPECT_EQ(log[0]["record"], 1);
  EXPECT_EQ(log[0]["player"], "SMITH, JOHN");
  EXPECT_EQ(log[0]["applied"], true);
  EXPECT_EQ(log[0]["date"], "2026-05-14");
  EXPECT_EQ(log[0]["counts"][kAB], 4);
  // Total bases are derived, not typed: 2 hits, one of them a double, give 2 + 1 = 3.
  EXPECT_EQ(log[0]["counts"][kTB], 3);
  EXPECT_EQ(log[1]["player"], "JONES, AL");
  // Only the day part of the stored time is compared.
  EXPECT_EQ(log[0]["time"].get<std::string>().substr(0, 10), "2026-12-12");

  // The player filter folds case and finds only Jones's entry, numbered 2.
  ASSERT_EQ(Run({"log", "@/CITY", "--player", "jones, al"}), 0);
  std::string listed = out.str();
  EXPECT_EQ(listed.substr(0, 2), "#2");
  EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 1);
  // Filtering by record 1 keeps only Smith's entry.
  ASSERT_EQ(Run({"log", "@/CITY", "--record", "1", "--format", "csv"}), 0);
  // One column a count, in stat-line order, then the three the log adds.
  EXPECT_EQ(out.str().rfind("entry,time,kind,record,player,applied,undone,change,game_date,"
                            "ab,r,h,tb,2b,3b,hr,rbi,bb,so,sb,e,hbp,sf,sh\r\n1,2026-", 0), 0u) << out.str();
  // Smith's row reads ab 4, r 1, h 2, the derived tb 3, then the typed counts; hbp, sf and sh stay
  // empty because the box score had no such columns.
  EXPECT_NE(out.str().find(",2026-05-14,4,1,2,3,1,0,0,1,0,1,0,0,,,\r\n"), std::string::npos) << out.str();

  // Undoing the entries in reverse order restores the player file byte for byte.
  EXPECT_EQ(Run({"undo", "@/CITY", "2"}), 0);
  EXPECT_EQ(Run({"undo", "@/CITY", "1"}), 0);
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  // A second undo of the same entry fails with code 1.
  EXPECT_EQ(Run({"undo", "@/CITY", "1"}), 1);
  EXPECT_EQ(err.str(), "hitbook: Entry 1 was undone already.\n");
}

// One table row: a case name, a box line, and the reason the error output must contain.
struct BadLine {
  const char* name;
  std::string line;
  std::string reason;
};

// Lets googletest name each case by its name field instead of printing the struct's bytes.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.name; }

// Reuses the LogCommands fixture, so every row starts from the same league.
class BadBoxLines : public LogCommands, public ::testing::WithParamInterface<BadLine> {};

// One bad line among good ones: reported with its line number, nothing stored.
TEST_P(BadBoxLines, StoreNothing) {
  EXPECT_EQ(Game("smith,john,4,1,2,1,0,0,1,0,1,0,0\r\n" + GetParam().line + "\r\n"), 1);
  EXPECT_NE(err.str().find("box.csv:2: " + GetParam().reason + "\n"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("1 line(s) refused; nothing was stored"), std::string::npos);
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  // A refused box score creates no log file.
  EXPECT_FALSE(s.dir.Exists("CITY.log"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadBoxLines,
    ::testing::Values(BadLine{"UnknownName", "smyth,john,1,0,0,0,0,0,0,0,0,0,0", "no player named smyth, john"},
                      BadLine{"AmbiguousName", "lee,amy,1,0,0,0,0,0,0,0,0,0,0", "2 players are named lee, amy; a team column tells them apart"},
                      BadLine{"HitsBelowExtraBases", "jones,al,4,0,1,1,1,0,0,0,0,0,0",
                              "Total Hits can't be less than 2b + 3b+ HR."},
                      BadLine{"AtBatsDisagree", "jones,al,2,0,2,0,0,0,0,0,1,0,0", "At Bats, Hits and Strikeouts Don't Agree."},
                      BadLine{"TotalsPastTheirColumns", "big,bo,20,0,0,0,0,0,0,0,0,0,0",
                              "At bats would be 1010, more than 999 fits."},
                      BadLine{"NotANumber", "jones,al,x,0,0,0,0,0,0,0,0,0,0", "ab must be a number from 0 to 999"},
                      BadLine{"TwiceInOneGame", "smith,john,1,0,0,0,0,0,0,0,0,0,0",
                              "the player has another line in this box score"},
                      BadLine{"ShortLine", "jones,al,1,0", "expected 13 cells: last, first, [team,] ab, r, h, 2b, 3b, hr, rbi, bb, so, sb, e"}),
    [](const auto& info) { return std::string(info.param.name); });

// Namesakes on two teams are told apart by a team column, with or without a header.
// The whole log passes on each entry as stored with its standing added; a
// player's entries, read another way, come out the same, and a JSON array
// holds the same objects as the lines of jsonl.
TEST_F(LogCommands, JsonLinesAreTheStoredEntriesWithHowTheyStand) {
  // Two entries are stored, then undoing entry 2 appends a third entry of kind undo.
  ASSERT_EQ(Game("smith,john,4,1,2,1,0,0,1,0,1,0,0\r\njones,al,3,0,0,0,0,0,0,1,2,0,1\r\n"), 0) << err.str();
  ASSERT_EQ(Run({"undo", "@/CITY", "2"}), 0);
  ASSERT_EQ(Run({"log", "@/CITY", "--format", "jsonl"}), 0);
  std::vector<nlohmann::json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // One JSON line per entry, the undo entry included.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["undone"], false);
  // Entry 2 keeps its counts and its before state and is only marked undone.
  EXPECT_EQ(lines[1]["undone"], true);
  EXPECT_EQ(lines[2]["kind"], "undo");
  EXPECT_EQ(lines[1]["counts"][kSO], 2);
  EXPECT_EQ(lines[1]["before"]["last"], "JONES");
  const std::string log = s.dir.Read("CITY.log");
  // Takes the log's second line, Jones's entry, without its last byte; the listing's second line
  // must begin with exactly those bytes, so the listing only adds after what is stored.
  const std::string stored = log.substr(log.find('\n') + 1, log.find('\n', log.find('\n') + 1) - log.find('\n') - 2);
  EXPECT_EQ(out.str().substr(out.str().find('\n') + 1, stored.size()), stored);  // as stored, to its last field

  const std::string whole = out.str();
  // Filtering by Jones's record gives the whole listing minus Smith's first line, so the undo
  // entry also belongs to record 2.
  ASSERT_EQ(Run({"log", "@/CITY", "--record", "2", "--format", "jsonl"}), 0);
  EXPECT_EQ(out.str(), whole.substr(whole.find('\n') + 1));
  ASSERT_EQ(Run({"log", "@/CITY", "--format", "json"}), 0);
  // The JSON array equals the parsed jsonl lines, element for element.
  EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json(lines));
}

TEST_F(LogCommands, ATeamColumnTellsNamesakesApart) {
  // Fourteen cells without a header put the team third, after last and first, so team 2 selects
  // record 4.
  ASSERT_EQ(Game("lee,amy,2,1,0,1,0,0,0,0,0,0,0,0\r\n"), 0) << err.str();
  // With a header the Team column may come first; team 1 selects record 3, the other Lee Amy.
  ASSERT_EQ(Game("Team,Last,First,AB,R,H,2B,3B,HR,RBI,BB,SO,SB,E\r\n1,lee,amy,3,0,1,0,0,0,0,0,0,0,0\r\n"), 0) << err.str();
  ASSERT_EQ(Run({"log", "@/CITY", "--format", "json"}), 0);
  auto log = nlohmann::json::parse(out.str());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]["record"], 4);
  EXPECT_EQ(log[1]["record"], 3);
  EXPECT_EQ(log[1]["counts"][kAB], 3);
  // Both files are kept to show that the refusal below changes neither.
  std::string stored = s.dir.Read("CITY.dat") + s.dir.Read("CITY.log");
  // Team 0 matches neither namesake, so the whole game is refused.
  EXPECT_EQ(Game("lee,amy,0,1,0,0,0,0,0,0,0,0,0,0\r\n"), 1);
  EXPECT_EQ(s.dir.Read("CITY.dat") + s.dir.Read("CITY.log"), stored);
  EXPECT_NE(err.str().find("no player named lee, amy on team 0"), std::string::npos) << err.str();
}

// A name typed without its accents, or decomposed, finds the roster's name;
// an equal name comes first, and two folded alike are named, not guessed.
TEST(BoxScoreNames, AreFoundWithAccentsAndCaseFoldedAway) {
  // Writes its own league, with some names stored as non-ASCII bytes, and calls RunCommand
  // directly instead of going through the fixture.
  Session s;
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", ""}}, {{"M\x9aLLER", "JOS\x90", 1, {}}, {"GARCIA", "AL", 1, {}},
                                                       {"NU\xA5" "EZ", "ED", 1, {}}, {"NU\xA4" "EZ", "ED", 1, {}}});
  // A plain spelling and a decomposed one with combining marks fold to the same roster player, so
  // the second line counts as a repeat.
  s.dir.Write("box.csv", "Muller,Jose,4,0,1,0,0,0,0,0,0,0,0\r\nMu\xCC\x88ller,Jose\xCC\x81,1,0,0,0,0,0,0,0,0,0,0\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunCommand({"game", s.dir.File("CITY"), s.dir.File("box.csv")}, out, err), 1);
  EXPECT_NE(err.str().find("the player has another line in this box score"), std::string::npos) << err.str();
  // An accented UTF-8 spelling finds the plain roster name GARCIA.
  s.dir.Write("box.csv", "Muller,Jose,4,0,1,0,0,0,0,0,0,0,0\r\nGarc\xC3\xAD" "a,Al,3,0,0,0,0,0,0,0,0,0,0\r\n");
  ASSERT_EQ(RunCommand({"game", s.dir.File("CITY"), s.dir.File("box.csv")}, out, err), 0) << err.str();
  // The record keeps the roster's own bytes for the name and shows 1 hit in 4 at-bats as .250.
  EXPECT_EQ(s.dir.Read("CITY.dat").substr(0, 21), "M\x9aLLER     J 01  .250");
  // The two Nunez records fold alike, so the plain spelling matches both and the error names it as
  // typed.
  s.dir.Write("box.csv", "Nunez,Ed,1,0,0,0,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(RunCommand({"game", s.dir.File("CITY"), s.dir.File("box.csv")}, out, err), 1);
  EXPECT_NE(err.str().find("2 players are named Nunez, Ed"), std::string::npos) << err.str();
}

// A header that names a column twice is refused, not read as its last.
TEST_F(LogCommands, AHeaderNamingAColumnTwiceIsRefused) {
  // The last header cell, AB, repeats ab once case is folded.
  EXPECT_EQ(Game("last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,AB\r\nsmith,john,4,1,2,1,0,0,1,0,1,0,3\r\n"), 1);
  EXPECT_NE(err.str().find("box.csv:1: the header names the column ab twice\n"), std::string::npos) << err.str();
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  EXPECT_FALSE(s.dir.Exists("CITY.log"));
}

// A game with a score and no box lines (a forfeit) is stored, numbered
// and counted.
TEST_F(LogCommands, AScoreWithoutBoxLinesIsStoredAndCounted) {
  // A header alone with --team, --opponent and --score stores one entry for the game itself,
  // numbered 1.
  EXPECT_EQ(Game("last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e\r\n",
                 {"--team", "1", "--opponent", "2", "--score", "7-0", "--date", "2026-05-02", "--force"}),
            0)
      << err.str();
  ASSERT_EQ(Run({"log", "@/CITY", "--format", "jsonl"}), 0);
  EXPECT_EQ(out.str().rfind("{\"entry\":1,", 0), 0u) << out.str();
  ASSERT_EQ(Run({"standings", "@/CITY", "--format", "csv"}), 0);
  // The standings count the game: the team's row holds 1, 0, 0 and 1.000.
  EXPECT_NE(out.str().find(",1,0,0,1.000,"), std::string::npos) << out.str();
  // check accepts an entry that has a score but names no player.
  EXPECT_EQ(Run({"check", "@/CITY"}), 0) << out.str();
}

TEST_F(LogCommands, ADryRunChecksTheBoxScoreAndStoresNothing) {
  // A dry run still parses and matches every line, exits 0 and reports how many it would store.
  EXPECT_EQ(Game("smith,john,4,1,2,1,0,0,1,0,1,0,0\r\n", {"--dry-run"}), 0);
  EXPECT_EQ(out.str(), "1 players' games would be stored; nothing was written.\n");
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
  EXPECT_FALSE(s.dir.Exists("CITY.log"));
  // Read as MM-DD-YYYY, 14-05-2026 has month 14, so the date is refused as a usage error with code
  // 2.
  EXPECT_EQ(Game("x,y,1,0,0,0,0,0,0,0,0,0,0\r\n", {"--date", "14-05-2026"}), 2);
}

TEST_F(LogCommands, CheckReportsARecordChangedOutsideTheProgram) {
  ASSERT_EQ(Game("smith,john,4,1,2,1,0,0,1,0,1,0,0\r\n"), 0);
  // Right after a store, check finds the records and the derived files in agreement with the log.
  EXPECT_EQ(Run({"check", "@/CITY"}), 0);
  EXPECT_EQ(out.str(), "Every logged record holds what the log last left in it.\n"
                       "The summary and the figures beside the log agree with it.\n");
  std::string dat = s.dir.Read("CITY.dat");
  dat[36] = '9';  // another program changes Smith's at-bats
  s.dir.Write("CITY.dat", dat);
  // The record no longer holds the state entry 1 left, so check fails with code 1.
  EXPECT_EQ(Run({"check", "@/CITY"}), 1);
  EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1),
            "record 1 (SMITH, JOHN) differs from entry 1, the last change the log made to it\n");
  // Undo refuses to overwrite a record that changed after its entry.
  EXPECT_EQ(Run({"undo", "@/CITY", "1"}), 1);
  EXPECT_EQ(err.str(), "hitbook: Entry 1 was not undone: record 1 was changed outside the program since. Run hitbook check to see which records differ.\n");
}

// The derived files are trusted after light checks; `check` reads the whole
// log against them, and --repair makes them again, never the league's own.
TEST_F(LogCommands, CheckComparesTheDerivedFilesWithTheWholeLogAndRepairsThem) {
  // A header with hbp, sf and sh gives Smith HBP 1, which the log keeps among its extras.
  ASSERT_EQ(Game("last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e,hbp,sf,sh\r\nsmith,john,4,0,1,0,0,0,0,0,0,0,0,1,0,0\r\n"), 0);
  ASSERT_EQ(Game("jones,al,3,0,1,0,0,0,0,0,0,0,0\r\n"), 0);
  ASSERT_EQ(Run({"export", "@/CITY"}), 0);  // makes CITY.sum and CITY.fig
  ASSERT_TRUE(s.dir.Exists("CITY.fig"));
  // An earlier line edited in place, its length kept: HBP 1 becomes 2.
  std::string log = s.dir.Read("CITY.log");
  // Finds Smith's extras, whose first value is his HBP.
  size_t at = log.find("\"extras\":[1,");
  ASSERT_NE(at, std::string::npos);
  // at + 10 is that 1: the quote, six letters, the closing quote, the colon and the bracket take
  // ten bytes.
  log[at + 10] = '2';
  s.dir.Write("CITY.log", log);
  // Export still uses the stale derived files, which pass its light checks.
  ASSERT_EQ(Run({"export", "@/CITY"}), 0);
  EXPECT_NE(out.str().find("SMITH,JOHN,1,Tigers,14,"), std::string::npos);
  EXPECT_NE(out.str().find(",1,16,1,0,0\r\n"), std::string::npos) << "the stale figure, until checked\n" << out.str();
  // check recomputes from the whole log and names both derived files.
  EXPECT_EQ(Run({"check", "@/CITY"}), 1);
  EXPECT_NE(out.str().find("CITY.sum: 1 item(s) differ from the log's lines, the first for line 1\n"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("CITY.fig: record 1 has G 1 HBP 1 SF 0 SH 0; the log gives G 1 HBP 2 SF 0 SH 0\n"),
            std::string::npos) << out.str();
  // The league's own four files, which repair must leave untouched.
  const std::string own = s.dir.Read("CITY.nam") + s.dir.Read("CITY.tms") + s.dir.Read("CITY.dat") + s.dir.Read("CITY.log");
  // The edited line itself stays: its chain tells it, repaired or not.
  EXPECT_EQ(Run({"check", "@/CITY", "--repair"}), 1);
  EXPECT_NE(out.str().find("Made CITY.sum and CITY.fig again from the log.\n"), std::string::npos) << out.str();
  EXPECT_EQ(s.dir.Read("CITY.nam") + s.dir.Read("CITY.tms") + s.dir.Read("CITY.dat") + s.dir.Read("CITY.log"), own);
  EXPECT_EQ(Run({"check", "@/CITY"}), 1) << out.str();
  EXPECT_EQ(out.str(), "Every logged record holds what the log last left in it.\n"
                       "The game log's line 1 (entry 1) does not follow the line before it: it was changed, or a line "
                       "before it was removed or added.\n"
                       "The summary and the figures beside the log agree with it.\n");
  // After repair the export's row moves from 16,1 to 17,2, following the edited log.
  ASSERT_EQ(Run({"export", "@/CITY"}), 0);
  EXPECT_NE(out.str().find(",1,17,2,0,0\r\n"), std::string::npos) << out.str();

  // A figure file forged with right check words but a figure no season
  // holds is counted again by every reader.
  std::string fig = s.dir.Read("CITY.fig");
  ASSERT_GE(fig.size(), 56u);
  const uint32_t huge = 0x7FFFFFFF;
  std::memcpy(fig.data() + 32 + 8, &huge, 4);  // the first row's HBP
  // Recomputes an FNV-1a hash, offset basis 2166136261 and prime 16777619, over every byte but the
  // last four and stores it there, so the file passes its check word and only the range test can
  // catch it.
  uint32_t check = 2166136261u;
  for (size_t i = 0; i + 4 < fig.size(); ++i) check = (check ^ static_cast<unsigned char>(fig[i])) * 16777619u;
  std::memcpy(fig.data() + fig.size() - 4, &check, 4);
  s.dir.Write("CITY.fig", fig);
  // check rejects the out-of-range HBP even though the check word matches.
  EXPECT_EQ(Run({"check", "@/CITY"}), 1);
  EXPECT_NE(out.str().find("CITY.fig is damaged or holds a figure out of range\n"), std::string::npos) << out.str();
  // Export does not use the forged figure; the row still holds the log's values.
  ASSERT_EQ(Run({"export", "@/CITY"}), 0);
  EXPECT_NE(out.str().find(",1,17,2,0,0\r\n"), std::string::npos) << out.str();
}

}  // namespace
