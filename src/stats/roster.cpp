/*
 * Edits the roster through form 3. AddPlayer appends players to the player file and to
 * State().playerLines, ChangeRoster rewrites the current player's names and team, and DeletePlayer
 * only marks a line. Each edit goes through ConfirmPlayer, which loops over the name and team
 * checks and the confirmation question and reopens the form after each refusal. PutIdentity then
 * copies the form fields into the stat line.
 */
#include "stats/roster.h"

#include <cstdio>

#include "forms/field_editor.h"
#include "forms/forms.h"
#include "league/league_files.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "shell/fixed_texts.h"
#include "shell/program_state.h"
#include "shell/prompts.h"
#include "stats/stat_line.h"

namespace {


// A name counts as given only when its first byte is above a blank (33 or more), so a leading
// blank or control byte fails.
bool Starts(const std::string& name) { return !name.empty() && static_cast<unsigned char>(name[0]) >= 33; }

int Team() { return static_cast<int>(FormVars().teamNumber); }

// Name and team rules with their "Try again?" questions; false when the user gives up.
bool RosterRulesPass() {
  auto& v = FormVars();
  for (;;) {
    ConsoleShowCursor(false);
    if (!Starts(v.lastName) || !Starts(v.firstName)) {
      AskYesNo("You must enter LAST name and FIRST name. Try again? (Y/N)", 23);
      if (!Answered('Y')) return false;
      EditForm(3, false);
      continue;
    }
    if (Team() > State().teamCount) {
      AskYesNo("Maximum team number is " + std::to_string(State().teamCount) + ". Try again? (Y/N)", 23);
      if (!Answered('Y')) return false;
      // The rejected team number is cleared, so the reopened form does not show it again.
      v.teamNumber = 0;
      EditForm(3, false);
      continue;
    }
    return true;
  }
}

// The rules, then "Is This Information Correct?"; false when abandoned.
bool ConfirmPlayer() {
  for (;;) {
    if (!RosterRulesPass()) return false;
    ConsoleShowCursor(false);
    AskYesNo("Is This Information Correct? (Y/N)", 23);
    if (Answered('Y')) return true;
    AskYesNo("Go Back and Correct it? (Y/N)", 23);
    if (Answered('N')) return false;
    EditForm(3, false);
  }
}

// Name and team columns of a stat line from the form.
void PutIdentity(std::string& line) {
  auto& v = FormVars();
  std::string last = v.lastName.substr(0, 10);
  last.resize(10, ' ');
  line.replace(0, 10, last);
  // Only the first initial goes into the line, at index 11. The full names travel in the player
  // record instead.
  line[11] = v.firstName.empty() ? ' ' : v.firstName[0];
  char team[8];
  std::snprintf(team, sizeof team, "%02d", Team() % 100);
  line.replace(13, 2, team);
}

}  // namespace

void AddPlayer() {
  auto& s = State();
  auto& v = FormVars();
  for (;;) {
    if (PlayerCount() >= 250) {
      Tone(1000, 2);
      ShowMessage("League is Full (250 Players). Strike Any Key", 12, 17);
      WaitForKey();
      return;
    }
    EditForm(3, true);
    if (!ConfirmPlayer()) return;
    std::string line = kStatLineTemplate;
    PutIdentity(line);
    long record = AppendPlayerRecord(NewPlayerRecord(line, v.lastName, v.firstName, Team()));
    // A record number of 0 means the file took no new record, and playerLines is left unchanged.
    if (record == 0) {
      Tone(1000, 2);
      ShowMessage("Player File is Full (999 Records). Strike Any Key", 12, 15);
      WaitForKey();
      return;
    }
    s.playerLines.push_back(PlayerEntry(line, record));
    ConsoleShowCursor(false);
    AskYesNo("Add Another Player? (Y/N)", 23);
    if (!Answered('Y')) return;
  }
}

void ChangeRoster() {
  auto& s = State();
  auto& v = FormVars();
  std::string& entry = s.playerLines[static_cast<size_t>(s.currentPlayer - 1)];
  AskYesNo("Change Roster Information for " + PlayerShortName(entry) + "? (Y/N)", 10);
  if (!Answered('Y')) return;
  long record = EntryRecordNumber(entry);
  std::string rec = ReadPlayerRecord(record);
  // Names are read back from the record at offsets 76 and 96, twenty characters each. The stat
  // line holds only ten letters and an initial, so it cannot supply them.
  v.lastName = rec.substr(76, 20);
  v.firstName = rec.substr(96, 20);
  v.teamNumber = ReadField(entry, kTeamField);
  EditForm(3, false);
  if (!ConfirmPlayer()) return;
  std::string updated = entry;
  PutIdentity(updated);
  RewritePlayerRoster(record, updated, v.lastName, v.firstName, Team());
  entry = updated;
}

void DeletePlayer() {
  auto& s = State();
  std::string& entry = s.playerLines[static_cast<size_t>(s.currentPlayer - 1)];
  AskYesNo("Do You Want to Delete " + PlayerShortName(entry) + "? (Y/N)", 10);
  if (!Answered('Y')) return;
  // Nothing is removed here: the leading '*' marks the line, and deletionMarks counts the marks.
  entry[0] = '*';
  ++s.deletionMarks;
}
