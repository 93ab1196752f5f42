/*
 * Tests the league file store, which loads a league's .nam, .tms and .dat files into the shared
 * current league, saves its header and team records, and writes single player records in place.
 * Each test works in the temporary directory of its own Session. Fixture helpers write files in
 * the record layout, and most tests compare raw bytes, so they check both what loads and that a
 * write leaves every other byte as it was. A table of damaged files checks that a load still gives
 * bounded team and player counts, a note when something was dropped, and 82-character player
 * lines.
 */
#include <gtest/gtest.h>

#include "model/store/record_writes.h"
#include "model/store/league_files.h"
#include "host/dos.h"
#include "base/program_state.h"
#include "support/league_fixture.h"

namespace {

class LeagueFiles : public ::testing::Test {
 protected:
  Session s;
  TempDir& dir = s.dir;
  // The third player, Gone, is written as deleted, so a load of these four keeps three.
  std::vector<FixturePlayer> players = {
      {"Smith", "John", 1, {10, 2, 3, 4, 1, 0, 0, 2, 1, 2, 0, 1}},
      {"Jones", "Al", 2, {8, 1, 2, 2, 0, 0, 0, 1, 0, 3, 1, 0}},
      {"Gone", "Bob", 1, {}, true},
      {"Brown", "Cy", 0, {}},
  };
};

// Each loaded line ends with its file record number in three digits. The deleted record 3 leaves a
// gap, so the third loaded line ends in 004. The lower-case name still opens the CITY files, and
// the empty return means no note.
TEST_F(LeagueFiles, LoadSkipsDeletedPlayersAndKeepsRecordNumbers) {
  WriteLeague(dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", "Smith"}}, players);
  EXPECT_EQ(LoadCurrent("city"), "");
  auto& st = CurrentLeague();
  EXPECT_EQ(st.name, "City League");
  EXPECT_EQ(st.teamCount, 2);
  EXPECT_EQ(st.teamNames[2], "Bears");
  EXPECT_EQ(st.coachNames[1], "Jones");
  ASSERT_EQ(PlayerCount(), 3);
  EXPECT_EQ(st.playerLines[0], FixtureStatLine(players[0]) + "   001");
  EXPECT_EQ(st.playerLines[2], FixtureStatLine(players[3]) + "   004");
}

// The team list ends at the first blank record, so Three is never counted.
TEST_F(LeagueFiles, ABlankTeamStopsTheTeamList) {
  WriteLeague(dir, "CITY", "City", {{"One", "a"}, {"", ""}, {"Three", "c"}}, {});
  LoadCurrent("CITY");
  EXPECT_EQ(CurrentLeague().teamCount, 1);
}

// With only the .nam file present, the load creates the team and player files and leaves zero
// teams and players.
TEST_F(LeagueFiles, MissingTeamAndPlayerFilesAreCreatedEmpty) {
  dir.Write("NEW.nam", "New League\r\n");
  LoadCurrent("NEW");
  EXPECT_EQ(CurrentLeague().teamCount, 0);
  EXPECT_EQ(PlayerCount(), 0);
  EXPECT_TRUE(dir.Exists("NEW.tms"));
  EXPECT_EQ(dir.Read("NEW.dat"), "");
}

// Saving trims the name's trailing blanks, cuts the coach to 25 characters, and writes an empty
// record for team 2. A reload then stops at that blank record, so the count drops from 3 to 1.
TEST_F(LeagueFiles, SaveLeagueHeaderWritesTheFilesByteForByte) {
  auto& st = CurrentLeague();
  st.name = "Valley League   ";
  st.teamNames[1] = "Tigers";
  st.coachNames[1] = std::string(36, 'C');  // longer than the record's 25
  st.teamNames[3] = "Lions";
  SaveLeagueHeader(st, DataDriveHome(), "VALLEY");
  EXPECT_EQ(dir.Read("VALLEY.nam"), "Valley League\r\n");
  EXPECT_EQ(dir.Read("VALLEY.tms"),
            FixtureTeams({{"Tigers", std::string(25, 'C')}, {"", ""}, {"Lions", ""}}));
  EXPECT_EQ(st.teamCount, 3);  // a blank team between named ones still counts
  EXPECT_EQ(st.fileName, "VALLEY");
  LoadCurrent("VALLEY");
  EXPECT_EQ(st.coachNames[1], std::string(25, 'C'));
  EXPECT_EQ(st.teamCount, 1);
}

TEST_F(LeagueFiles, SaveLeagueInfoKeepsTheSpareBytes) {
  std::string tms = FixtureTeams({{"Tigers", "Jones"}});
  tms[62] = 'S';  // something in the spare bytes of record 1
  dir.Write("CITY.nam", "City\r\n");
  dir.Write("CITY.tms", tms);
  CurrentLeague().fileName = "CITY";
  LoadCurrent("CITY");
  CurrentLeague().teamNames[1] = "Cats";
  // The team record is rebuilt from the edited name, yet byte 62 must come out as it was read.
  SaveLeagueInfo(CurrentLeague());
  std::string expected = FixtureTeams({{"Cats", "Jones"}});
  expected[62] = 'S';
  EXPECT_EQ(dir.Read("CITY.tms"), expected);
}

// Each write below is checked against the file's bytes. Marking record 2 changes only its first
// byte. Totals for record 1 rewrite only its 76-byte stat line. A change to record 4 rewrites its
// name fields and team and keeps the rest. An add appends record 5.
TEST_F(LeagueFiles, PlayerRecordOperationsTouchOnlyTheirBytes) {
  WriteLeague(dir, "CITY", "City", {{"Tigers", "Jones"}}, players);
  CurrentLeague().fileName = "CITY";
  LoadCurrent("CITY");
  std::string before = dir.Read("CITY.dat");

  League league = CurrentLeague();
  league.playerLines[1][0] = '*';
  league.deletionMarks = 1;
  league = DeleteMarkedPlayers(league).league;
  std::string after = dir.Read("CITY.dat");
  int differences = 0;
  for (size_t i = 0; i < before.size(); ++i) differences += before[i] != after[i];
  EXPECT_EQ(differences, 1);
  EXPECT_EQ(after[kPlayerRecordLength], '*');

  BattingCounts totals;
  totals[kAB] = 10;
  totals[kH] = 4;
  league = StoreTotals(league, 1, totals).league;
  after = dir.Read("CITY.dat");
  FixturePlayer corrected = players[0];
  // Counts absent from totals are written as zero, not kept from the old record.
  corrected.counts = {10, 0, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(after.substr(0, 76), FixtureStatLine(corrected));
  EXPECT_EQ(after.substr(76, kPlayerRecordLength - 76), before.substr(76, kPlayerRecordLength - 76));

  league.teamCount = 12;
  league = ChangePlayer(league, 4, "NEWNAME", "ED", 12).league;
  after = dir.Read("CITY.dat");
  std::string rec = after.substr(3 * kPlayerRecordLength, kPlayerRecordLength);
  // The short form holds the surname, the first initial and the team. The team also sits at byte
  // 116 as two bytes, low byte first: 12 is 0x0C 0x00.
  EXPECT_EQ(rec.substr(0, 15), "NEWNAME    E 12");
  EXPECT_EQ(rec.substr(76, 40), "NEWNAME             ED                  ");
  EXPECT_EQ(rec.substr(116, 2), std::string("\x0c\x00", 2));
  EXPECT_EQ(rec.substr(118), before.substr(3 * kPlayerRecordLength + 118, kPlayerRecordLength - 118));

  FixturePlayer added{"ADDED", "AL", 1, {}};
  WriteResult result = AddPlayers(league, {{"ADDED", "AL", 1}});
  // Four records already exist, so the new player becomes record 5 and starts at byte 4 ×
  // kPlayerRecordLength.
  EXPECT_EQ(result.firstRecord, 5);
  EXPECT_EQ(dir.Read("CITY.dat").substr(4 * kPlayerRecordLength), FixturePlayerRecord(added));
}

// With 999 records on file, the next add would be record 1000. It is refused as kFileFull, and the
// file keeps its length.
TEST_F(LeagueFiles, RecordNumberOneThousandIsRefused) {
  dir.Write("BIG.nam", "Big\r\n");
  dir.Write("BIG.dat", std::string(999 * kPlayerRecordLength, '*'));
  CurrentLeague().fileName = "BIG";
  WriteResult refused = AddPlayers(CurrentLeague(), {{"X", "X", 0}});
  EXPECT_EQ(refused.refusal, Refusal::kFileFull);
  EXPECT_EQ(dir.Read("BIG.dat").size(), 999u * kPlayerRecordLength);
}

// tms and dat are the raw file contents. teams and players are the counts a load must reach, and
// note says whether LoadCurrent must return a note.
struct DamagedCase {
  std::string name;
  std::string tms, dat;
  int teams, players;
  bool note;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFiles, LoadWithoutACrash) {
  Session s;
  const DamagedCase& c = GetParam();
  s.dir.Write("BAD.nam", "Bad\r\n");
  s.dir.Write("BAD.tms", c.tms);
  s.dir.Write("BAD.dat", c.dat);
  std::string note = LoadCurrent("BAD");
  EXPECT_EQ(CurrentLeague().teamCount, c.teams);
  EXPECT_EQ(PlayerCount(), c.players);
  EXPECT_EQ(!note.empty(), c.note) << note;
  for (auto& line : CurrentLeague().playerLines) EXPECT_EQ(line.size(), 82u);
}

// Records fills n whole records with one byte, and ManyTeams writes n named teams with blank
// coaches.
std::string Records(int n, char fill) { return std::string(static_cast<size_t>(n) * kPlayerRecordLength, fill); }
std::string ManyTeams(int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += FixtureTeamRecord("Team " + std::to_string(i + 1), "");
  return all;
}

// In PastRecord999, records 1 to 998 are deleted, so only record 999 loads, and the two past it
// are dropped with a note. A 3-byte tail after two records is ignored, while a 200-byte tail still
// loads as a third player.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFiles,
    ::testing::Values(DamagedCase{"TooManyPlayers", "", Records(260, 'x'), 0, 250, true},
                      DamagedCase{"TooManyTeams", ManyTeams(15), "", 12, 0, true},
                      DamagedCase{"PartialRecords", std::string(300, 'T'), Records(2, 'x') + "abc", 2, 2, false},
                      DamagedCase{"ShortPartialRecord", "", Records(2, 'x') + std::string(200, 'y'), 0, 3, false},
                      DamagedCase{"BinaryJunk", std::string(190, '\xFF'), Records(3, '\x01'), 1, 3, false},
                      DamagedCase{"PastRecord999", "", Records(998, '*') + Records(3, 'x'), 0, 1, true},
                      DamagedCase{"Empty", "", "", 0, 0, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
