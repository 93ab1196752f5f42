#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "model/log/log_queries.h"
#include "model/log/log_summary.h"
#include "model/store/record_writes.h"
#include "host/dos.h"
#include "support/league_fixture.h"
#include "base/program_state.h"

namespace {

// A season's log with what makes standing hard: an undo, an entry never
// applied (the record was put back behind the program's back), a damaged line.
class LogSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSmallCity(s.dir);
    State().drives = Drives(s.dir.path());
    League league = Load();
    Store(league, StoreGames(league, {Game(1, 1), Game(2, 0)}, "2026-05-01"));
    Store(league, StoreGames(league, {Game(1, 2)}));
    Store(league, UndoEntry(league, 3));
    Store(league, ChangePlayer(league, 3, "HALLE", "ED", 2));
    std::string dat = s.dir.Read("CITY.dat");
    Store(league, StoreGames(league, {Game(3, 0)}));
    s.dir.Write("CITY.dat", dat);  // as if the record write never happened
    s.dir.Write("CITY.log", s.dir.Read("CITY.log") + "{\"entry\":9,\"kind\":\n");
    league = Load();
    Store(league, StoreGames(league, {Game(2, 1)}));
  }
  League Load() {
    std::string note;
    return LoadLeague(DataDriveHome(), "CITY", note);
  }
  static BattingLine Game(long record, int hbp) {
    BattingLine g{record, {}, {}};
    g.entered[kAB] = 4;
    g.entered[kH] = 1;
    g.extras = {hbp, 0, 1};
    return g;
  }
  static void Store(League& league, WriteResult r) {
    ASSERT_TRUE(r.ok()) << r.why;
    league = r.league;
  }
  // What the whole log says, for the lines `keep` takes.
  std::vector<std::string> Whole(const std::function<bool(const LogEntry&)>& keep) {
    std::vector<std::string> out;
    for (const LogEntry& e : ReadGameLog(Load()).entries)
      if (keep(e)) out.push_back(Said(e));
    return out;
  }
  static std::string Said(const LogEntry& e) {
    return std::to_string(e.entry) + " " + LogKindName(e.kind) + " r" + std::to_string(e.record) +
           (e.applied ? "" : " not-applied") + (e.undone ? " undone" : "") + " " + DescribeChange(e);
  }
  static std::vector<std::string> Said(const GameLog& log) {
    std::vector<std::string> out;
    for (const LogEntry& e : log.entries) out.push_back(Said(e));
    return out;
  }
  // Every query through the summary agrees with a reading of the whole log.
  void ExpectQueriesAgree(const std::string& when) {
    League league = Load();
    for (long record : {1L, 2L, 3L})
      EXPECT_EQ(Said(ReadGameLogOf(league, {record})), Whole([&](const LogEntry& e) { return e.record == record; }))
          << when << ", record " << record;
    EXPECT_EQ(Said(ReadGameLogOfPlayer(league, "Halle, Ed")),
              Whole([](const LogEntry& e) { return e.record == 3 && e.entry >= 5; }))
        << when;
    std::vector<std::string> streamed;
    ForEachLogEntry(league, [&](const LogEntry& e) { streamed.push_back(Said(e)); });
    EXPECT_EQ(streamed, Whole([](const LogEntry&) { return true; })) << when;
    auto figures = ExtraFiguresOf(league);
    EXPECT_EQ(figures[1].games, 1) << when;  // its second game was undone
    EXPECT_EQ(figures[1].extras[kHBP], 1) << when;
    EXPECT_EQ(figures[2].games, 2) << when;
    EXPECT_EQ(figures[2].extras[kHBP], 1) << when;
    EXPECT_EQ(figures[2].extras[kSH], 2) << when;
    EXPECT_EQ(figures[3].games, 0) << when;  // never applied
  }
  Session s;
};

