/*
 * Runs one pass of the main menu. It fills the eight shared menu slots and reads the current
 * league again if its files changed. It then draws the menu with the note, lets RunMenu set
 * menuChoice and runs the chosen action. Items 1, 7 and 8 need no league, while the others first
 * offer to select one. LeagueChanged and DosBusy from an action become a message, and other
 * exceptions, including Quit's ProgramEnd, go on to the caller.
 */
#include "app/main_menu.h"

#include "app/current_league.h"
#include "model/store/record_writes.h"
#include "model/store/league_files.h"
#include "screens/league_info.h"
#include "app/league_list.h"
#include "pc/console.h"
#include "host/dos.h"
#include "host/program_end.h"
#include "pc/sound.h"
#include "screens/reports_menu.h"
#include "app/config.h"
#include "base/fixed_texts.h"
#include "model/reports/report_text.h"
#include "model/batting/batting_statistics.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "base/run_menu.h"
#include "base/screen_commands.h"
#include "screens/sort_menu.h"
#include "screens/player_list.h"
#include "screens/roster.h"
#include "text/text.h"

namespace {

// Their order gives the numbers 1..8 that RunMainChoice switches on.
const char* const kMainItems[8] = {
    "Load or Create League", "View/Update Stats", "Add a Player", "Sort Stats",
    "Reports", "Change League Info", "Set Data Drive/Monitor Type", "Quit",
};

void DrawMainMenu(const std::string& note) {
  auto& s = State();
  ConsoleColor(s.foreColor, s.backColor);
  ConsoleCls();
  ConsoleShowCursor(false);
  ShowScreen(s.menuScreen);
  ConsoleColor(s.foreColor, s.backColor);
  CenterText(5, "Main Menu");
  if (s.leagueLoaded) {
    const League& league = CurrentLeague();
    std::string name = UpperAscii(RightTrim(league.name));
    // The name is upper-cased and its trailing blanks are cut.
    CenterText(17, "Current File: " + name + " (Drive " + s.dataDrive + ")");
    CenterText(18, "Players: " + std::to_string(league.PlayerCount()) + ". Teams: " + std::to_string(league.teamCount));
    CenterText(19, "Sorted by" + SortCaption(league.sortKey));
  } else {
    CenterText(17, std::string("No League Selected. Data Drive is ") + s.dataDrive + ":");
  }
  if (!note.empty()) CenterText(21, Shown(note, 76));
}

std::string RunMainChoice() {
  auto& s = State();
  switch (s.menuChoice) {
    // Only System Setup and Reports hand back a note for the next pass.
    case 7: return SystemSetup();
    case 1: LoadOrCreateLeague(); return "";
    case 8: QuitSequence(); return "";
    default: break;
  }
  if (!s.leagueLoaded) {
    if (AskYesNo("No League Selected. Select One Now? (Y/N)", 18) == 'Y') LoadOrCreateLeague();
    return "";
  }
  League& league = CurrentLeague();
  switch (s.menuChoice) {
    case 2: PlayerListScreen(league); break;
    case 3: AddPlayer(league); break;
    case 4: SortMenu(league); break;
    case 5: return ReportsMenu(league);
    case 6: ChangeLeagueInfo(league); break;
    default: break;
  }
  return "";
}

}  // namespace

void QuitSequence() {
  char answer = AskYesNo("Do You Want to Quit? (Y/N)", 17);
  // The tone sounds whether or not the answer is yes.
  Tone(800, 2);
  if (answer != 'Y') return;
  ConsoleColor(7, 0);
  ConsoleCls();
  CenterText(12, "Hope Springs Eternal!");
  ConsoleLocate(23, 1);
  // The exception ends the run: RunHitbook returns exit code 0 with this farewell.
  throw ProgramEnd{0, "Hope Springs Eternal!"};
}

std::string MainMenuPass(const std::string& given) {
  auto& s = State();
  // Slots 1..8 are filled, and slot 0 stays unused.
  for (int i = 0; i < 8; ++i) s.menuItems[static_cast<size_t>(i + 1)] = kMainItems[i];
  s.menuItemCount = 8;
  std::string note = given;
  try {
    // A note handed in wins over the read-again note, and a failed read leaves the league as it
    // was.
    if (s.leagueLoaded && RefreshLeague(CurrentLeague()) && note.empty()) note = kReadAgainMessage;
  } catch (const DosError&) {
    // Left as it was: the next change tells what is wrong.
  }
  DrawMainMenu(note);
  RunMenu(s.foreColor, s.backColor, 6, 25);
  try {
    return RunMainChoice();
  } catch (const LeagueChanged&) {
    // What this copy holds is out of date: nothing was stored.
    ShowAndWait("The league was changed by another copy. Load it again.", 12, 5);
    // The league is dropped, so the next action must load it again.
    s.leagueLoaded = false;
  } catch (const DosBusy&) {
    ShowAndWait("The league is in use by another copy. Nothing was stored.", 12, 3);
  }
  return "";
}
