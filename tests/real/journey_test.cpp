/*
 * Runs the real program in tmux through whole sessions. Each STEP names text the session waits
 * for, and Keys sends input. ANewcomersSeason goes from the colour question through loading the
 * demo, entering a game, sorting, printing to a file and creating a league, then checks the files
 * left behind. ShortJourney serves the NO_COLOR and eight-colour tests with a preset config.
 * ColoursOn pulls colour codes out of a capture with attributes so that NO_COLOR output can be
 * checked. GameLogJourney enters a game and undoes it from the game log under two terminal types.
 */
#include <gtest/gtest.h>

#include "model/store/league_files.h"
#include "support/session.h"
#include "support/real_program.h"

namespace {

TEST(Journey, ANewcomersSeason) {
  // Every journey needs tmux; without it the test is skipped, not failed.
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  CopyDemo(dir.path());
  // HITBOOK_PRINTER sends printed reports to out.prn in the temp directory, which the end of the
  // test reads.
  TmuxSession t(dir.path(), ProgramCommand("HITBOOK_PRINTER=" + ShellQuote(dir.File("out.prn"))));

  STEP(t, "Do You Want a Color Display? (Y/N)");
  t.Keys("y");
  STEP(t, "Press any key to continue");
  t.Keys("Space");
  STEP(t, "No League Selected. Data Drive is C:");
  STEP(t, "8  Quit");

  // Load the demo league.
  t.Keys("1");
  STEP(t, "CREATE NEW LEAGUE");
  t.Keys("D");
  STEP(t, "Current File: VALLEY SENIOR BASEBALL LEAGUE (Drive C)");
  STEP(t, "Players: 40. Teams: 4");
  STEP(t, "8  Quit");

  // Enter a game for the first player: AB 4, H 2.
  t.Keys("2");
  STEP(t, "Statistics for Valley Senior Baseball League");
  t.Keys("Home");
  t.Keys("Enter");
  STEP(t, "PLAYER: T. Anderson");
  t.Keys("1");
  STEP(t, "ENTER GAME STATS");
  t.Keys("4");
  t.Keys("Enter");
  t.Keys("2");
  t.Keys("Escape");
  STEP(t, "Is This Information Correct? (Y/N)");
  t.Keys("y");
  STEP(t, "Store This Updated Data for T. Anderson? (Y/N)");
  t.Keys("y");
  // The list line shows the new average once AB 4 and H 2 are added and stored.
  STEP(t, "Anderson   T 01  .244");
  t.Keys("Escape");
  STEP(t, "8  Quit");

  // Sort by home runs, descending.
  t.Keys("4");
  STEP(t, "17. Errors");
  // Eleven Downs from the first sort choice land on the twelfth, which the next STEP confirms is
  // Home Runs.
  for (int i = 0; i < 11; ++i) t.Keys("Down");
  t.Keys("Enter");
  STEP(t, "Ascending or Descending? (A/D)");
  t.Keys("d");
  STEP(t, "Sorted by Home Runs");
  STEP(t, "8  Quit");

  // Print all players and the team summary.
  t.Keys("5");
  STEP(t, "6  Main Menu");
  t.Keys("1");
  STEP(t, "Print All Players? (Y/N)");
  t.Keys("y");
  STEP(t, "6  Main Menu");
  t.Keys("4");
  STEP(t, "TEAM SUMMARY - Valley Senior Baseball League");
  STEP(t, "Do You Want a Printout? (Y/N)");
  t.Keys("y");
  STEP(t, "6  Main Menu");
  t.Keys("6");
  STEP(t, "8  Quit");

  // Create a new league with two teams and a player.
  t.Keys("1");
  STEP(t, "CREATE NEW LEAGUE");
  t.Keys("-");
  STEP(t, "Create a New League? (Y/N)");
  t.Keys("y");
  STEP(t, "Do You Want to Continue? (Y/N)");
  t.Keys("y");
  STEP(t, "Enter a FILENAME for this League:");
  // The "-l" form types the text literally, so "second" is not read as a key name.
  t.Keys("-l second");
  t.Keys("Enter");
  STEP(t, "LEAGUE NAME");
  t.Keys("-l 'second league'");
  t.Keys("Enter");
  t.Keys("-l hawks");
  t.Keys("Enter");
  // The second Enter leaves the field after "hawks" empty and moves on to the next team name.
  t.Keys("Enter");
  t.Keys("-l owls");
  t.Keys("Escape");
  STEP(t, "Is this information correct? (Y/N)");
  t.Keys("y");
  STEP(t, "You must now enter at least one player. Continue? (Y/N)");
  t.Keys("y");
  STEP(t, "LAST NAME");
  t.Keys("-l doe");
  t.Keys("Enter");
  t.Keys("-l jane");
  t.Keys("Escape");
  STEP(t, "Is This Information Correct? (Y/N)");
  t.Keys("y");
  STEP(t, "Add Another Player? (Y/N)");
  t.Keys("n");
  STEP(t, "Current File: SECOND LEAGUE (Drive C)");
  STEP(t, "Players: 1. Teams: 2");
  STEP(t, "8  Quit");

  // Quit.
  t.Keys("8");
  STEP(t, "Do You Want to Quit? (Y/N)");
  t.Keys("y");
  // DONE, EXIT= and the terminal settings are printed after the program ends, so the capture shows
  // how it left the terminal.
  STEP(t, "DONE");
  std::string screen = t.Capture();
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  // icanon and echo in those settings show that the terminal is back in its normal line mode after
  // exit.
  EXPECT_NE(screen.find("icanon echo"), std::string::npos) << screen;

  // The league name is stored in capitals with a CR LF line end, whatever case was typed.
  EXPECT_EQ(dir.Read("SECOND.nam"), "SECOND LEAGUE\r\n");
  // One player means exactly one fixed-length record.
  EXPECT_EQ(dir.Read("SECOND.dat").size(), static_cast<size_t>(kPlayerRecordLength));
  // Last name, first initial and a two-digit team number, in the same layout as the list line.
  EXPECT_EQ(dir.Read("SECOND.dat").substr(0, 16), "DOE        J 01 ");
  // The stored game rewrote Anderson's record in DEMO.dat in place.
  EXPECT_EQ(dir.Read("DEMO.dat").substr(0, 40), "Anderson   T 01  .244  .346  .289  78   ");
  std::string printed = dir.Read("out.prn");
  EXPECT_NE(printed.find("Statistical Report\r\n"), std::string::npos);
  EXPECT_NE(printed.find("Sorted By Home Runs\r\n"), std::string::npos);
  EXPECT_NE(printed.find("TEAM SUMMARY\r\n"), std::string::npos);
  // The escape byte is what any colour or cursor sequence would start with.
  EXPECT_EQ(printed.find('\x1b'), std::string::npos);  // nothing but text, CR LF and form feeds
  // Answering yes to colour leaves "C" in the config.
  EXPECT_EQ(dir.Read("hitbook.cfg"), "C\r\n");
}

// The colour parameters of the SGR sequences on a captured screen.
std::vector<std::string> ColoursOn(const std::string& screen) {
  std::vector<std::string> colours;
  // Each search restarts two bytes past the last "ESC [" found, so every sequence on the screen is
  // visited in order.
  for (size_t at = screen.find("\x1b["); at != std::string::npos; at = screen.find("\x1b[", at + 2)) {
    size_t end = screen.find('m', at);
    // A sequence with no closing 'm' ends the scan.
    if (end == std::string::npos) break;
    // The appended ';' ends the last parameter too, so the inner loop needs no special case for
    // it.
    std::string params = screen.substr(at + 2, end - at - 2) + ";";
    for (size_t p = 0, q; (q = params.find(';', p)) != std::string::npos; p = q + 1) {
      int n = std::atoi(params.substr(p, q - p).c_str());
      // Only foreground, background and bright colour codes count; for example "ESC[1;31m" gives
      // just "31", since 1 (bold) and 0 (reset) carry no colour.
      if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 97) || (n >= 100 && n <= 107))
        colours.push_back(params.substr(p, q - p));
    }
  }
  return colours;
}