TEST_F(LogSummaryTest, QueriesAgreeWithTheWholeLogHoweverTheSummaryStands) {
  ExpectQueriesAgree("no summary yet");
  ASSERT_TRUE(s.dir.Read("CITY.sum").size() > 16);
  const std::string made = s.dir.Read("CITY.sum");
  ExpectQueriesAgree("summary made");
  EXPECT_EQ(s.dir.Read("CITY.sum"), made) << "an up-to-date summary is only read";

  // Derived data in every state it may be found in: each is caught up or
  // made again, and the answers stay the same.
  const std::string log = s.dir.Read("CITY.log");
  struct Case {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"removed", [&] { unlink(s.dir.File("CITY.sum").c_str()); }},
      {"empty", [&] { s.dir.Write("CITY.sum", ""); }},
      {"cut inside an item", [&] { s.dir.Write("CITY.sum", made.substr(0, made.size() - 20)); }},
      {"one line behind", [&] { s.dir.Write("CITY.sum", made.substr(0, made.size() - 56)); }},
      {"only its header", [&] { s.dir.Write("CITY.sum", made.substr(0, 16)); }},
      {"a byte changed in the middle",
       [&] {
         std::string b = made;
         b[16 + 56 * 2 + 8] ^= 1;
         s.dir.Write("CITY.sum", b);
       }},
      {"an HBP changed in the first item (its sixth word)",
       [&] {
         std::string b = made;
         b[16 + 40] ^= 4;
         s.dir.Write("CITY.sum", b);
         unlink(s.dir.File("CITY.fig").c_str());
       }},
      {"stray bytes", [&] { s.dir.Write("CITY.sum", std::string(made.size(), 'x')); }},
      {"its figures damaged", [&] { s.dir.Write("CITY.fig", std::string(60, '\0')); }},
      {"its figures counted further than it goes",
       [&] {
         s.dir.Write("CITY.sum", made.substr(0, made.size() - 3 * 56));
         ExtraFiguresOf(Load());  // counted on the shorter summary
         s.dir.Write("CITY.sum", made);
       }},
      {"the log rewritten since",
       [&] {
         std::string other = log;
         other.replace(other.find("\"time\":\"") + 8, 4, "1999");
         other.insert(0, "\n");  // every line moves one byte on
         s.dir.Write("CITY.log", other);
       }},
  };
  for (const Case& c : cases) {
    s.dir.Write("CITY.sum", made);
    s.dir.Write("CITY.log", log);
    c.spoil();
    SCOPED_TRACE(c.name);
    ExpectQueriesAgree(c.name);
    EXPECT_EQ(s.dir.Read("CITY.log"), c.name == std::string("the log rewritten since") ? s.dir.Read("CITY.log") : log)
        << "the log itself is never touched";
  }
}

TEST_F(LogSummaryTest, AChangeMadeAfterTheSummaryIsCaughtUpOnTheNextRead) {
  ExpectQueriesAgree("made");
  League league = Load();
  Store(league, UndoEntry(league, 10));  // the last game of record 2
  auto figures = ExtraFiguresOf(Load());
  EXPECT_EQ(figures[2].games, 1);
  EXPECT_EQ(figures[2].extras[kHBP], 0);
  EXPECT_EQ(Said(ReadGameLogOf(Load(), {2})), Whole([](const LogEntry& e) { return e.record == 2; }));
}

// A reader never catches the summary up while another copy is between its
// log entries and its record writes (it holds the player file's lock): it
// would take the new entry for one never applied.
TEST_F(LogSummaryTest, IsNotCaughtUpWhileAChangeIsHalfMade) {
  ExpectQueriesAgree("made");
  const std::string summary = s.dir.Read("CITY.sum");
  League league = Load();
  Store(league, StoreGames(league, {Game(1, 0)}));
  int fd = open(s.dir.File("CITY.dat").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);  // as a writer holds it
  EXPECT_THROW(ReadGameLogOf(Load(), {1}), DosBusy);
  EXPECT_EQ(s.dir.Read("CITY.sum"), summary);
  close(fd);
  EXPECT_EQ(Said(ReadGameLogOf(Load(), {1})), Whole([](const LogEntry& e) { return e.record == 1; }));
}

