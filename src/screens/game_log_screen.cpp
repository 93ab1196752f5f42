#include "screens/game_log_screen.h"

#include <algorithm>
#include <map>
#include <vector>

#include "model/reports/report_text.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "kit/pick_list.h"
#include "kit/window.h"
#include "model/league/dates.h"
#include "model/log/game_log.h"
#include "model/log/log_queries.h"
#include "model/store/league_files.h"
#include "model/store/record_writes.h"
#include "text/cp437.h"
#include "text/text.h"

namespace {

// The team game a line belongs to, as "vs 2. Bears 5-3".
std::string GameOf(const League& league, const std::map<long, LogEntry>& resultOf, const LogEntry& e) {
  const GameResult* result = nullptr;
  if (e.kind == LogKind::kResult) result = &e.result;
  else if (auto it = resultOf.find(e.entry); it != resultOf.end()) result = &it->second.result;
  if (result == nullptr) return "";
  const int o = result->opponent;
  std::string text = "vs " + (o >= 1 && o <= league.teamCount
                                  ? std::to_string(o) + ". " + RightTrim(Cp437ToUtf8(league.teamNames[static_cast<size_t>(o)]))
                                  : std::string("outside"));
  if (result->HasScore()) text += " " + std::to_string(result->runsFor) + "-" + std::to_string(result->runsAgainst);
  return text;
}

// An entry as a row of the list ("05-14-2026 game   vs 2. Bears 5-3: AB 4
// H 2"), or whole: a game on its own date where one was given, every change
// on the day it was made; what it did to the record before the figures.
std::string EntryText(const League& league, const std::map<long, LogEntry>& resultOf, const LogEntry& e, bool whole) {
  const std::string& when = e.gameDate.empty() ? e.time : e.gameDate;
  std::optional<CalendarDate> day = ParseIsoDate(when);
  std::string text = Padded(day ? UsDate(*day) : "", 11) + Padded(LogKindName(e.kind), 7);
  if (whole) text += "entry " + std::to_string(e.entry) + " ";
  if (e.undone) text += "(undone) ";
  else if (!e.applied) text += "(not applied) ";
  std::string game = e.kind == LogKind::kResult ? "" : GameOf(league, resultOf, e);
  if (!game.empty()) text += game + ": ";
  return Utf8ToCp437(text + DescribeChange(e, !whole));
}

// Words put on rows of `width`, none cut, and a figure kept on the row of
// its caption ("SB 0").
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> rows(1);
  size_t from = 0;
  while (from < text.size()) {
    size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    std::string word = text.substr(from, to - from);
    // The caption goes down with its figure when the figure does not fit.
    size_t next = text.find(' ', to + 1);
    std::string figure = to < text.size() ? text.substr(to + 1, (next == std::string::npos ? text.size() : next) - to - 1) : "";
    bool pair = !figure.empty() && figure[0] >= '0' && figure[0] <= '9';
    size_t need = word.size() + (pair ? 1 + figure.size() : 0);
    if (!rows.back().empty() && rows.back().size() + 1 + need > width) rows.emplace_back();
    if (!rows.back().empty()) rows.back() += ' ';
    rows.back() += word;
    if (pair) {
      rows.back() += " " + figure;
      to = next == std::string::npos ? text.size() : next;
    }
    from = to + 1;
  }
  return rows;
}

void Tell(const std::string& text) {
  ShowAndWait(text, 12, 2);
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
  std::map<long, LogEntry> resultOf;  // by the entry of each of its lines
  for (const LogEntry& result : ReadResults(league).entries)
    if (result.kind == LogKind::kResult)
      for (long line : result.lines) resultOf[line] = result;
  std::vector<std::string> items;
  for (const LogEntry& e : mine) items.push_back(EntryText(league, resultOf, e, false));
  int row = 4, col = 3;  // the shadow falls to the left
  OPENWIND(7, "@GAME LOG  (Enter: the whole entry; on the newest, undo it)", row, col, 77, 16, s.popupAttr, 122);
  std::string options = "S";
  int chosen = 1;
  SCRLWIND(items, static_cast<int>(items.size()), options, chosen, 0);
  if (chosen == -1) chosen = 1;
  if (chosen <= 0) return;
  const LogEntry& picked = mine[static_cast<size_t>(chosen - 1)];
  std::vector<std::string> rows = Wrapped(EntryText(league, resultOf, picked, true), 72);
  row = 10;
  col = 3;
  OPENWIND(8, "@ENTRY", row, col, 76, static_cast<int>(std::min<size_t>(rows.size(), 6)) + 4, s.popupAttr, 122);
  for (size_t i = 0; i < rows.size() && i < 6; ++i) PRINTW(rows[i], static_cast<int>(i) + 1, 1);
  if (newest == nullptr || picked.entry != newest->entry) {
    Tell("Only the newest change still standing can be undone.");
    return;
  }
  // A line of a team game goes back with the whole game.
  long target = picked.entry;
  if (auto it = resultOf.find(picked.entry); it != resultOf.end() && !it->second.undone) target = it->second.entry;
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
