/*
 * Edits the league's name, teams and coaches on the form until the header has a league name and
 * team 1 and the user confirms it, then saves it. A closed season refuses the edit before the form
 * opens.
 */
#include "screens/league_info.h"

#include "forms/field_editor.h"
#include "forms/forms.h"
#include "model/store/league_files.h"
#include "model/league/season_names.h"
#include "screens/league_header.h"
#include "pc/console.h"
#include "base/prompts.h"

void ChangeLeagueInfo(League& league) {
  if (std::string closed = ClosedSeasonRefusal(league); !closed.empty()) {
    ShowAndWait(closed, 18, 2);
    return;
  }
  FormVariables v;
  v.league = HeaderOf(league);
  for (;;) {
    EditForm(v, 1, false);
    // The header goes into the league on every pass, so an incomplete or unconfirmed edit is
    // already in memory; only the save waits for a confirmed one.
    TakeHeader(league, v.league);
    if (!HeaderComplete(v.league)) {
      ConsoleShowCursor(false);
      ShowMessage("You Must Have a League Name and One Team. Hit Any Key.", 15, 10);
      WaitForKey();
      continue;
    }
    if (AskYesNo("Is This Information Correct? (Y/N)", 23) == 'Y') break;
  }
  SaveLeagueInfo(league);
}
