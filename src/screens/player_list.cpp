/*
 * Runs the player list. Each pass rereads figures that changed, redraws the table, lets the user
 * pick a player and then an action from a popup, and sends him to game entry, totals, roster,
 * deletion, game log or team game. The highlighted row lives in the shared state's currentPlayer;
 * when the figures are reread, the player's record number is used to find his row again. Deletion
 * only marks rows with a star while the list runs, and DeletionPass writes the marks to the files
 * once the loop ends.
 */
#include "screens/player_list.h"

#include <utility>
#include <vector>

#include "kit/pick_list.h"
#include "kit/window.h"
#include "model/store/league_files.h"
#include "model/figures/batting_figures.h"
#include "model/store/record_writes.h"
#include "model/batting/batting_line_layout.h"
#include "text/text.h"
#include "pc/console.h"
#include "base/fixed_texts.h"
#include "model/reports/report_text.h"
#include "model/batting/batting_statistics.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "screens/game_entry.h"
#include "screens/game_log_screen.h"
#include "screens/team_game.h"
#include "screens/roster.h"

namespace {

// Clears the screen in the user's colours and draws the title, the sort caption and the key help;
// the table itself is drawn by the window calls in PlayerListScreen.
void DrawListScreen(const League& league) {
  auto& s = State();
  ConsoleColor(s.foreColor, s.backColor);
  ConsoleCls();
  CenterText(2, "Statistics for " + RightTrim(league.name));
  CenterText(22, "Stats are sorted by" + SortCaption(league.sortKey));
  CenterText(23, "Use Cursor, PgUP, PgDn, Home and End to Move Highlight.");
  CenterText(24, "Hit ENTER to Select Player. Hit ESC for Main Menu.");
  CenterText(25, kObpNote);
  ConsoleShowCursor(false);
}

// The players marked "*" are marked in the file and leave the table.
void DeletionPass(League& league) {
  // Nothing was marked, so the files need no pass.
  if (league.deletionMarks == 0) return;
  ShowMessage("Updating Files Now...", 10, 30);
  WriteResult done = DeleteMarkedPlayers(league);
  if (done.refusal == Refusal::kClosed) {
    // Nothing is marked in a closed season's file: the marks go.
    ShowAndWait(done.why, 18, 2);
    std::string note;
    league = LoadLeague(league.home, league.fileName, note, false);
    return;
  }
  // Any other failure means the files no longer match this copy, so LeagueChanged is thrown for a
  // caller to handle.
  if (!done.ok()) throw LeagueChanged{};
  // The returned league, without the deleted players, replaces ours.
  league = std::move(done.league);
}

// The row of a record in the table, or `fallback` when it left it.
int RowOf(const League& league, long record, int fallback) {
  // RowOfRecord gives a positive row while the record is still listed. Otherwise the fallback is
  // capped at the new count: fallback 40 with 35 players left gives 35, and an empty table gives
  // 0.
  int row = RowOfRecord(league, record);
  return row > 0 ? row : std::min(fallback, league.PlayerCount());
}

long RecordAt(const League& league, int row) {
  // Any row outside 1 to PlayerCount, such as the -1 or 0 the list leaves for Tab or Esc, yields
  // record 0.
  return row >= 1 && row <= league.PlayerCount() ? EntryRecordNumber(league.playerLines[static_cast<size_t>(row - 1)]) : 0;
}

}  // namespace

void PlayerListScreen(League& league) {
  auto& s = State();
  for (;;) {
    // Figures another copy or a command changed are read again, the
    // highlight staying on the same player.
    long here = RecordAt(league, s.currentPlayer);
    bool readAgain = RefreshLeague(league);
    // max keeps the highlight on row 1 or below it even when RowOf returns 0 because the table is
    // now empty.
    if (readAgain) s.currentPlayer = std::max(1, RowOf(league, here, s.currentPlayer));
    DrawListScreen(league);
    if (readAgain) ShowReadAgain();
    if (league.PlayerCount() == 0) {
      ShowAndWait("No players in this league.", 12, 20);
      break;
    }
    int row = 3, col = 1;
    OPENWIND(2, kPlayerHeader, row, col, 80, 19, s.colorDisplay ? 31 : 15, 101);
    std::string options = "S";
    std::vector<std::string> shown;
    PlayerExtras extras = ExtraFiguresOf(league);
    for (const std::string& line : league.playerLines) shown.push_back(ShownLine(line, extras));
    // SCRLWIND leaves the chosen row in currentPlayer. Zero or below (other than the Tab case)
    // ends the screen.
    SCRLWIND(shown, league.PlayerCount(), options, s.currentPlayer, 0);
    if (s.currentPlayer == -1) s.currentPlayer = 1;  // Tab on the only player chooses him
    if (s.currentPlayer <= 0) break;
    int player = s.currentPlayer;
    const std::string& entry = league.playerLines[static_cast<size_t>(player - 1)];
    s.popupAttr = PopupAttribute(s.colorDisplay);
    row = 8;
    col = 40;
    OPENWIND(6, "@PLAYER: " + std::string(FieldText(entry, kInitialField)) + ". " + std::string(FieldText(entry, kLastNameField)), row, col, 30, 12, s.popupAttr, 122);
    std::vector<std::string> items(kPlayerActionItems.begin(), kPlayerActionItems.end());
    options = "A";
    int choice = 1;
    SCRLWIND(items, static_cast<int>(items.size()), options, choice, 0);
    // A form opens on the figures the files hold now.
    readAgain = false;
    // Choices 5 and 6 open no form, and Esc gives 0 or less, so only the other choices reread
    // before acting.
    if (choice != 5 && choice != 6 && choice > 0) {
      long record = RecordAt(league, player);
      readAgain = RefreshLeague(league);
      if (readAgain) {
        // A fallback of 0 makes RowOf return 0 when the player is gone. RecordAt(0) is then 0,
        // which differs from his record, so the check below catches it.
        player = s.currentPlayer = RowOf(league, record, 0);
        if (RecordAt(league, player) != record) {
          ShowAndWait("Player deleted outside this screen.", 12, 15);
          continue;
        }
      }
    }
    // readAgain tells each form to show that the figures were just reread. Choice 5 returns to the
    // list, and 6 or any other value leaves it.
    if (choice == 1) EnterGameStats(league, player, readAgain);
    else if (choice == 2) CorrectTotals(league, player, readAgain);
    else if (choice == 3) ChangeRoster(league, player, readAgain);
    else if (choice == 4) DeletePlayer(league, player);
    else if (choice == 5) continue;
    else if (choice == 7) GameLogScreen(league, player);
    else if (choice == 8) TeamGameScreen(league, player, readAgain);
    else break;
  }
  // Reached on each break out of the loop, so the stars set by DeletePlayer reach the files before
  // the main menu.
  DeletionPass(league);
}
