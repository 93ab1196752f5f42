/*
 * Checks the main menu's keys: arrows that wrap over eight items, bells for keys and digits it
 * does not know, Enter on the highlighted item, item 8's quit question, items that need a league,
 * and keys typed before the menu. Highlighted finds the item drawn in the reversed attribute, and
 * the MainMenuStatus test calls MainMenuPass directly to read the three status rows of a loaded
 * league.
 */
#include <gtest/gtest.h>

#include "pc/screen_library.h"
#include "kit/window.h"
#include "app/main_menu.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "support/session.h"

namespace {

const std::string kUp = PcKey(KeyName::kUp), kDown = PcKey(KeyName::kDown);

// The highlighted main-menu item: the one drawn reversed (1 on 7).
int Highlighted() {
  // Items 1 to 8 sit on screen rows 7 to 14 at column 26; 0 means none is reversed.
  for (int i = 1; i <= 8; ++i)
    if (AttrAt(6 + i, 26) == 0x71) return i;
  return 0;
}

class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    s.term.Type(" ");  // past the title
  }
  Session s;
};

TEST_F(MainMenu, ArrowsWrapAroundTheItems) {
  s.term.Key(kUp);
  s.Run();
  EXPECT_EQ(Highlighted(), 8);
}

TEST_F(MainMenu, DownFromTheLastItemGoesToTheFirst) {
  s.term.Key(kUp);
  s.term.Key(kDown);
  s.term.Key(kDown);
  s.Run();
  EXPECT_EQ(Highlighted(), 2);
}

TEST_F(MainMenu, OtherKeysSoundTheBellAndDigitsBeyondTheItemsToo) {
  // Four unknown keys, 9, 0, x and F1, give four bells; 9 and 0 are digits beyond the eight items,
  // and the highlight stays on item 1.
  s.term.Type("90x");
  s.term.Key(PcKey(KeyName::kF1));
  s.Run();
  EXPECT_EQ(s.term.Bells(), 4);
  EXPECT_EQ(Highlighted(), 1);
  EXPECT_TRUE(ScreenHas("Main Menu"));
}

TEST_F(MainMenu, EightGoesStraightToQuitAndNoKeepsTheMenu) {
  s.term.Type("8N");
  s.Run();
  EXPECT_TRUE(ScreenHas("Main Menu"));
  ASSERT_FALSE(s.term.Sounds().empty());
  EXPECT_EQ(s.term.Sounds()[0].hz, 0);  // the answer window's signal
  bool tone = false;
  // Besides the first sound of 0 Hz, one sound must be an 800 Hz tone of 2 ticks.
  for (auto& snd : s.term.Sounds()) tone = tone || (snd.hz == 800 && snd.ticks == 2);
  EXPECT_TRUE(tone);
}

TEST_F(MainMenu, EnterChoosesTheHighlightedItem) {
  s.term.Key(kUp);
  s.term.Type("\r");
  s.Run();
  EXPECT_TRUE(ScreenHas("Do You Want to Quit? (Y/N)"));
}

TEST_F(MainMenu, WithoutALeagueItemsTwoToSixAndEscOfferToSelectOne) {
  for (std::string key : {"2", "6", "\x1b"}) {
    // Each key gets fresh program state and its own session, so no earlier round's league or
    // screen carries over.
    ResetEverything();
    Session t;
    t.dir.Write("hitbook.cfg", "C\r\n");
    t.term.Type(" " + key);
    t.Run();
    EXPECT_TRUE(ScreenHas("No League Selected. Select One Now? (Y/N)")) << key;
  }
}

TEST_F(MainMenu, KeysTypedBeforeTheMenuAreThrownAway) {
  s.term.TypeAhead("8");
  s.Run();
  EXPECT_FALSE(ScreenHas("Do You Want to Quit?"));
}

TEST(MainMenuStatus, LinesOfALoadedLeague) {
  Session s;
  // Without the title screen a window has to be set up before MainMenuPass can draw.
  INITWIND(1, 2, 8, 1, 1);
  auto& st = CurrentLeague();
  State().leagueLoaded = true;
  st.name = "City League   ";
  st.playerLines.assign(12, "x");
  st.teamCount = 4;
  st.sortKey = 10;
  s.term.Type("\x1b");  // with a league loaded Esc only redraws
  MainMenuPass();
  // The padded name is shown trimmed and in upper case; sort key 10 reads "Doubles" and 0 "Order
  // of Entry".
  EXPECT_NE(Row(17).find("Current File: CITY LEAGUE (Drive C)"), std::string::npos);
  EXPECT_NE(Row(18).find("Players: 12. Teams: 4"), std::string::npos);
  EXPECT_NE(Row(19).find("Sorted by Doubles"), std::string::npos);
  st.sortKey = 0;
  s.term.Type("\x1b");
  MainMenuPass();
  EXPECT_NE(Row(19).find("Sorted by Order of Entry"), std::string::npos);
}

}  // namespace