// Lines no copy of the program wrote: each is a damaged line, skipped with
// the note, and counts for nothing.
TEST_F(LogSummaryTest, StrangeLinesAreDamagedLinesThatCountForNothing) {
  const std::string good = s.dir.Read("CITY.log");
  const std::string game = "{\"entry\":50,\"time\":\"2026-05-01T10:00:00\",\"kind\":\"game\",\"record\":2,"
                           "\"player\":\"JONES, AL\",\"before\":null,\"after\":null,\"counts\":[4,0,1,1,0,0,0,0,0,0,0,0]";
  const char* const lines[] = {
      ",\"extras\":[1000,0,0]}",            // a figure past 999
      ",\"extras\":[1,0]}",                 // two extras of three
      ",\"extras\":[-1,0,0]}",              // below nought
      ",\"extras\":[1.5,0,0]}",             // not a whole number
      ",\"extras\":[\"1\",0,0]}",         // a number as text
      ",\"undoes\":99999999999999999999}",  // past any integer
      ",\"lines\":[0]}",                    // an entry numbered nought
      "}trailing",                             // more after the object
      ",\"player\":\"\xff\"}",           // not UTF-8
  };
  for (const char* tail : lines) {
    s.dir.Write("CITY.log", good + game + tail + "\n");
    unlink(s.dir.File("CITY.sum").c_str());
    unlink(s.dir.File("CITY.fig").c_str());
    League league = Load();
    GameLog whole = ReadGameLog(league);
    EXPECT_EQ(whole.note, "2 damaged line(s) of the game log were ignored.") << tail;  // with the fixture's own
    EXPECT_EQ(ReadGameLogOf(league, {2}).note, whole.note) << tail;
    EXPECT_EQ(ExtraFiguresOf(league)[2].games, 2) << tail;
  }
}

}  // namespace

namespace {

// A log longer than one batch shares its reading among the cores: a whole
// read (as check makes) must find what the summary found a few lines at a
// time, and a line changed late in it is named as in a short log.
TEST(LongLog, IsReadWholeAsItWasReadAPieceAtATime) {
  Session s;
  WriteSmallCity(s.dir);
  State().drives = Drives(s.dir.path());
  std::string note;
  League league = LoadLeague(DataDriveHome(), "CITY", note);
  BattingLine line{1, {}, ExtraCounts{0, 1, 0}};
  line.entered[kAB] = 1;
  for (int g = 0; g < 2600; ++g) {  // three batches, each shared
    line.record = 1 + g % 3;
    WriteResult r = StoreGames(league, {line}, "2026-05-01");
    ASSERT_TRUE(r.ok()) << r.why;
    league = r.league;
    if (g % 200 == 0) ExtraFiguresOf(league);  // the summary caught up now and then
  }
  WriteResult u = UndoEntry(league, 2600);
  ASSERT_TRUE(u.ok()) << u.why;
  EXPECT_EQ(ExtraFiguresOf(u.league).at(2).extras[1], 867 - 1);
  EXPECT_EQ(DerivedFileDifferences(u.league), std::vector<std::string>{});
  EXPECT_EQ(ChainBreaks(u.league), std::vector<std::string>{});
  std::string log = s.dir.Read("CITY.log");
  size_t at = 0;
  for (int n = 1; n < 2590; ++n) at = log.find('\n', at) + 1;
  const size_t time = log.find("\"time\":\"", at) + 8;
  log[time] = log[time] == '1' ? '2' : '1';
  s.dir.Write("CITY.log", log);
  EXPECT_EQ(ChainBreaks(u.league), std::vector<std::string>{"line 2590 (entry 2590) does not follow the line before it: it "
                                                            "was changed, or a line before it was removed or added"});
}

}  // namespace
