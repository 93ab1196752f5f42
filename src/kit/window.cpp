/*
 * Manages numbered text windows 0 to 22 through one shared KitState, which INITWIND must set up
 * before any numbered call. OPENWIND checks the border and placement, saves the background under
 * the window and its shadow, draws the frame, stores a record, makes the window active and then
 * prints its title. SELWIND rebuilds the active print area from a stored record, and CLOSWIND puts
 * the background back and can forget the record. PRINTW and LINEW write relative to the active
 * print area, and a nonzero printSetting lets the kit's own calls skip their bounds checks for one
 * call. Rule breaks found here end in WINDERR, which shows a box, waits for a key and throws
 * ProgramEnd.
 */
#include "kit/window.h"

#include <algorithm>
#include <cmath>

#include "kit/screen.h"
#include "pc/console.h"
#include "pc/keyboard.h"
#include "host/program_end.h"
#include "pc/sound.h"

namespace {

KitState state;

// Per frame style, the six bytes in the order DrawFrame uses them: top-left corner, top-right
// corner, horizontal run, vertical side, bottom-left corner, bottom-right corner.
constexpr uint8_t kFrames[3][6] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0xDA, 0xBF, 0xC4, 0xB3, 0xC0, 0xD9},
    {0xC9, 0xBB, 0xCD, 0xBA, 0xC8, 0xBC},
};

// LINEW's table: frame style x line type x (left end, fill, right end).
constexpr uint8_t kLineTable[27] = {
    0x20, 0x20, 0x20, 0x20, 0xC4, 0x20, 0x20, 0xCD, 0x20,  // blank frame
    0xB3, 0x20, 0xB3, 0xC3, 0xC4, 0xB4, 0xC6, 0xCD, 0xB5,  // single frame
    0xBA, 0x20, 0xBA, 0xC7, 0xC4, 0xB6, 0xCC, 0xCD, 0xB9,  // double frame
};

// Indexed by KitErrorLine's sum of context code and error number, so each context owns a block of
// ten; an empty entry adds no message text.
const char* const kMessages[74] = {
    "",
    "WINDOW MEMORY NOT SET", "OUT OF RANGE", "BAD BORDER DESIGNATION", "WINDOW WON'T FIT",
    "SHADOW WON'T FIT", "NON-EXISTENT OR SAVED VIA SAVEWIND", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "",
    "ARRAY DIM. ERROR", "ENTRIES LESS THAN 1", "MIN. WIDTH = 5", "STRING WON'T FIT", "", "", "", "", "", "",
    "BAD OR MISSING MENUBAR STRING", "MAX MENUBAR ITEMS= 10", "BAD DATA", "MAX. 20 ITEMS PER WINDOW",
    "EMPTY WINDOW", "MIN MENUBAR ITEMS = 2", "", "", "", "",
    "BAD FIELD WIDTH", "ILLEGAL FIELD CODE", "", "", "", "", "", "", "", "",
    "BAD SCREEN NUMBER", "ARRAY DIM. ERROR", "UNDEFINED INPUT SCREEN", "BAD FIELD NUMBER",
    "WRONG SCREEN WIDTH", "", "", "", "", "",
    "BAD SCREEN #", "BAD SCREEN WIDTH", "BAD EXIT STRING", "BAD INPUT DATA", "MAX. FIELDS = 100",
    "MIN. FIELDS = 2", "ILLEGAL FIELD CODE", "BAD FIELD WIDTH", "BAD FIELD POSITION",
    "NO ACTIVE FIELDS", "TOTAL RESTRICT > 1023", "FIELD RESTRICT > 255",
    "RESTRICT STRING DIMENSION ERROR",
};

// KitErrorLine's context 70 uses the stored number alone as the message index; WINDERR throws, so
// this never returns.
[[noreturn]] void WindowError(int number, int window) {
  state.errorNumber = number;
  WINDERR(70, window);
}

bool DialogRunning() {
  return state.context == kitctx::kInputWindow || state.context == kitctx::kAnswerPrompt;
}

// Windows 0 to 22 are accepted in dialogue contexts, but in the application context only
// lowerBound to 20; any call before INITWIND fails with error 1.
void CheckNumber(int window, int lowerBound) {
  if (!state.initialised) WindowError(1, window);
  bool outside = window < 0 || window > 22;  // never index past the table
  if (state.context == kitctx::kApplication && (window < lowerBound || window > 20)) outside = true;
  if (outside) WindowError(2, window);
}

