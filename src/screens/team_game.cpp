/*
 * Shows a score-book sheet for one game of a player's team. The sheet has a header of date,
 * opponent and score, and a row of 14 figures for each player of that team not marked for
 * deletion. Keys change the sheet only in memory, through Edit, Move and Type. Draw redraws the
 * whole screen from the Sheet after every key. Esc runs StoreSheet: Problem checks the sheet, the
 * user is asked about totals that do not add up, and the rows that are not all zero are stored as
 * one team game. When another copy changed the files first, the league is reread and the sheet
 * kept for another try.
 */
#include "screens/team_game.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/program_state.h"
#include "base/prompts.h"
#include "kit/window.h"
#include "model/league/dates.h"
#include "model/log/log_queries.h"
#include "model/log/game_log.h"
#include "model/store/league_files.h"
#include "model/league/player_record.h"
#include "model/store/record_writes.h"
#include "model/batting/batting_statistics.h"
#include "host/clock.h"
#include "pc/console.h"
#include "text/cp437.h"
#include "pc/keyboard.h"
#include "pc/sound.h"
#include "text/text.h"

namespace {

// The columns of a player's row, as a score book has them.
struct Column {
  const char* caption;
  int stat;   // a StatIndex, or -1 for one of the extras
  int extra;  // an ExtraIndex when stat is -1
};
// The order here is the order on screen and within each row of Sheet::figures. The last three
// columns go to the extras rather than the statistics.
constexpr Column kColumns[] = {{"AB", kAB, 0},  {"R", kR, 0},    {"H", kH, 0},    {"2B", k2B, 0}, {"3B", k3B, 0},
                               {"HR", kHR, 0},  {"RBI", kRBI, 0}, {"BB", kBB, 0},  {"SO", kSO, 0}, {"SB", kSB, 0},
                               {"E", kE, 0},    {"HBP", -1, kHBP}, {"SF", -1, kSF}, {"SH", -1, kSH}};
// Must equal the number of entries in kColumns.
constexpr int kFigureColumns = 14;
// The rows sit in a titled window like the player list's: its frame from
// row 4 to 21, the captions on row 5, the players from row 7.
constexpr int kNameCol = 3, kNameWidth = 18, kFirstFigureCol = 22, kCellWidth = 4;
// kRowsShown is 14, so the players fill rows 7 to 20 inside the frame.
constexpr int kWindowTop = 4, kWindowRows = 18, kFirstRow = 7, kRowsShown = kWindowRows - 4;

// The header's cells: date, opponent, runs for, runs against.
enum HeaderCell { kDate, kOpponent, kRunsFor, kRunsAgainst, kHeaderCells };
constexpr int kHeaderCol[kHeaderCells] = {9, 31, 57, 61};  // on row 3
// The date cell's 10 characters fit MM-DD-YYYY, the opponent takes two digits and each run total
// three.
constexpr int kHeaderWidth[kHeaderCells] = {10, 2, 3, 3};

struct Sheet {
  int team = 0;
  // The record numbers of the listed players. names and figures are indexed in step with this
  // vector.
  std::vector<long> records;
  std::vector<std::string> names;
  // The header cells' texts, indexed by HeaderCell.
  std::string header[kHeaderCells];
  std::vector<std::vector<std::string>> figures;  // a row of 14 texts for each player
  int row = -1, cell = 0;  // row -1 is the header
  bool fresh = true;       // the next digit replaces the cell
  int top = 0;             // the first player row shown
};

int CellsOf(int row) { return row < 0 ? kHeaderCells : kFigureColumns; }
// Every figure cell is 3 characters wide; the header cells take their widths from kHeaderWidth.
int WidthOf(int row, int cell) { return row < 0 ? kHeaderWidth[cell] : 3; }
// Returns a reference, so callers edit the sheet's text in place.
std::string& TextOf(Sheet& s, int row, int cell) {
  return row < 0 ? s.header[cell] : s.figures[static_cast<size_t>(row)][static_cast<size_t>(cell)];
}

// The window's title: the columns' captions where their figures stand.
std::string Captions() {
  // put subtracts 2 from each screen column to get the position in the title. For example, AB goes
  // in at 22 + 3 - 2 = 23 and ends at column 24, the same column where its 3-wide figures, printed
  // from 22, end.
  std::string t(78, ' ');
  auto put = [&](int absoluteCol, const std::string& text) { t.replace(static_cast<size_t>(absoluteCol - 2), text.size(), text); };
  put(kNameCol, "PLAYER");
  for (int c = 0; c < kFigureColumns; ++c) {
    std::string caption = kColumns[c].caption;
    put(kFirstFigureCol + c * kCellWidth + 3 - static_cast<int>(caption.size()), caption);
  }
  return t;
}

// Redraws everything from the sheet, scrolling first so that the current player row is visible.
void Draw(const League& league, Sheet& s) {
  auto& st = State();
  const int window = st.colorDisplay ? 31 : 15, bar = PopupAttribute(st.colorDisplay);
  ConsoleColor(st.foreColor, st.backColor);
  ConsoleCls();
  CenterText(1, "Team Game: " + std::to_string(s.team) + ". " + RightTrim(league.teamNames[static_cast<size_t>(s.team)]));
  ConsoleLocate(3, 3);
  ConsolePrint("Date:");
  ConsoleLocate(3, 21);
  ConsolePrint("Opponent:");
  ConsoleLocate(3, 34);
  std::string opponent = Trim(s.header[kOpponent]);
  // The opponent's name is shown when his number is a team of the league; a blank or any other
  // number reads as "(from outside)".
  int o = opponent.empty() ? 0 : std::atoi(opponent.c_str());
  ConsolePrint(Padded(o >= 1 && o <= league.teamCount ? RightTrim(league.teamNames[static_cast<size_t>(o)]) : "(from outside)", 14)
                   .substr(0, 14));
  ConsoleLocate(3, 50);
  ConsolePrint("Score:");
  ConsoleLocate(3, 60);
  ConsolePrint("-");
  int row = kWindowTop, col = 1;
  OPENWIND(0, Captions(), row, col, 80, kWindowRows, window, 101);
  if (s.row >= 0) {
    // Scrolls only as far as needed: with top 0, moving to row 20 gives top 20 - 14 + 1 = 7.
    if (s.row < s.top) s.top = s.row;
    if (s.row >= s.top + kRowsShown) s.top = s.row - kRowsShown + 1;
  }
  auto cellAt = [&](int row, int cell) {
    bool current = row == s.row && cell == s.cell;
    // A current header cell shows in swapped colours, and a current figure cell in the bar
    // attribute.
    if (row < 0) ConsoleColor(current ? st.backColor : st.foreColor, current ? st.foreColor : st.backColor);
    else ConsoleSetAttr(static_cast<uint8_t>(current ? bar : window));
    int width = WidthOf(row, cell);
    std::string text = TextOf(s, row, cell);
    if (row >= 0 && text.empty()) text = "0";  // a score book's blank is a nought
    // Right-aligned in the cell's width: "7" in a 3-wide cell prints as "  7".
    std::string shown = std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') + text;
    if (row < 0) ConsoleLocate(3, kHeaderCol[cell]);
    else ConsoleLocate(kFirstRow + row - s.top, kFirstFigureCol + cell * kCellWidth);
    ConsolePrint(shown);
  };
  for (int c = 0; c < kHeaderCells; ++c) cellAt(-1, c);
  for (int r = s.top; r < static_cast<int>(s.records.size()) && r < s.top + kRowsShown; ++r) {
    ConsoleSetAttr(static_cast<uint8_t>(window));
    ConsoleLocate(kFirstRow + r - s.top, kNameCol);
    ConsolePrint(Padded(s.names[static_cast<size_t>(r)], kNameWidth));
    for (int c = 0; c < kFigureColumns; ++c) cellAt(r, c);
  }
  ConsoleSetAttr(static_cast<uint8_t>(window));
  // Marks at column 80 show that player rows lie above or below the ones shown.
  if (s.top > 0) {
    ConsoleLocate(kFirstRow, 80);
    ConsolePrint("\x18");
  }
  if (s.top + kRowsShown < static_cast<int>(s.records.size())) {
    ConsoleLocate(kFirstRow + kRowsShown - 1, 80);
    ConsolePrint("\x19");
  }
  ConsoleColor(st.foreColor, st.backColor);
  CenterText(22, "Cursor, Tab and ENTER Move. A Row Left All Zero Is Not Stored.");
  CenterText(23, "Hit ESC When the Game Is Entered.");
  ConsoleShowCursor(false);
}

// Row steps are clamped to the range from the header (-1) to the last player. Cell steps run on to
// the next row's first cell or back to the previous row's last cell.
void Move(Sheet& s, int rowStep, int cellStep) {
  const int last = static_cast<int>(s.records.size()) - 1;
  if (rowStep != 0) {
    int row = std::clamp(s.row + rowStep, -1, last);
    if (row != s.row) {
      // On entering the header, the column is capped at the header's last cell, 3. Leaving the
      // header for a player row starts at the first figure, and a move between player rows keeps
      // the column.
      s.cell = row < 0 ? std::min(s.cell, kHeaderCells - 1) : (s.row < 0 ? 0 : s.cell);
      s.row = row;
    }
  } else if (cellStep > 0) {
    if (s.cell + 1 < CellsOf(s.row)) ++s.cell;
    else if (s.row < last) s.row++, s.cell = 0;
  } else if (cellStep < 0) {
    if (s.cell > 0) --s.cell;
    else if (s.row > -1) --s.row, s.cell = CellsOf(s.row) - 1;
  }
  // After any move, the next character typed replaces the cell's text instead of adding to it.
  s.fresh = true;
}

void Type(Sheet& s, char ch) {
  std::string& text = TextOf(s, s.row, s.cell);
  bool dateCell = s.row < 0 && s.cell == kDate;
  // Only digits are taken, plus - or / in the date cell; / is stored as -. A refused key, or a key
  // typed into a full cell, beeps.
  bool allowed = (ch >= '0' && ch <= '9') || (dateCell && (ch == '-' || ch == '/'));
  if (!allowed) {
    Tone(1200, 1);
    return;
  }
  // A cell holding 12 that is entered and typed 5 becomes 5; typing 3 next gives 53.
  if (s.fresh) text.clear();
  s.fresh = false;
  if (static_cast<int>(text.size()) < WidthOf(s.row, s.cell)) text += ch == '/' ? '-' : ch;
  else Tone(1200, 1);
}

// A number typed in a cell; -1 when blank.
int Number(const std::string& text) { return Trim(text).empty() ? -1 : std::atoi(text.c_str()); }

// What is wrong with the sheet, with the cursor put on it; "" when nothing.
std::string Problem(const League& league, Sheet& s, std::vector<BattingLine>& lines, GameResult& result, std::string& date) {
  // Puts the cursor on the faulty cell and makes it fresh, so the redraw shows the fault and the
  // next digit retypes the cell.
  auto at = [&](int row, int cell, const std::string& why) {
    s.row = row;
    s.cell = cell;
    s.fresh = true;
    return why;
  };
  std::optional<CalendarDate> day = ParseUsDate(Trim(s.header[kDate]));
  if (!day) return at(-1, kDate, "Enter the Game's Date as MM-DD-YYYY.");
  date = IsoDate(*day);
  result.team = s.team;
  // A blank opponent gives -1, which is raised to 0 to mean a team from outside the league.
  result.opponent = std::max(0, Number(s.header[kOpponent]));
  result.runsFor = Number(s.header[kRunsFor]);
  result.runsAgainst = Number(s.header[kRunsAgainst]);
  // For example, opponent 3 is refused when the sheet is for team 3 or when the league has only 2
  // teams.
  if (result.opponent > league.teamCount || result.opponent == s.team)
    return at(-1, kOpponent, "The Opponent Is Another Team's Number, or Blank.");
  // Exactly one blank run total is refused. Both blank leaves each at -1, so the game has no
  // score.
  if ((result.runsFor < 0) != (result.runsAgainst < 0))
    return at(-1, result.runsFor < 0 ? kRunsFor : kRunsAgainst, "Enter Both Runs of the Score, or Neither.");
  lines.clear();
  for (size_t r = 0; r < s.records.size(); ++r) {
    BattingLine line{s.records[r], {}, ExtraCounts{}};
    bool any = false;
    for (int c = 0; c < kFigureColumns; ++c) {
      // A blank cell counts as 0.
      int n = std::max(0, Number(s.figures[r][static_cast<size_t>(c)]));
      any = any || n > 0;
      // Each column goes into entered or into the extras, as kColumns says. The extras were set to
      // zero counts when the line was made.
      if (kColumns[c].stat >= 0) line.entered[kColumns[c].stat] = n;
      else (*line.extras)[static_cast<size_t>(kColumns[c].extra)] = n;
    }
    // Rows that are all zero are skipped, as the help line says.
    if (!any) continue;
    std::string why = GameLineProblem(league, line);
    if (!why.empty()) return at(static_cast<int>(r), 0, s.names[r] + ": " + why);
    lines.push_back(line);
  }
  // A sheet with no figures at all is refused, with the cursor on the first player's first figure.
  if (lines.empty()) return at(0, 0, "No Player Has a Figure in This Game.");
  return "";
}

// Shows the text on row 24, cut to 66 characters, with a tone and waits for a key; the next Draw
// clears it.
void Tell(const std::string& text) {
  ConsoleColor(15, 0);
  Tone(1200, 2);
  ConsoleLocate(24, 1);
  ConsolePrint(std::string(80, ' '));
  CenterText(24, text.substr(0, 66) + " Hit any key.");
  WaitForKey();
}

// The team of the player and its players still on it; false (the user
// told) when there is no one to play.
bool FillSheet(const League& league, int player, Sheet& s) {
  // Only the chosen player's team is used; player is his table row, from 1.
  const std::string& entry = league.playerLines[static_cast<size_t>(player - 1)];
  s.team = ReadField(entry, kTeamField);
  if (s.team < 1 || s.team > league.teamCount) {
    ShowAndWait("This Player Is on No Team.", 12, 20);
    return false;
  }
  for (const std::string& line : league.playerLines) {
    long record = EntryRecordNumber(line);
    auto it = league.loadedRecords.find(record);
    // Skipped: blank or starred lines, records that are not loaded, and players of other teams.
    if (line.empty() || line[0] == '*' || it == league.loadedRecords.end() || IdentityTeam(it->second) != s.team) continue;
    s.records.push_back(record);
    // Names are cut to fit the 18-character name column.
    s.names.push_back((IdentityLastName(it->second) + ", " + IdentityFirstName(it->second)).substr(0, kNameWidth));
  }
  if (s.records.empty()) {  // every player of the team is marked for deletion
    ShowAndWait("No Player of This Team Is Left to Play.", 12, 14);
    return false;
  }
  s.figures.assign(s.records.size(), std::vector<std::string>(kFigureColumns, ""));
  // The date starts as the league's last game date, or today when the league has none.
  s.header[kDate] = UsDate(LastGameDate(league).value_or(ClockToday()));
  return true;
}

// A game that does not add up may still be right: asked, not refused. True
// when the user goes back to fix it.
bool FixWhatDoesNotAddUp(const League& league, Sheet& s, const std::vector<BattingLine>& lines,
                         const GameResult& result) {
  std::string sum = GameAddsUpProblem(league, lines, result);
  if (sum.empty()) return false;
  Draw(league, s);
  ConsoleColor(15, 0);
  Tone(1200, 2);
  ConsoleLocate(22, 1);
  ConsolePrint(std::string(80, ' '));
  // The text is converted to the console's code page and cut to one screen line.
  CenterText(22, Utf8ToCp437(sum).substr(0, 78));
  // Y keeps the user on the sheet; N lets the store go on.
  return AskYesNo("Do You Want to Fix It? (Y/N)", 23) == 'Y';
}

enum class Leaving { kStay, kStayReadAgain, kLeave };

// The page's game stored, asked about, or refused.
Leaving StoreSheet(League& league, Sheet& s) {
  std::vector<BattingLine> lines;
  GameResult result;
  std::string date;
  if (std::string why = Problem(league, s, lines, result, date); !why.empty()) {
    Draw(league, s);
    Tell(why);
    return Leaving::kStay;
  }
  if (FixWhatDoesNotAddUp(league, s, lines, result)) return Leaving::kStay;
  // After declining to store, the user may go back to the sheet; declining both leaves without
  // storing.
  if (AskYesNo("Store This Game? (Y/N)", 23) != 'Y')
    return AskYesNo("Do You Want to Fix It? (Y/N)", 23) == 'Y' ? Leaving::kStay : Leaving::kLeave;
  WriteResult done = StoreTeamGame(league, lines, date, result);
  // A game that matches one already stored needs consent; the second call passes true to store it
  // anyway.
  if (done.refusal == Refusal::kSameGame) {
    if (AskYesNo("This Game Is Stored Already. Store a Second One? (Y/N)", 23) != 'Y') return Leaving::kStay;
    done = StoreTeamGame(league, lines, date, result, true);
  }
  if (done.refusal == Refusal::kChanged) {
    // Another copy got there first: read its figures, keep the sheet.
    RefreshLeague(league);
    for (long record : s.records) {
      auto it = league.loadedRecords.find(record);
      // Every record must still be loaded and on the same team, or the sheet's rows no longer
      // match the files.
      if (it == league.loadedRecords.end() || IdentityTeam(it->second) != s.team) {
        Tell("A player of this page left the team outside this screen. Nothing was stored.");
        return Leaving::kLeave;
      }
    }
    // The sheet is kept and the reread notice is shown; Esc again retries the store.
    return Leaving::kStayReadAgain;
  }
  if (!done.ok()) {
    Tell(done.why);
    return Leaving::kStay;
  }
  // Only a stored game replaces the league and closes the sheet.
  league = std::move(done.league);
  return Leaving::kLeave;
}

void Edit(Sheet& s, const Key& key) {
  using K = KeyName;
  // PgUp and PgDn move a page of 14 rows, and Right, Tab and Enter all advance one cell.
  if (key.Is(K::kUp)) Move(s, -1, 0);
  else if (key.Is(K::kDown)) Move(s, 1, 0);
  else if (key.Is(K::kRight) || key.Is(K::kTab) || key.Is(K::kEnter)) Move(s, 0, 1);
  else if (key.Is(K::kLeft)) Move(s, 0, -1);
  else if (key.Is(K::kPgDn)) Move(s, kRowsShown, 0);
  else if (key.Is(K::kPgUp)) Move(s, -kRowsShown, 0);
  else if (key.Is(K::kBackspace)) {
    std::string& text = TextOf(s, s.row, s.cell);
    if (!text.empty()) text.pop_back();
    // After Backspace the cell keeps its text, so the next digit is added to it rather than
    // replacing it.
    s.fresh = false;
  } else if (key.Is(K::kDel)) {
    // Del empties the cell but leaves fresh as it was.
    TextOf(s, s.row, s.cell).clear();
  } else if (key.Is(K::kCharacter)) {
    Type(s, key.ch);
  }
}

}  // namespace

// Esc is the only way out; every other key edits the sheet and redraws it.
void TeamGameScreen(League& league, int player, bool readAgain) {
  Sheet s;
  if (!FillSheet(league, player, s)) return;
  for (;;) {
    Draw(league, s);
    if (readAgain) ShowReadAgain();  // until the next key
    readAgain = false;
    Key key = KeyWait();
    if (!key.Is(KeyName::kEsc)) {
      Edit(s, key);
      continue;
    }
    Leaving next = StoreSheet(league, s);
    if (next == Leaving::kLeave) return;
    // A refused or abandoned store stays on the sheet, and a reread shows its notice on the next
    // draw.
    readAgain = next == Leaving::kStayReadAgain;
  }
}
