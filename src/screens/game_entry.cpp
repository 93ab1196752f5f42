/*
 * Two screens edit one player's batting figures: EnterGameStats adds a dated game to his stored
 * totals, and CorrectTotals replaces the totals. Both fill a FormVariables, let EditForm change
 * it, then share ConfirmAndStore, which loops through checking, confirming and storing until the
 * figures are written or the user gives up.
 */
#include "screens/game_entry.h"

#include "forms/field_editor.h"
#include "forms/forms.h"
#include "model/league/dates.h"
#include "model/store/league_files.h"
#include "model/log/log_queries.h"
#include "model/figures/batting_figures.h"
#include "model/store/record_writes.h"
#include "host/clock.h"
#include "pc/console.h"
#include "pc/sound.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "model/batting/batting_line.h"

namespace {

// gameEntry holds the form's order: AB, H, R, 2B, 3B, HR, RBI, BB, SO, SB, E.
constexpr StatIndex kFormOrder[11] = {kAB, kH, kR, k2B, k3B, kHR, kRBI, kBB, kSO, kSB, kE};

// Form slot i maps to its stat through kFormOrder, e.g. slot 3 holds k2B.
BattingCounts FromForm(const FormVariables& v) {
  BattingCounts c;
  for (int i = 0; i < 11; ++i) c[kFormOrder[i]] = v.gameEntry[static_cast<size_t>(i)];
  return c;
}

void ToForm(FormVariables& v, const BattingCounts& c) {
  for (int i = 0; i < 11; ++i) v.gameEntry[static_cast<size_t>(i)] = c[kFormOrder[i]];
}

// player counts from 1, so player 1 is playerLines[0].
std::string& EntryOf(League& league, int player) { return league.playerLines[static_cast<size_t>(player - 1)]; }

void ShowStatError(const std::string& message) {
  ConsoleShowCursor(false);
  ConsoleLocate(25, 2);
  ConsolePrint(std::string(75, ' '));
  ConsoleColor(15, 0);
  Tone(1200, 2);
  CenterText(24, message);
  CenterText(25, "Do You Want to Fix It? (Y/N)");
}

// The check, confirm, fix and store dialogue shared by both actions.
// `edit` shows the form again for fixing; returns after storing or giving up.
template <typename Edit>
void ConfirmAndStore(League& league, int player, FormVariables& v, BattingCounts stored, Edit edit) {
  auto& s = State();
  // The record number, not the row, names the player across a reload, since rows can move when
  // another copy changes the file.
  const long record = EntryRecordNumber(EntryOf(league, player));
  for (;;) {
    CenterText(25, " ");
    ConsoleShowCursor(false);
    BattingCounts entered = FromForm(v);
    int result = CheckEnteredStats(entered);
    std::string problem = CheckMessage(result);
    std::optional<CalendarDate> day = ParseUsDate(v.gameDate);
    // Only a game entry (action 1) needs a valid date; a correction never looks at it.
    if (problem.empty() && v.gameAction == 1 && !day)
      problem = "The Game Date " + v.gameDate + " Is Not a Date (MM-DD-YYYY).";
    if (problem.empty()) {
      if (AskYesNo("Is This Information Correct? (Y/N)", 23) != 'Y') {
        if (AskYesNo("Do You Want to Fix It? (Y/N)", 23) != 'Y') return;
        edit();
        continue;
      }
      // Totals that would not fit their columns would corrupt the record.
      problem = TotalsOverflow(AddGame(entered, stored));
    }
    if (!problem.empty()) {
      ShowStatError(problem);
      // GetYesNoKey answers the fix question that ShowStatError put up; no leaves without storing.
      if (!GetYesNoKey()) return;
      edit();
      continue;
    }
    std::string& entry = EntryOf(league, player);
    // For a game, day holds a date here, because a game without one is stopped by the check above.
    if (AskYesNo("Store This Updated Data for " + PlayerShortName(entry) + "? (Y/N)", 23, s.foreColor, s.backColor) != 'Y') return;
    // The table changes only once the file has.
    WriteResult done = v.gameAction == 1 ? StoreGames(league, {{record, entered, {}}}, IsoDate(*day))
                                                  : StoreTotals(league, record, entered);
    if (done.refusal == Refusal::kChanged) {
      // Another copy got there first: its figures are read, and the form
      // opens again on them with everything typed still in it.
      RefreshLeague(league);
      // RowOfRecord gives 0 when the record is gone from the reloaded table.
      player = RowOfRecord(league, record);
      if (player == 0) {
        ShowAndWait("Player deleted outside this screen; nothing stored.", 12, 8);
        return;
      }
      const std::string& now = EntryOf(league, player);
      // Only a game entry takes the fresh totals to add to; a correction replaces them, so its
      // stored stays empty.
      if (v.gameAction == 1) stored = ReadStatCounts(now);
      v.shownLine = ShownLine(now, ExtraFiguresOf(league)).substr(0, kStatLineLength);
      v.notice = kReadAgainMessage;
      edit();
      continue;
    }
    if (!done.ok()) {
      ShowStatError(done.why);
      if (!GetYesNoKey()) return;
      edit();
      continue;
    }
    league = std::move(done.league);
    return;
  }
}

}  // namespace

void EnterGameStats(League& league, int player, bool readAgain) {
  const std::string& entry = EntryOf(league, player);
  FormVariables v;
  if (readAgain) v.notice = kReadAgainMessage;
  v.shownLine = ShownLine(entry, ExtraFiguresOf(league)).substr(0, kStatLineLength);
  v.gameAction = 1;
  // The date starts at the league's last game date, or today's clock date when there is none.
  v.gameDate = UsDate(LastGameDate(league).value_or(ClockToday()));
  BattingCounts stored = ReadStatCounts(entry);
  EditForm(v, 4, true);
  ConfirmAndStore(league, player, v, stored, [&v] { EditForm(v, 4, false); });
}

void CorrectTotals(League& league, int player, bool readAgain) {
  const std::string& entry = EntryOf(league, player);
  // A correction asks first, while a game entry opens the form at once.
  if (AskYesNo("Change Totals for " + PlayerShortName(entry) + "? (Y/N)", 10) != 'Y') return;
  FormVariables v;
  if (readAgain) v.notice = kReadAgainMessage;
  // The form starts on his current totals, so the user edits them instead of typing all eleven.
  ToForm(v, ReadStatCounts(entry));
  v.shownLine = ShownLine(entry, ExtraFiguresOf(league)).substr(0, kStatLineLength);
  v.gameAction = 2;
  auto edit = [&v] {
    ConsoleColor(7, 0);
    ConsoleLocate(1, 1);
    ConsoleShowCursor(false);
    EditForm(v, 2, false);
  };
  edit();
  // Empty stored counts make the overflow check judge the new totals alone.
  ConfirmAndStore(league, player, v, BattingCounts{}, edit);
}