// The units digit is the frame style (0 to 2), the tens digit the shadow side (0 to 4), and 100 or
// more adds a title line: 122 is style 2, shadow 2, titled, while 15 fails on its units digit.
bool BorderAccepted(int border) {
  if (border < 0 || border > 142) return false;
  return border % 10 <= 2 && (border / 10) % 10 <= 4;
}

// Undoes OPENWIND's shadow widening, then moves the print area below a title's two rows: a record
// with top 7, left 42, width 36, height 11, shadow 2 and border 122 gives print top 9, left 44,
// width 34, rows 8.
ActiveWindow FromRecord(const WindowRecord& r) {
  int s = r.shadow;
  bool titled = r.border >= 100;
  int top = r.top + ((s == 3 || s == 4) ? 1 : 0);
  int left = r.left + ((s == 2 || s == 3) ? 2 : 0);
  int width = s ? r.width - 2 : r.width;
  int rows = s ? r.height - 1 : r.height;
  return {top + (titled ? 2 : 0), left, width, rows - (titled ? 2 : 0), r.curAttr, r.openAttr, r.border};
}

// Writes text into the active window at window-relative (row, col); `hot`
// is the 1-based position of the hot character, 0 for none.
void PutText(const std::string& text, int row, int col, int hot) {
  auto& a = state.act;
  std::string shown = text;
  int hotIndex = -1;
  if (hot > 0 && static_cast<int>(text.size()) >= hot) {
    hotIndex = hot - 1;
    // An '@' right after the hot character is dropped when at least one more character follows it,
    // so "F@ile" with hot 1 shows "File" with the F in hotAttr.
    if (static_cast<int>(text.size()) >= hot + 2 && text[hot] == '@') shown.erase(hot, 1);
  }
  std::vector<Cell> cells;
  cells.reserve(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    auto attr = static_cast<uint8_t>(static_cast<int>(i) == hotIndex ? state.hotAttr : a.curAttr);
    cells.push_back(Cell{static_cast<uint8_t>(shown[i]), attr});
  }
  WriteCellRun(a.printTop + row, a.printLeft + col, cells);
}

// With the default rounding mode halves go to the even neighbour: 14.5 gives 14, 15.5 gives 16.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

KitState& Kit() { return state; }
void ResetKit() { state = KitState{}; }

void INITWIND(int writeMode, int signalMode, int shadowAttr, int colourFlag, int decimalFlag) {
  // Only the first call sizes the background buffers and clears the active window; later calls
  // just change the modes.
  if (!state.initialised) {
    for (auto& b : state.buffers) b.assign(1, Cell{});
    state.initialised = true;
    state.active = -1;
  }
  state.signalMode = signalMode;
  state.writeMode = writeMode;
  // Brought into 0..127 even for negative input: -1 becomes 127, 200 becomes 72.
  state.shadowAttr = ((shadowAttr % 128) + 128) % 128;
  state.colourFlag = colourFlag;
  state.decimal = decimalFlag != 0 ? '.' : ',';
}

namespace {

// After the frame, only the attributes of cells in the frame's rectangle shifted one row and two
// columns are recoloured, and cells under the window keep theirs. Shadow 1 falls down-right, 2
// down-left, 3 up-left, 4 up-right.
void DrawFrame(int top, int left, int width, int rows, int attr, int style, int shadow) {
  auto a = static_cast<uint8_t>(attr);
  const uint8_t* f = kFrames[style];
  WriteCellRun(top, left, BuildFrameRow(f[0], f[2], f[1], width, a));
  for (int r = 1; r < rows - 1; ++r) WriteCellRun(top + r, left, BuildFrameRow(f[3], ' ', f[3], width, a));
  WriteCellRun(top + rows - 1, left, BuildFrameRow(f[4], f[2], f[5], width, a));
  if (shadow == 0) return;
  int dr = (shadow == 1 || shadow == 2) ? 1 : -1;
  int dc = (shadow == 1 || shadow == 4) ? 2 : -2;
  for (int r = top + dr; r < top + dr + rows; ++r)
    for (int c = left + dc; c < left + dc + width; ++c) {
      bool inside = r >= top && r < top + rows && c >= left && c < left + width;
      if (!inside) VideoCell(r, c).attr = static_cast<uint8_t>(state.shadowAttr);
    }
}

void PrintTitle(const std::string& title, int width, int rows, int attr, int style, bool titled, int top, int left,
                int& row, int& col);

}  // namespace

