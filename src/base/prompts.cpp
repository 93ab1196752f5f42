/*
 * Shared screen prompts: centred lines, yes/no questions, pop-up messages and waits. AskYesNo
 * shows a GETANS box and, when that raises a DosError, tries again one row higher until row 1.
 * ShowAndWait adds "Hit any key." to ShowMessage and waits.
 */
#include "base/prompts.h"

#include <algorithm>

#include "kit/answer_prompt.h"
#include "kit/window.h"
#include "pc/console.h"
#include "host/dos.h"
#include "pc/keyboard.h"
#include "host/clock.h"
#include "pc/terminal.h"
#include "pc/video.h"
#include "base/program_state.h"
#include "text/text.h"

void CenterText(int row, const std::string& text) {
  ConsoleLocate(row, 2);
  // Columns 2..78 are cleared first, so a shorter text leaves nothing behind.
  ConsolePrint(std::string(77, ' '));
  // A 20-character text starts at column 30, and a text longer than 80 would give a negative
  // column, clamped to 1.
  int col = (80 - static_cast<int>(text.size())) / 2;
  ConsoleLocate(row, std::max(col, 1));
  ConsolePrint(text.substr(0, 80));  // never on into the next row
}

char AskYesNo(const std::string& prompt, int row, int textColour, int paperColour) {
  for (;;) {
    try {
      // Rows below 22 get border 2, and the others get border 11.
      int border = row > 22 ? 2 : 11;
      int col = (80 - static_cast<int>(prompt.size())) / 2;
      // Paper 1 with text 15 gives 1 * 16 + 15 = 31.
      int attr = paperColour * 16 + textColour;
      int r = row;
      std::string answer;
      GETANS(prompt, "YyNn", answer, r, col, attr, border);
      // An empty answer is reported as Escape.
      return answer.empty() ? '\x1b' : answer[0];
    } catch (const DosError&) {
      if (row <= 1) throw;
      --row;
    }
  }
}

char AskYesNo(const std::string& prompt, int row) {
  // The colours are swapped: the background becomes the text and the foreground the paper, so fore
  // 15 and back 1 give 15 * 16 + 1 = 241.
  return AskYesNo(prompt, row, State().backColor, State().foreColor);
}

bool GetYesNoKey() {
  for (;;) {
    Key key = KeyWait();
    // Extended keys are skipped, and the loop runs until Y or N is pressed, in either case.
    if (key.Extended()) continue;
    char c = UpperAscii(key.ch);
    if (c == 'Y' || c == 'N') return c == 'Y';
  }
}

void ShowMessage(const std::string& text, int row, int col) {
  // Names from the league files can be longer than any form lets one type:
  // the message is cut to what fits, shadow included, right of its column.
  std::string shown = text.substr(0, static_cast<size_t>(std::max(kScreenCols - col - 5, 1)));
  int r = row, c = col;
  OPENWIND(0, "", r, c, static_cast<int>(shown.size()) + 4, 3, 112, row > 21 ? 32 : 12);
  PRINTW(shown, 1, 100);
}

void WaitForKey() { KeyWait(); }

void Pause(double seconds) {
  double start = ClockSeconds();
  for (;;) {
    double now = ClockSeconds();
    // One wrap adds a day's seconds, so a pause that crosses midnight still ends on time.
    if (now < start) now += 86400;  // past midnight the clock starts again at 0
    if (now - start >= seconds) return;
    ClockIdle();
  }
}

const char* const kReadAgainMessage = "The league was changed outside this screen; its figures were read again.";

void ShowReadAgain() {
  auto& s = State();
  ConsoleColor(s.colorDisplay ? 14 : 15, s.colorDisplay ? 4 : 0);
  ConsoleLocate(25, 1);
  ConsolePrint(std::string(79, ' '));
  CenterText(25, kReadAgainMessage);
  ConsoleColor(s.foreColor, s.backColor);
}

void ShowAndWait(const std::string& text, int row, int col) {
  ShowMessage(text + " Hit any key.", row, col);
  WaitForKey();
}
