/*
 * Lets the user choose one of 17 statistics from a popup and, for all but the first two, ascending
 * or descending order. It then sorts the league's players in place with the extra figures
 * included.
 */
#include "screens/sort_menu.h"

#include <vector>

#include "kit/answer_prompt.h"
#include "kit/pick_list.h"
#include "kit/window.h"
#include "pc/console.h"
#include "model/batting/batting_statistics.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "base/screen_commands.h"
#include "model/figures/sort_players.h"

void SortMenu(League& league) {
  auto& s = State();
  ShowMenuBackdrop();
  CenterText(5, "Sort Your Stats");
  PrintLines(9, 4, {"This will allow you to sort players", "By 17 different stats. Use the",
                    "Cursor Keys to highlight your choice.", "Then hit ENTER. Hit ESC for Main Menu."});
  s.popupAttr = PopupAttribute(s.colorDisplay);
  int row = 3, col = 44;
  OPENWIND(5, " SORT BY       ", row, col, 22, 21, s.popupAttr, 122);
  std::vector<std::string> items;
  for (int k = 1; k <= kStatisticCount; ++k) items.push_back(SortMenuItem(k));
  std::string options = "A";
  int key = 1;
  SCRLWIND(items, 17, options, key, 0);
  // Esc leaves key at 0 or below, and nothing is sorted.
  if (key <= 0) return;
  SortOrder order = SortOrder::kAscending;
  // Keys 1 and 2 always sort ascending without asking. In the prompt, any answer other than A or D
  // cancels the sort.
  if (key > 2) {
    int r = 15, c = 4;
    std::string answer;
    GETANS("Ascending or Descending? (A/D)", "AaDd", answer, r, c, 112, 2);
    if (answer != "A" && answer != "D") return;
    if (answer == "D") order = SortOrder::kDescending;
  }
  ShowMessage("Sorting Stats", 15, 10);
  SortPlayers(league, key, order, ExtraFiguresOf(league));
}