void OPENWIND(int window, const std::string& title, int& row, int& col, int width, int rows, int attr,
              int border) {
  attr = ((attr % 256) + 256) % 256;
  if (!BorderAccepted(border) || (border >= 100 && rows < 5)) WindowError(3, window);
  int style = border % 10, shadow = (border / 10) % 10;
  bool titled = border >= 100;
  state.previous = state.active;
  // A borderless window inside an input window or answer prompt gets no frame and may be smaller
  // than 3 by 3.
  bool bare = DialogRunning() && border == 0;
  CheckNumber(window, 0);
  if (window == state.active) state.active = -1;

  if (row < 1 || col < 1) WindowError(4, window);
  if (!bare && (width < 3 || rows < 3)) WindowError(4, window);
  // Row or column 100 centres the window: 10 rows give top (25 - 10) / 2 + 1 = 8, and more than 23
  // rows start at row 1.
  int top = row == 100 ? (rows <= 23 ? (25 - rows) / 2 + 1 : 1) : row;
  int left = col == 100 ? (width + 1 < kScreenCols ? (kScreenCols - width) / 2 + 1 : 1) : col;
  if (top + rows - 1 > 25 || left + width - 1 > kScreenCols) WindowError(4, window);
  int sTop = top, sLeft = left, sWidth = width, sRows = rows;
  // The saved rectangle grows by two columns and one row toward the shadow side and must fit the
  // screen too, else error 5.
  if (shadow > 0) {
    sWidth += 2;
    sRows += 1;
    if (shadow == 2 || shadow == 3) sLeft -= 2;
    if (shadow == 3 || shadow == 4) sTop -= 1;
    if (sLeft < 1 || sTop < 1 || sTop + sRows - 1 > 25 || sLeft + sWidth - 1 > kScreenCols)
      WindowError(5, window);
  }

  // Window 0 saves no background, so closing it restores nothing.
  if (window >= 1) SaveRect(sTop, sLeft, sWidth, sRows, state.buffers[window]);

  if (!bare) DrawFrame(top, left, width, rows, attr, style, shadow);

  state.table[window] = WindowRecord{static_cast<int16_t>(sTop), static_cast<int16_t>(sLeft),
                                     static_cast<int16_t>(sWidth), static_cast<int16_t>(sRows),
                                     static_cast<int16_t>(attr), static_cast<int16_t>(attr),
                                     static_cast<int16_t>(border), static_cast<int16_t>(shadow)};
  state.act = ActiveWindow{top + (titled ? 2 : 0), left, width, rows - (titled ? 2 : 0), attr, attr, border};
  state.active = window;

  PrintTitle(title, width, rows, attr, style, titled, top, left, row, col);
}

namespace {

// The title on the frame's top line (or, for a titled window, on its own
// line), and where a dialogue's window stands.
void PrintTitle(const std::string& title, int width, int rows, int attr, int style, bool titled, int top, int left,
                int& row, int& col) {
  int tRow = 0, tCol = 1;
  // A titled window gets a rule of line type equal to its frame style at print row 0 (the window's
  // third line) and its title one row above; 81 lifts the bounds checks in LINEW and PRINTW.
  if (titled) {
    state.printSetting = 81;
    LINEW(0, style);
    tRow = -1;
  }
  std::string text = title;
  if (!text.empty() && text[0] == '@') {
    text.erase(0, 1);
    tCol = 100;
  }
  int limit = width - 2;
  // In a dialogue a one-row window uses its full width from column 0, other windows drop attribute
  // bit 7, a three-row window puts the title at row 1, column 2, and row and col return the
  // window's top-left screen cell.
  if (DialogRunning()) {
    if (rows == 1) {
      tCol = 0;
      limit = width;
    } else {
      state.act.curAttr = attr & 127;
      if (rows == 3) {
        tRow = 1;
        tCol = 2;
      }
    }
    row = top;
    col = left;
  }
  if (static_cast<int>(text.size()) > limit) text.resize(static_cast<size_t>(std::max(limit, 0)));
  state.printSetting = 81;
  PRINTW(text, tRow, tCol);
}

}  // namespace

void CLOSWIND(int window, int forget) {
  CheckNumber(window, 1);
  WindowRecord& rec = state.table[window];
  // A record with top 0 was never opened or was already forgotten, and closing it does nothing.
  if (rec.top == 0) return;
  if (window >= 1) RestoreRect(rec.top, rec.left, rec.width, rec.height, state.buffers[window]);
  // Forgetting frees the saved background and zeroes the record; in a dialogue the window active
  // before the open is selected again, and the context returns to the application either way.
  if (forget != 0) {
    CheckNumber(window, 1);
    if (window >= 1) state.buffers[window].assign(1, Cell{});
    rec = WindowRecord{};
    if (DialogRunning()) {
      state.active = state.previous;
      if (state.active != -1) SELWIND(state.active);
    }
    state.context = kitctx::kApplication;
    if (window == state.active) state.active = -1;
  }
}

