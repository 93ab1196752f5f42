#include "screens/game_log_screen.h"

#include <algorithm>
#include <vector>

#include "model/report_text.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "kit/pick_list.h"
#include "kit/window.h"
#include "model/dates.h"
#include "model/game_log.h"
#include "model/log_queries.h"
#include "model/league_files.h"
#include "model/record_writes.h"
#include "platform/cp437.h"
#include "text/text.h"

namespace {

// "12-12-26 game   AB 4 R 0 ..." as the pick list shows an entry: a game
// on its own date where one was given, every change on the day it was made.
std::string ItemOf(const LogEntry& e) {
  const std::string& when = e.gameDate.empty() ? e.time : e.gameDate;
  std::optional<CalendarDate> day = ParseIsoDate(when);
  std::string date = day ? ShortUsDate(*day) : "";
  std::string text = Padded(date, 9) + Padded(LogKindName(e.kind), 7) + DescribeChange(e);
  if (e.undone) text += " (undone)";
  else if (!e.applied) text += " (not applied)";
  return Utf8ToCp437(text);
}

void Tell(const std::string& text) {
  ShowMessage(text + " Hit any key.", 12, 2);
  WaitForKey();
}

}  // namespace

void GameLogScreen(League& league, int player) {
  auto& s = State();
  long record = EntryRecordNumber(league.playerLines[static_cast<size_t>(player - 1)]);
  GameLog log = ReadGameLogOf(league, {record});
  std::vector<LogEntry> mine;
  for (auto it = log.entries.rbegin(); it != log.entries.rend(); ++it)
    if (it->record == record) mine.push_back(*it);
  if (mine.empty()) {
    Tell("No change of this player is logged.");
    return;
  }
  const LogEntry* newest = nullptr;
  for (const LogEntry& e : mine)
    if (e.kind != LogKind::kUndo && e.applied && !e.undone) {
      newest = &e;
      break;
    }
  std::vector<std::string> items;
  for (const LogEntry& e : mine) items.push_back(ItemOf(e));
  int row = 4, col = 4;  // the shadow falls to the left
  OPENWIND(7, "@GAME LOG  (Enter on the newest: undo it)", row, col, 75, 16, s.popupAttr, 122);
  std::string options = "S";
  int chosen = 1;
  SCRLWIND(items, static_cast<int>(items.size()), options, chosen, 0);
  if (chosen == -1) chosen = 1;
  if (chosen <= 0) return;
  const LogEntry& picked = mine[static_cast<size_t>(chosen - 1)];
  if (newest == nullptr || picked.entry != newest->entry) {
    Tell("Only the newest change still standing can be undone.");
    return;
  }
  // A line of a team game goes back with the whole game.
  long target = picked.entry;
  for (const LogEntry& result : ReadResults(league).entries)
    if (!result.undone && std::find(result.lines.begin(), result.lines.end(), picked.entry) != result.lines.end())
      target = result.entry;
  if (AskYesNo(target == picked.entry ? "Undo This Entry? (Y/N)" : "Undo the Whole Team Game? (Y/N)", 21) != 'Y') return;
  WriteResult undone = UndoEntry(league, target);
  if (!undone.ok()) {
    Tell(undone.why);
    return;
  }
  league = std::move(undone.league);
  for (const std::string& line : league.playerLines)
    if (EntryRecordNumber(line) == record) {
      int r = 10, c = 1;
      OPENWIND(0, "@ Restored. Hit any key. ", r, c, 78, 4, 112, 12);
      PRINTW(kPlayerHeader.substr(1), 1, 1);
      PRINTW(line.substr(0, 76), 2, 1);
      WaitForKey();
    }
}
