/*
 * Tests adding players from main menu item 3 and changing a player's roster information. Typed
 * names are stored in capitals, and the add form refuses empty names, team numbers above the
 * league's three teams, and a last name that starts with a star. It asks when the same name is
 * already on the same team, and it stops at 250 players or 999 records. Each test checks the
 * in-memory list line and the record's bytes at fixed offsets within kPlayerRecordLength.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/store/league_files.h"
#include "base/program_state.h"
#include "model/batting/batting_line.h"
#include "support/flows_fixture.h"

namespace {

TEST_F(Flows, AddingAPlayerAppendsHisRecord) {
  s.term.Type("3");
  s.term.Type("o'neil-smithson\rbob\r\x1b");  // team stays 1
  // Y confirms the form and N declines to add another player.
  s.term.Type("YN");
  s.Run();
  ASSERT_EQ(PlayerCount(), 3);
  // The list line cuts the last name to ten characters and keeps only the first initial, with team
  // 01, zero figures and record number 003.
  EXPECT_EQ(CurrentLeague().playerLines[2],
            "O'NEIL-SMI B 01  .000  .000  .000   0   0   0   0  0  0  0   0   0   0  0  0   003");
  std::string rec = Record(3);
  // From byte 76 the record holds the full last name and first name, each padded to 20 characters.
  EXPECT_EQ(rec.substr(76, 40), "O'NEIL-SMITHSON     BOB                 ");
  // The team number is stored as two bytes, low byte first: team 1 is 1 and 0.
  EXPECT_EQ(rec.substr(116, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(rec.substr(118, 107), std::string(107, ' '));
  EXPECT_EQ(rec.substr(225), std::string(12, '\0'));
  EXPECT_TRUE(ScreenHas("Players: 3. Teams: 3"));
}

TEST_F(Flows, LettersOfThePcSetAreStoredInCapitals) {
  s.term.Type("3");
  s.term.Type("m\x81ller\rjos\x82\r\x1b");  // "müller", "josé" as the terminal hands them over
  // The name is already in capitals on the form, before it is stored.
  s.term.Do([] { EXPECT_EQ(TextAt(7, 54, 6), "M\x9aLLER"); });
  s.term.Type("YN");
  s.Run();
  EXPECT_EQ(Record(3).substr(76, 40), "M\x9aLLER              JOS\x90                ");
  EXPECT_EQ(CurrentLeague().playerLines[2].substr(0, 12), "M\x9aLLER     J");
}

TEST_F(Flows, QuestionsOnTheFormsLeaveNoFragmentOfTheHintLine) {
  const std::string hint = "Enter or arrows: next field    Esc: done";
  auto clean = [&](const char* question) {
    EXPECT_NE(Row(24).find(question), std::string::npos) << Screen();
    // Rows 22 to 25 must hold no piece of the hint or of other status words once a question has
    // been written over them.
    for (int r = 22; r <= 25; ++r) {
      EXPECT_EQ(Row(r).find("En"), std::string::npos) << r << ": " << Row(r);
      EXPECT_EQ(Row(r).find("one"), std::string::npos) << r << ": " << Row(r);
      EXPECT_EQ(Row(r).find("WAIT"), std::string::npos) << r << ": " << Row(r);
      EXPECT_EQ(Row(r).find("Fields"), std::string::npos) << r << ": " << Row(r);
    }
    EXPECT_NE(Row(21).find(hint), std::string::npos);
  };
  // Goes through three questions in turn: the game form's check, its store question and the add
  // form's empty-name refusal.
  OpenPlayer(1, '1');
  s.term.Type("4\r2\x1b");
  s.term.Do([&] { clean("Is This Information Correct? (Y/N)"); });
  s.term.Type("Y");
  s.term.Do([&] { clean("Store This Updated Data for J. Smith? (Y/N)"); });
  s.term.Type("N\x1b" "3\x1b");
  s.term.Do([&] { clean("You must enter LAST name and FIRST name. Try again? (Y/N)"); });
  s.term.Type("N");
  s.Run();
}

TEST_F(Flows, RosterRules) {
  s.term.Type("3");
  s.term.Type("\x1b");  // empty names
  s.term.Do([] { EXPECT_TRUE(ScreenHas("You must enter LAST name and FIRST name. Try again? (Y/N)")); });
  s.term.Type("Ysmith\rjo\r4\x1b");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Maximum team number is 3. Try again? (Y/N)")) << Screen(); });
  s.term.Type("Y");
  // Answering Yes to the team-number refusal resets the team field to 0 instead of keeping 4.
  s.term.Do([] { EXPECT_EQ(TextAt(11, 48, 2), " 0"); });  // the team number was set to 0
  s.term.Type("\x1bYN");
  s.Run();
  EXPECT_EQ(CurrentLeague().playerLines.back().substr(13, 2), "00");  // team 0 is accepted
}

// A name already on the team is asked about: No adds nothing, Yes adds the namesake.
TEST_F(Flows, APlayerAlreadyOnTheTeamIsAskedAbout) {
  s.term.Type("3");
  s.term.Type("smith\rjohn\r\x1bY");  // team 1, like Smith, John
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Player Already on This Team. Add Anyway? (Y/N)")) << Screen(); });
  s.term.Type("NY");  // no; add another: yes
  // The second attempt answers Y to the form, Y to Add Anyway and N to adding another, so exactly
  // one namesake is added.
  s.term.Type("smith\rjohn\r\x1bYYN");
  s.Run();
  EXPECT_EQ(PlayerCount(), 3);
  EXPECT_EQ(s.dir.Read("CITY.dat").size(), 3u * kPlayerRecordLength);
}

// A star in the first column would mark the player deleted in the file.
TEST_F(Flows, ALastNameBeginningWithAStarIsRefused) {
  s.term.Type("3");
  s.term.Type("*star\ral\r\x1b");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("A LAST name can't begin with *. Try again? (Y/N)")) << Screen(); });
  s.term.Type("N");
  s.Run();
  EXPECT_EQ(s.dir.Read("CITY.dat"), original);
}

// The 250th player fits; answering Yes to adding another then hits the limit before any form
// opens.
TEST(RosterLimit, TheFullLeagueRefusesBeforeAnyForm) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  std::vector<FixturePlayer> many(249, FixturePlayer{"P", "Q", 1, {}});
  WriteLeague(s.dir, "BIG", "Big", {{"T", "C"}}, many);
  s.term.Type(" 1B3");
  s.term.Type("last\rfirst\r\x1bYY");  // the 250th, then "Add Another Player?" Yes
  s.Run();
  EXPECT_EQ(PlayerCount(), 250);
  EXPECT_TRUE(ScreenHas("League is Full (250 Players). Strike Any Key"));
}

TEST(RosterLimit, APlayerFileAtRecord999RefusesWithAMessage) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  // The file has 999 records but only the first is a live player, and adding is still refused with
  // the file left as it was.
  std::vector<FixturePlayer> many(999, FixturePlayer{"Gone", "Q", 1, {}, true});
  many[0].deleted = false;
  WriteLeague(s.dir, "BIG", "Big", {{"T", "C"}}, many);
  std::string before = s.dir.Read("BIG.dat");
  s.term.Type(" 1B3");
  s.term.Type("last\rfirst\r\x1bY");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Player File is Full (999 Records). Strike Any Key")); });
  s.term.Type(" ");
  s.Run();
  EXPECT_TRUE(ScreenHas("Players: 1. Teams: 1"));
  EXPECT_EQ(s.dir.Read("BIG.dat"), before);
}

TEST_F(Flows, ChangingRosterInfoRewritesNameAndTeam) {
  OpenPlayer(2, '3');
  s.term.Type("Y");
  // The form opens on the last name field, so Del removes its first letter.
  s.term.Key(PcKey(KeyName::kDel));  // Del: "JONES" becomes "ONES"
  s.term.Type("\r\r3\x1bY");
  s.Run();
  EXPECT_EQ(CurrentLeague().playerLines[1].substr(0, 16), "ones       A 03 ");
  std::string rec = Record(2);
  EXPECT_EQ(rec.substr(0, 16), "ones       A 03 ");
  EXPECT_EQ(rec.substr(76, 20), "ones                ");
  EXPECT_EQ(rec.substr(116, 2), std::string("\x03\x00", 2));
  // The figures between bytes 16 and 76 are left as they were; only the name and team change.
  EXPECT_EQ(rec.substr(16, 60), original.substr(kPlayerRecordLength + 16, 60));
}

TEST_F(Flows, ARenamedPlayerMarkedForDeletionIsKept) {
  OpenPlayer(1, '4');
  // Y marks the player for deletion. Changing and storing his roster information afterwards drops
  // the mark, so the file's first byte stays a letter and two players remain.
  s.term.Type("Y\r3Y\x1bY\x1b");  // delete, then change roster and store
  s.Run();
  EXPECT_EQ(PlayerCount(), 2);
  EXPECT_EQ(s.dir.Read("CITY.dat")[0], 'S');
}

}  // namespace
