/*
 * Edits the loaded league's header in form 1, repeating until a league name and team 1 are present
 * and the user confirms, then saves while keeping the team file's spare bytes.
 */
#include "league/league_info.h"

#include "forms/field_editor.h"
#include "league/league_files.h"
#include "league/league_header.h"
#include "platform/console.h"
#include "shell/prompts.h"

void ChangeLeagueInfo() {
  FormVars().league = HeaderOfLoadedLeague();
  for (;;) {
    EditForm(1, false);
    TakeHeader(FormVars().league);
    if (!HeaderComplete(FormVars().league)) {
      ConsoleShowCursor(false);
      ShowMessage("You Must Have a League Name and One Team. Hit Any Key.", 15, 10);
      WaitForKey();
      continue;
    }
    AskYesNo("Is This Information Correct? (Y/N)", 23);
    if (Answered('Y')) break;
  }
  SaveLeagueInfo();
}