void SELWIND(int window) {
  CheckNumber(window, 1);
  const WindowRecord& rec = state.table[window];
  if (rec.top == 0 || rec.openAttr == 1000) WindowError(6, window);
  state.act = FromRecord(rec);
  state.active = window;
}

void WINDBELL() {
  if (state.signalMode == 1)
    Tone(1200, 0.07);
  else if (state.signalMode == 2)
    Bell();
}

void PRINTW(const std::string& text, int row, int col) {
  if (state.active == -1) WINDERR(0);
  // The one-shot setting is cleared here whatever follows; a nonzero value both skips the bounds
  // check and is passed on as the hot position.
  int setting = state.printSetting;
  state.printSetting = 0;
  if (text.empty()) return;
  int w = state.act.width, r = state.act.rows;
  int len = static_cast<int>(text.size());
  // Column 100 centres the text: in a 34-wide window a 10-character string starts at column 1 +
  // (32 - 10) / 2 = 12.
  if (col == 100) col = len < w - 3 ? 1 + ((w - 2) - len) / 2 : 1;
  if (setting == 0 && (row < 1 || row > r - 1 || col < 1 || col - 1 + len > w - 2)) WINDERR(10);
  PutText(text, row, col, setting);
}

void LINEW(int row, int lineType) {
  if (state.active == -1) WINDERR(0);
  if (state.printSetting == 0 && (row < 1 || row > state.act.rows - 2)) WINDERR(10);
  int style = state.act.border % 10;
  // Line types outside 0..2 are clamped, and the rule is written from column 0 across the full
  // width, so its ends replace the side frame cells.
  int t = std::clamp(lineType, 0, 2);
  const uint8_t* e = &kLineTable[style * 9 + t * 3];
  std::string rule(1, static_cast<char>(e[0]));
  rule.append(static_cast<size_t>(std::max(state.act.width - 2, 0)), static_cast<char>(e[1]));
  rule += static_cast<char>(e[2]);
  state.printSetting = 81;
  PRINTW(rule, row, 0);
}

void COLRWIND(int attr) {
  if (state.active == -1) WINDERR(0);
  // Stored in the record too, so a later SELWIND brings this colour back.
  state.act.curAttr = attr & 255;
  state.table[state.active].curAttr = static_cast<int16_t>(attr & 255);
}

std::string KitErrorLine(int context, int window) {
  // The message index is the context code plus the stored error number, so context 20 with error 1
  // reads entry 21.
  int code = context, err = state.errorNumber;
  std::string ctx;
  switch (context) {
    case 0: ctx = "NO ACTIVE WINDOW"; break;
    case 1: ctx = "CAN'T RESAVE WINDOW# 0"; code = 0; err = 7; break;
    case 10: ctx = "PRINTW OR LINEW: BAD STRING LENGTH OR LOCATION"; err = 1; break;
    case 20: ctx = "SCRLWIND:"; break;
    case 30: ctx = "SETPULL:"; break;
    case 40: ctx = "INPTWIND:"; break;
    case 50: ctx = "MULTINPT:"; break;
    case 60: ctx = "SETINPT:"; break;
    // Errors raised through WindowError: the prefix names the running dialogue or the window
    // number, and the index is the error number alone.
    case 70:
      ctx = state.context == 2   ? "PULLDOWN:"
            : state.context == 3 ? "INPTWIND:"
            : state.context == 4 ? "GETANS:"
                                 : "WINDOW # " + std::to_string(window) + ":";
      code = 0;
      break;
    default: break;
  }
  int n = code + err;
  std::string message = (n >= 1 && n <= 73) ? kMessages[n] : "";
  return "ERROR " + std::to_string(n) + " - " + ctx + " " + message;
}

void WINDERR(int context, int window) {
  Bell();
  std::string inner = KitErrorLine(context, window);
  int w = static_cast<int>(inner.size()) + 4;
  // The box is the text plus two spaces and two border cells wide: a 47-character line gives width
  // 51 and column round(14.5) = 14.
  int c = RoundHalfEven((80 - w) / 2.0);
  ConsoleSetAttr(0xF0);
  std::string rule(static_cast<size_t>(w), static_cast<char>(0xC4));
  ConsoleLocate(12, c);
  ConsolePrint(rule);
  ConsoleLocate(13, c);
  ConsolePrint(std::string("\xB3 ") + inner + " \xB3");
  ConsoleLocate(14, c);
  ConsolePrint(rule);
  KeyWait();
  throw ProgramEnd{2, inner};
}
