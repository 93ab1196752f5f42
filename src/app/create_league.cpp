#include "app/create_league.h"

#include "app/current_league.h"

#include "forms/field_editor.h"
#include "forms/input_window.h"
#include "kit/window.h"
#include "model/store/league_files.h"
#include "screens/league_header.h"
#include "pc/console.h"
#include "host/dos.h"
#include "base/fixed_texts.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "screens/roster.h"
#include "text/text.h"

namespace {

// The file name question; false when the user gives up.
bool AskFileName() {
  auto& s = State();
  for (;;) {
    std::string mode = "U", allowed = kFileNameCharacters;
    INPTWIND("Enter a FILENAME for this League: ", mode, 19, 10, 8, 15, allowed, s.newFileName, 1);
    s.newFileName = RightTrim(s.newFileName);
    if (s.newFileName.empty()) return false;
    // Anything at all under the name, even a folder or a broken link, takes it.
    std::string dosName = std::string(1, s.dataDrive) + ":" + s.newFileName;
    if (!DosNameTaken(s.drives.PathOf(dosName))) return true;
    if (AskYesNo(s.newFileName + " already exists. Do you want to try again? (Y/N)", 19) != 'Y') return false;
  }
}

// The league form until its information is complete and confirmed.
bool FillLeagueForm(FormVariables& v) {
  auto& header = v.league;
  EditForm(v, 1, true);
  for (;;) {
    if (!HeaderComplete(header)) {
      ConsoleShowCursor(false);
      if (AskYesNo("You must enter a League Name and One Team. Continue? (Y/N)", 23) != 'Y') return false;
      EditForm(v, 1, false);
      continue;
    }
    ConsoleShowCursor(false);
    if (AskYesNo("Is this information correct? (Y/N)", 23) == 'Y') return true;
    if (AskYesNo("Do you want to correct it now? (Y/N)", 23) != 'Y') return false;
    EditForm(v, 1, false);
  }
}

}  // namespace

void CreateLeague() {
  auto& s = State();
  int row = 8, col = 10;
  OPENWIND(7, "@Creating a New League", row, col, 41, 8, s.colorDisplay ? 116 : 112, 142);
  PRINTW("To Create a League, you must enter a", 1, 2);
  PRINTW("FILENAME, a LEAGUE NAME, at least ONE", 2, 2);
  PRINTW("TEAM and at least ONE Player.", 3, 2);
  PRINTW("Do You Want to Continue? (Y/N)", 4, 2);
  if (!GetYesNoKey()) return;
  if (!AskFileName()) return;
  // The form works on its own copy: the loaded league stays as it is until
  // the new one is saved.
  FormVariables v;
  if (!FillLeagueForm(v)) return;
  if (AskYesNo("You must now enter at least one player. Continue? (Y/N)", 23, s.foreColor, s.backColor) != 'Y') return;
  League league;
  TakeHeader(league, v.league);
  SaveLeagueHeader(league, DataDriveHome(), s.newFileName);
  MakeCurrent(league);
  s.leagueLoaded = true;
  AddPlayer(CurrentLeague());
}
