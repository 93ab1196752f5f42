/*
 * Draws through the screen helpers in a scripted Session, then reads characters and attributes
 * back with TextAt and AttrAt at fixed rows and columns.
 */
#include <gtest/gtest.h>

#include "pc/screen_library.h"
#include "kit/window.h"
#include "app/main_menu.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "support/session.h"

namespace {

TEST(Prompts, CenterTextColumns) {
  Session s;
  // The expected start columns match (80 - length) / 2 with integer division: 71 / 2 = 35 for nine
  // characters, 39 / 2 = 19 for 41.
  CenterText(3, "123456789");
  EXPECT_EQ(TextAt(3, 35, 9), "123456789");
  CenterText(4, std::string(41, 'x'));
  EXPECT_EQ(TextAt(4, 19, 1), "x");
  EXPECT_EQ(TextAt(4, 18, 1), " ");
}

TEST(Prompts, AskYesNoBorderDependsOnTheRow) {
  {
    Session s;
    INITWIND(1, 2, 8, 1, 1);
    // On row 23 a shadow would not fit: border 2 has none.
    EXPECT_THROW(AskYesNo("Quit? (Y/N)", 23), ScriptEnded);
    EXPECT_EQ(TextAt(24, 34, 1), "\xBA");
  }
  // Clears what the first session left, so the second prompt starts from a fresh window setup.
  ResetEverything();
  Session t;
  INITWIND(1, 2, 8, 1, 1);
  EXPECT_THROW(AskYesNo("Quit? (Y/N)", 22), ScriptEnded);
  EXPECT_EQ(TextAt(23, 34, 1), "\xB3");  // border 11: single frame
  EXPECT_EQ(AttrAt(25, 36), 8);         // and its shadow below
}

TEST(Prompts, GetYesNoKeyIgnoresEverythingElse) {
  Session s;
  s.term.Type("x");
  s.term.Key(PcKey(KeyName::kUp));
  s.term.Key(PcKey(KeyName::kF1));
  s.term.Type("n");
  // The x, Up and F1 are passed over without a bell; only the n ends the wait, giving false.
  EXPECT_FALSE(GetYesNoKey());
  EXPECT_EQ(s.term.Bells(), 0);
}

TEST(Prompts, ShowMessageWindowWidth) {
  Session s;
  INITWIND(1, 2, 8, 1, 1);
  // Fifty characters from column 10 put the corners at 10 and 63: the text starts at column 12, so
  // the frame adds two columns on each side.
  ShowMessage(std::string(50, 'm'), 10, 10);
  EXPECT_EQ(TextAt(10, 10, 1), "\xC9");
  EXPECT_EQ(TextAt(10, 63, 1), "\xBB");  // 54 columns wide
  EXPECT_EQ(TextAt(11, 12, 50), std::string(50, 'm'));
}

TEST(Prompts, ShowMessageCutsWhatWouldNotFit) {
  Session s;
  INITWIND(1, 2, 8, 1, 1);
  ShowMessage("Loading " + std::string(80, 'N'), 15, 10);
  EXPECT_EQ(TextAt(15, 10, 1), "\xC9");
  EXPECT_EQ(TextAt(15, 78, 1), "\xBB");  // the shadow takes the last two columns
  EXPECT_EQ(AttrAt(16, 80), 8);
}

}  // namespace
