#include <gtest/gtest.h>

#include <set>

#include "model/log/log_queries.h"
#include "model/store/record_writes.h"
#include "support/league_fixture.h"

namespace {

std::set<long> Entries(const std::vector<LogEntry>& entries) {
  std::set<long> out;
  for (const LogEntry& e : entries) out.insert(e.entry);
  return out;
}

// A league of the small city with three team games on two dates, the
// second of them undone; queried through the summary alone.
class LogQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSmallCity(dir);
    league = LoadIn(dir.path(), "CITY");
    Store(StoreTeamGame(league, {HitsLine(1, 4, 1)}, "2026-05-01", {1, 2, 3, 2}));  // entries 1, 2
    Store(StoreTeamGame(league, {HitsLine(1, 4, 2)}, "2026-05-01", {1, 2, 4, 0}));  // 3, 4
    Store(StoreTeamGame(league, {HitsLine(2, 4, 1)}, "2026-05-02", {2, 1, 1, 0}));  // 5, 6
    Store(UndoEntry(league, 4));  // the second game, whole: 7, 8
  }
  void Store(WriteResult r) {
    ASSERT_TRUE(r.ok()) << r.why;
    league = r.league;
  }
  TempDir dir;
  League league;
};

TEST_F(LogQueries, TheResultsThatStandOfADateAndOfTheSeason) {
  EXPECT_EQ(Entries(StandingResultsOn(league, "2026-05-01")), (std::set<long>{2}));
  EXPECT_EQ(Entries(StandingResultsOn(league, "2026-05-02")), (std::set<long>{6}));
  EXPECT_TRUE(StandingResultsOn(league, "2026-05-03").empty());
  EXPECT_EQ(Entries(StandingResults(league)), (std::set<long>{2, 6}));
  EXPECT_EQ(Entries(ReadResults(league).entries), (std::set<long>{2, 4, 6}));  // the undone one too
}

TEST_F(LogQueries, ARecordsOrAPlayersEntriesAndTheNewestNumber) {
  EXPECT_EQ(Entries(ReadGameLogOf(league, {1}).entries), (std::set<long>{1, 3, 7}));  // its undo among them
  EXPECT_EQ(Entries(ReadGameLogOfPlayer(league, "jones, al").entries), (std::set<long>{5}));
  EXPECT_TRUE(ReadGameLogOfPlayer(league, "NOBODY, X").entries.empty());
  EXPECT_EQ(NewestEntryNumber(league), 8);
  EXPECT_EQ(Entries(ReadEntries(league, {3, 5}).entries), (std::set<long>{3, 5}));
}

}  // namespace
