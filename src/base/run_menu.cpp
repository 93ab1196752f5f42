#include "base/run_menu.h"

#include <algorithm>
#include <cstdio>

#include "pc/console.h"
#include "pc/keyboard.h"
#include "pc/sound.h"
#include "base/program_state.h"

void RunMenu(int ink, int paper, int row, int col) {
  auto& s = State();
  ConsoleColor(ink, paper);
  for (int i = 0; i < 16; ++i) KeyPoll();  // keys typed before the menu are thrown away
  int count = s.menuItemCount;
  size_t w = 2;
  for (int i = 1; i <= count; ++i) w = std::max(w, s.menuItems[static_cast<size_t>(i)].size());
  auto line = [&](int i) {
    char num[8];
    std::snprintf(num, sizeof num, "%2d", i);
    std::string text = s.menuItems[static_cast<size_t>(i)];
    text.resize(w + 1, ' ');
    return std::string(num) + "  " + text;
  };
  auto draw = [&](int i, bool highlighted) {
    if (highlighted) ConsoleColor(paper, ink);
    ConsoleLocate(row + i, col + 1);
    ConsolePrint(line(i));
    ConsoleColor(ink, paper);
  };
  for (int i = 1; i <= count; ++i) draw(i, false);
  int highlight = 1;
  for (;;) {
    draw(highlight, true);
    int previous = highlight;
    while (previous == highlight) {
      ConsoleShowCursor(false);
      Key key = KeyWait();
      // The menu reads a key's last code: typed H and P move as the arrows do,
      // and an extended key whose last code is a digit's moves the highlight.
      int c = key.LastCode();
      if (key.Is(KeyName::kEsc)) {
        s.menuChoice = 27;
        return;
      }
      if (key.Is(KeyName::kUp) || c == 'H') {
        highlight = highlight == 1 ? count : highlight - 1;
      } else if (key.Is(KeyName::kDown) || c == 'P') {
        highlight = highlight == count ? 1 : highlight + 1;
      } else if (!key.Extended() && key.ch >= '1' && key.ch <= '9' && key.ch - '0' <= count) {
        s.menuChoice = key.ch - '0';
        return;
      } else if (c == 13) {
        s.menuChoice = highlight;
        return;
      } else if (c - 48 >= 1 && c - 48 <= count) {
        highlight = c - 48;
      } else {
        Bell();
      }
    }
    draw(previous, false);
  }
}