// env goes in front of the program command and term sets the terminal type.
void ShortJourney(const std::string& env, const std::string& term) {
  TempDir dir;
  CopyDemo(dir.path());
  // A config written as "M" beforehand fixes the display choice, so the journey does not answer
  // the colour question.
  dir.Write("hitbook.cfg", "M\r\n");
  TmuxSession t(dir.path(), ProgramCommand(env), term);
  StartOnDemo(t);
  t.Keys("2");
  STEP(t, "Anderson   T 01");
  // Only the NO_COLOR run checks colour codes; the eight-colour run just needs to finish cleanly.
  if (env.find("NO_COLOR") != std::string::npos) {
    std::vector<std::string> colours = ColoursOn(t.CaptureWithAttributes());
    EXPECT_TRUE(colours.empty()) << "colour sent under NO_COLOR: " << colours.front();
  }
  // End moves to the last player on the list.
  t.Keys("End");
  STEP(t, "Reyes");
  t.Keys("Escape");
  STEP(t, "8  Quit");
  t.Keys("8");
  t.Keys("y");
  STEP(t, "DONE");
  EXPECT_NE(t.Capture().find("EXIT=0"), std::string::npos);
  EXPECT_NE(t.Capture().find("icanon echo"), std::string::npos) << t.Capture();
}

// The parameter is the terminal type the session runs under.
class GameLogJourney : public ::testing::TestWithParam<const char*> {};

// A game entered and taken back from the player's game log, in a real
// terminal: the player file ends as it began.
TEST_P(GameLogJourney, AGameIsUndoneFromThePlayersLog) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  CopyDemo(dir.path());
  dir.Write("hitbook.cfg", "C\r\n");
  // The player file is saved before any key is sent, for the byte-for-byte check at the end.
  std::string before = dir.Read("DEMO.dat");
  TmuxSession t(dir.path(), ProgramCommand(""), GetParam());
  StartOnDemo(t);
  t.Keys("2");
  STEP(t, "Anderson   T 01");
  EnterGameForFirstPlayer(t, "4", "2", "T. Anderson");
  // The same .244 as in the newcomer's journey, since the demo and the game are the same.
  STEP(t, "Anderson   T 01  .244");
  t.Keys("Home");
  t.Keys("Enter");
  STEP(t, "7. Game Log");
  t.Keys("7");
  STEP(t, "game   AB 4 H 2 ");
  t.Keys("Enter");
  STEP(t, "Undo This Entry? (Y/N)");
  t.Keys("y");
  STEP(t, "Restored. Hit any key.");
  // Undoing brings the list line back to the average the player had before the game.
  STEP(t, "Anderson   T 01  .230");
  // After the undo the file matches its saved copy byte for byte, not only on screen.
  EXPECT_EQ(dir.Read("DEMO.dat"), before);
}

// TermTestName turns a terminal name such as tmux-256color into a valid test name.
INSTANTIATE_TEST_SUITE_P(Terminals, GameLogJourney, ::testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& info) { return TermTestName(info.param); });

TEST(Journey, WithNoColor) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ShortJourney("NO_COLOR=1", "xterm-256color");
}

// Plain "xterm" is the eight-colour terminal type.
TEST(Journey, OnAnEightColourTerminal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ShortJourney("", "xterm");
}

}  // namespace
