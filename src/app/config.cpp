/*
 * Keeps the colour-or-monochrome choice as the only line of hitbook.cfg in the program's start
 * folder, and runs the System Setup pop-up. ReadConfiguration asks the question on a first run and
 * sets colorDisplay, which ApplyDisplayType then turns into colours and screen names, so it must
 * run first. SystemSetup shows the four setup items once per call. It repeats only when a failed
 * drive change is to be tried again. It hands back a note for the main menu's message row.
 */
#include "app/config.h"

#include <string>
#include <vector>

#include "forms/input_window.h"
#include "kit/pick_list.h"
#include "kit/window.h"
#include "pc/console.h"
#include "host/dos.h"
#include "base/fixed_texts.h"
#include "app/current_league.h"
#include "base/program_state.h"
#include "model/store/league_files.h"
#include "model/seasons/seasons.h"
#include "base/prompts.h"

namespace {
// The name is also used in the error raised for an empty file.
const char* const kConfigFile = "hitbook.cfg";
}

void ReadConfiguration() {
  // Kept beside the program's start, whatever drive C: is mapped to.
  const std::string& start = State().drives.StartDir();
  // On a first run the Y/N answer is written as "C" or "M" before the file is read below.
  if (!StartDirFileExists(start, kConfigFile)) {
    ConsoleColor(7, 0);
    ConsoleCls();
    CenterText(12, "Do You Want a Color Display? (Y/N)");
    bool colour = GetYesNoKey();
    StartDirReplaceTextFile(start, kConfigFile, {colour ? "C" : "M"});
  }
  try {
    // Only a first line reading exactly "C" means colour, and "M" or any other text means
    // monochrome.
    State().colorDisplay = StartDirReadFirstLine(start, kConfigFile, 80) == "C";
  } catch (const DosError& e) {
    // Other DOS errors pass on unchanged, while reading past the end of an empty file becomes an
    // error that names the file and says how to recover.
    if (e.code != doserr::kInputPastEnd) throw;
    throw DosError(e.code, kConfigFile,
                   "hitbook.cfg is empty or damaged: delete it and start again to be asked for the display type");
  }
}

void ApplyDisplayType() {
  auto& s = State();
  s.foreColor = 15;
  s.backColor = s.colorDisplay ? 1 : 0;
  s.logoScreen = s.colorDisplay ? "tlxcolor" : "tlxmono";
  s.titleScreen = s.colorDisplay ? "hitbookc" : "hitbookm";
  s.menuScreen = s.colorDisplay ? "statmenc" : "statmenm";
}

bool ProbeDrive() {
  try {
    // A scratch file is written and then deleted on the data drive, and any DosError from either
    // step means the drive cannot be used.
    std::string name = State().drives.PathOf(std::string(1, State().dataDrive) + ":z$Gl94$");
    DosReplaceTextFile(name, {"A"});
    DosDeleteFile(name);
    return true;
  } catch (const DosError&) {
    return false;
  }
}

// Closes the current league's season and starts the next, once asked.
std::string NewSeason() {
  // With no league loaded, a new season is refused with a note and nothing is asked.
  if (!State().leagueLoaded) return "Load a League first: a new season starts from its league.";
  if (AskYesNo("Start a New Season? (Y/N)", 17) != 'Y') return "";
  League& league = CurrentLeague();
  // The league is read again if its files changed, so the season closes on what is stored.
  RefreshLeague(league);
  SeasonStart start = StartNewSeason(league, "");
  if (!start.result.ok()) return start.result.why;
  // MakeCurrent keeps the old sort key.
  MakeCurrent(start.result.league);
  return "Season " + start.season + " is kept in " + league.fileName + ".seasons; the new one starts at nought.";
}

std::string SystemSetup() {
  auto& s = State();
  std::string hint;
  // The selection counts from 1 in kSetupItems order: 1 is the drive, 2 the monitor and 4 a new
  // season, and 3 or anything else ends the call.
  const std::vector<std::string> items(kSetupItems.begin(), kSetupItems.end());
  for (;;) {
    s.popupAttr = PopupAttribute(s.colorDisplay);
    int row = 7, col = 44;
    OPENWIND(2, "@SYSTEM SETUP ", row, col, 30, 8, s.popupAttr, 122);
    std::string options = "A";
    int selection = 0;
    SCRLWIND(items, static_cast<int>(items.size()), options, selection, 0);
    if (selection == 4) return NewSeason();
    if (selection == 1) {
      char old = s.dataDrive;
      std::string answer(1, s.dataDrive), mode = "U", allowed = kDriveLetters;
      INPTWIND("Drive to use for Data Files? (A-Z): ", mode, 4, 20, 1, 15, allowed, answer, 1);
      // An empty answer keeps the old drive, and picking the same drive returns without probing.
      char chosen = answer.empty() ? old : answer[0];
      if (chosen == old) return hint;
      // The drive is set before the probe because ProbeDrive reads it from the program state.
      s.dataDrive = chosen;
      if (ProbeDrive()) {
        // The loaded league belonged to the old drive, so it is dropped.
        s.leagueLoaded = false;
        return "";
      }
      std::string d(1, chosen);
      char again = AskYesNo("Drive " + d + " is not Available. Try Again? (Y/N)", 17);
      // The old drive is restored whether or not the user tries again.
      s.dataDrive = old;
      // A drive is a folder named by HITBOOK_DRIVE_<letter>: said on the message
      // row, or no one would know, while the question keeps its own words.
      hint = "Drive " + d + " is a folder named by HITBOOK_DRIVE_" + d + " in the environment.";
      // Trying again reopens the pop-up, with the hint on row 21 under it.
      if (again == 'Y') {
        CenterText(21, hint);  // where the main menu shows its notes
        continue;
      }
      return hint;
    }
    if (selection == 2) {
      std::string mode = "U", allowed = "CM";
      INPTWIND("Do You Have a (C)olor or Monochrome Monitor? (C/M) ", mode, 4, 10, 1, 112, allowed,
               s.monitorAnswer, 12);
      // INPTWIND edits monitorAnswer in place, and the answer is saved as the config's one line
      // before colours and screens are set again.
      s.colorDisplay = s.monitorAnswer == "C";
      StartDirReplaceTextFile(s.drives.StartDir(), kConfigFile, {s.monitorAnswer});
      ApplyDisplayType();
    }
    return hint;
  }
}
