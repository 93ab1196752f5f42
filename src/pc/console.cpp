/*
 * Keeps one text attribute, shared by every call until ResetConsole, and writes characters with it
 * into the video grid at the video cursor, using 1-based rows and columns. ConsoleShow hands grid
 * and cursor to the terminal.
 */
#include "pc/console.h"

#include "pc/terminal.h"
#include "pc/video.h"

namespace {
uint8_t attr = 7;
}

void ConsoleColor(int fore, int back) {
  // Background goes in bits 4-6 and foreground in bits 0-3, and fore 16 or more sets 0x80: fore 20
  // on back 1 gives 0x80|0x10|4 = 0x94.
  attr = static_cast<uint8_t>(((back & 7) << 4) | (fore & 15) | (fore >= 16 ? 0x80 : 0));
}
void ConsoleSetAttr(uint8_t a) { attr = a; }

// Out-of-range values leave that coordinate where it was.
void ConsoleLocate(int row, int col) {
  auto& cur = VideoCursor();
  if (row >= 1 && row <= kScreenRows) cur.row = row;
  if (col >= 1 && col <= kScreenCols) cur.col = col;
}

void ConsolePrint(std::string_view text) {
  auto& cur = VideoCursor();
  for (char ch : text) {
    if (cur.row > kScreenRows) break;  // no scrolling: text past the last cell is dropped
    VideoCell(cur.row, cur.col) = Cell{static_cast<uint8_t>(ch), attr};
    if (++cur.col > kScreenCols) {
      cur.col = 1;
      ++cur.row;
    }
  }
  // After the last cell is filled the cursor rests on the bottom-right cell, not below the screen.
  if (cur.row > kScreenRows) {
    cur.row = kScreenRows;
    cur.col = kScreenCols;
  }
}

void ConsoleCls() {
  VideoFill(' ', attr);
  ConsoleLocate(1, 1);
}

void ConsoleShowCursor(bool visible) { VideoCursor().visible = visible; }

void ConsoleCursorShape(int startLine, int endLine) {
  VideoCursor().startLine = startLine;
  VideoCursor().endLine = endLine;
}

void ResetConsole() { attr = 7; }

void ConsoleShow() { Term().Present(VideoGrid(), VideoCursor()); }
