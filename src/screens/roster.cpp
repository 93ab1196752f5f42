/*
 * Adds players, changes the current player's name and team, and marks a player for deletion, all
 * through the shared player form. Every add or change goes through ConfirmPlayer, which loops
 * between the form and RosterRulesPass until the name and team rules hold and the user confirms,
 * or until he gives up. The record writes return a new league or a refusal. A refusal is shown
 * with a tone, or thrown as LeagueChanged when the files changed. Deletion only stars the row in
 * memory, and the player list writes the marks later.
 */
#include "screens/roster.h"


#include "forms/field_editor.h"
#include "forms/forms.h"
#include "model/store/league_files.h"
#include "model/league/player_names.h"
#include "model/store/record_writes.h"
#include "pc/console.h"
#include "pc/sound.h"
#include "base/fixed_texts.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "model/batting/batting_line.h"

namespace {


// A name counts only when it begins with a character above a space, so a blank name or one led by
// a space fails.
bool Starts(const std::string& name) { return !name.empty() && static_cast<unsigned char>(name[0]) >= 33; }

int Team(const FormVariables& v) { return static_cast<int>(v.teamNumber); }

// Name and team rules with their "Try again?" questions; false when the user gives up.
bool RosterRulesPass(const League& league, FormVariables& v) {
  for (;;) {
    ConsoleShowCursor(false);
    if (!Starts(v.lastName) || !Starts(v.firstName)) {
      if (AskYesNo("You must enter LAST name and FIRST name. Try again? (Y/N)", 23) != 'Y') return false;
      EditForm(v, 3, false);
      continue;
    }
    if (v.lastName[0] == '*') {
      // A star in the first column marks a deleted player in the file.
      if (AskYesNo("A LAST name can't begin with *. Try again? (Y/N)", 23) != 'Y') return false;
      EditForm(v, 3, false);
      continue;
    }
    // Only the upper bound is checked, so team 0 passes. Resetting the team to 0 before the form
    // reopens clears the bad number.
    if (Team(v) > league.teamCount) {
      if (AskYesNo("Maximum team number is " + std::to_string(league.teamCount) + ". Try again? (Y/N)", 23) != 'Y') return false;
      v.teamNumber = 0;
      EditForm(v, 3, false);
      continue;
    }
    return true;
  }
}

// The rules, then "Is This Information Correct?"; false when abandoned.
bool ConfirmPlayer(const League& league, FormVariables& v) {
  for (;;) {
    if (!RosterRulesPass(league, v)) return false;
    ConsoleShowCursor(false);
    if (AskYesNo("Is This Information Correct? (Y/N)", 23) == 'Y') return true;
    // Any answer other than N reopens the form.
    if (AskYesNo("Go Back and Correct it? (Y/N)", 23) == 'N') return false;
    EditForm(v, 3, false);
  }
}

// The player form shows the league's name and teams beside the player.
void ShowLeagueOnForm(const League& league, FormVariables& v) {
  v.shownLeagueName = league.name;
  v.shownTeams = league.teamNames;
}

// A change the files could not take, with a tone, until a key is struck.
void Refuse(const std::string& why, int col) {
  // Sounds a tone, shows the reason and waits for a key before the caller returns.
  Tone(1000, 2);
  ShowMessage(why + " Strike Any Key", 12, col);
  WaitForKey();
}

}  // namespace

void AddPlayer(League& league) {
  FormVariables v;
  ShowLeagueOnForm(league, v);
  for (;;) {
    // Checked before every form, so the loop stops once the league holds kMaxPlayers.
    if (league.PlayerCount() >= kMaxPlayers) {
      Refuse("League is Full (250 Players).", 17);
      return;
    }
    EditForm(v, 3, true);
    if (!ConfirmPlayer(league, v)) return;
    // A match on last name, first name and team is a duplicate. The user is asked only when such a
    // match exists.
    bool add = PlayersNamed(league, v.lastName, v.firstName, Team(v)).empty() ||
               AskYesNo("Player Already on This Team. Add Anyway? (Y/N)", 23) == 'Y';
    if (!add) {
      ConsoleShowCursor(false);
      if (AskYesNo("Add Another Player? (Y/N)", 23) != 'Y') return;
      continue;
    }
    WriteResult added = AddPlayers(league, {{v.lastName, v.firstName, Team(v)}});
    // The write can still refuse for a full league or a full file after the count check above has
    // passed. Either refusal ends adding.
    if (added.refusal == Refusal::kLeagueFull || added.refusal == Refusal::kFileFull) {
      if (added.refusal == Refusal::kLeagueFull) Refuse("League is Full (250 Players).", 17);
      else Refuse("Player File is Full (999 Records).", 15);
      return;
    }
    if (!added.ok()) {
      Refuse(added.why, 2);
      return;
    }
    // Keeping the returned league lets the next pass's full check and duplicate search see the new
    // player.
    league = std::move(added.league);
    ConsoleShowCursor(false);
    if (AskYesNo("Add Another Player? (Y/N)", 23) != 'Y') return;
  }
}

void ChangeRoster(League& league, int player, bool readAgain) {
  FormVariables v;
  if (readAgain) v.notice = kReadAgainMessage;
  // The entry is a reference into the table, so player must be 1 to PlayerCount.
  std::string& entry = league.playerLines[static_cast<size_t>(player - 1)];
  if (AskYesNo("Change Roster Information for " + PlayerShortName(entry) + "? (Y/N)", 10) != 'Y') return;
  long record = EntryRecordNumber(entry);
  // The names come from the stored record and the team from the table's line.
  std::string rec = ReadPlayerRecord(league, record);
  v.lastName = IdentityLastName(rec);
  v.firstName = IdentityFirstName(rec);
  v.teamNumber = ReadField(entry, kTeamField);
  ShowLeagueOnForm(league, v);
  EditForm(v, 3, false);
  if (!ConfirmPlayer(league, v)) return;
  WriteResult changed = ChangePlayer(league, record, v.lastName, v.firstName, Team(v));
  // A changed file is thrown rather than shown, for the caller to reload.
  if (changed.refusal == Refusal::kChanged) throw LeagueChanged{};
  if (!changed.ok()) {
    Refuse(changed.why, 2);
    return;
  }
  league = std::move(changed.league);
}

void DeletePlayer(League& league, int player) {
  std::string& entry = league.playerLines[static_cast<size_t>(player - 1)];
  if (AskYesNo("Do You Want to Delete " + PlayerShortName(entry) + "? (Y/N)", 10) != 'Y') return;
  // The star replaces the line's first character. DeletionPass writes it out later, and the roster
  // rules keep real last names from starting with one.
  entry[0] = '*';
  // The count lets the deletion pass skip its work when nothing is marked.
  ++league.deletionMarks;
}
