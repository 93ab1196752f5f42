/*
 * Runs a one-line input window. INPTWIND upper-cases the mode and parses it with PARSMODE into an
 * input type: 0 text, 1 number, 2 date, with 3 and 4 refused through InputError. It then sets the
 * allowed characters, opens the window and edits with LineEditor until the answer fits. The
 * file-scope InputState carries the width, type, decimals, case rule and field position between
 * steps, so input.width must be set before PARSMODE, and LineEditor reads the state when it is
 * built. Numbers are normalised by FMTNUM and dates checked by IsValidDate.
 */
#include "forms/input_window.h"

#include <cmath>

#include "kit/window.h"
#include "model/league/dates.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "text/text.h"

namespace {

InputState input;

// A positive rule raises case, a negative one lowers it, and 0 leaves ch as is. ASCII letters use
// arithmetic; other characters are matched by position between the two tables, searched from index
// 1 since index 0 is ASCII.
char ApplyCase(char ch, int rule) {
  static const std::string lower = "a\x81\x94\x84\xA4", upper = "A\x9A\x99\x8E\xA5";
  auto c = static_cast<unsigned char>(ch);
  if (rule > 0) {
    if (c >= 'a' && c <= 'z') return UpperAscii(ch);
    auto at = lower.find(ch, 1);
    if (at != std::string::npos) return upper[at];
  } else if (rule < 0) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    auto at = upper.find(ch, 1);
    if (at != std::string::npos) return lower[at];
  }
  return ch;
}

// Cell k, counted from 0, of the field in video memory.
Cell& FieldCell(int k) { return VideoCell(input.fieldRow, input.fieldCol + k); }

// The one-line editor over the field cells; returns the typed text.
// The one line being typed in the input window's field.
struct LineEditor {
  const int width = input.width;
  const char decimalChar = Kit().decimal;
  int cursor = 0;
  // provisional: the starting text is untouched, so a character typed in cell 0 replaces it all.
  bool insert = true, provisional = true;

  void Show(const std::string& text) {
    for (int k = 0; k < width; ++k) {
      FieldCell(k).attr = static_cast<uint8_t>(input.fieldAttr);
      FieldCell(k).ch = k < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[k]) : ' ';
    }
    // length never exceeds width, even for a longer text.
    input.length = std::min(static_cast<int>(text.size()), width);
  }
  void Blank() {
    for (int k = 0; k < width; ++k) FieldCell(k).ch = ' ';
    input.length = 0;
    cursor = 0;
  }
  // Shifts the cells after at left and blanks the last; length must be above 0.
  void RemoveAt(int at) {
    for (int k = at; k < input.length - 1; ++k) FieldCell(k).ch = FieldCell(k + 1).ch;
    FieldCell(input.length - 1).ch = ' ';
    --input.length;
  }
  void PlaceCursor() const {
    auto& cur = VideoCursor();
    cur.row = input.fieldRow;
    cur.col = input.fieldCol + cursor;
    cur.visible = true;
    cur.startLine = insert ? 6 : 1;
    cur.endLine = 7;
  }
  void Extended(const Key& key) {
    switch (key.name) {
      case KeyName::kLeft: if (cursor > 0) --cursor; break;
      // Right, End, Ins and Del end provisional; Left and Home do not, so the starting text can
      // still be replaced from cell 0.
      case KeyName::kRight: if (cursor < input.length) { ++cursor; provisional = false; } break;
      case KeyName::kHome: cursor = 0; break;
      case KeyName::kEnd: cursor = input.length; provisional = false; break;
      case KeyName::kIns: insert = !insert; provisional = false; break;
      case KeyName::kDel: if (cursor < input.length) { RemoveAt(cursor); provisional = false; } break;
      default: break;
    }
  }
  // Whether the field takes the character where the cursor stands.
  bool Accepts(char ch, const std::string& allowed) const {
    // A text field with no allowed list takes anything.
    if (input.inputType == 0 && allowed.empty()) return true;
    if (allowed.find(ch) == std::string::npos) return false;
    if (input.inputType == 1 && ch == '-' && cursor != 0) return false;
    if (input.inputType == 1 && ch == decimalChar) {
      bool holds = false;
      for (int k = 0; k < width; ++k) holds = holds || FieldCell(k).ch == static_cast<uint8_t>(decimalChar);
      // A number refuses the decimal character when it has no decimals, or when a point is already
      // shown and the text is no longer provisional.
      if (input.decimals == 0 || (!provisional && holds)) return false;
    }
    return true;
  }
  void Put(char ch) {
    // The first character typed in cell 0 wipes the provisional text.
    if (provisional && cursor == 0 && input.length > 0) Blank();
    provisional = false;
    if (insert) {
      // A full field in insert mode drops the character.
      if (input.length == width) return;
      for (int k = input.length; k > cursor; --k) FieldCell(k).ch = FieldCell(k - 1).ch;
      FieldCell(cursor).ch = static_cast<uint8_t>(ch);
      ++input.length;
      ++cursor;
    } else {
      if (cursor == width) return;
      FieldCell(cursor).ch = static_cast<uint8_t>(ch);
      ++cursor;
      if (cursor > input.length) input.length = cursor;
    }
  }
  std::string Typed() const {
    std::string typed;
    for (int k = 0; k < input.length; ++k) typed += static_cast<char>(FieldCell(k).ch);
    return typed;
  }
};

std::string LineEdit(const std::string& defaultText, const std::string& allowed) {
  LineEditor e;
  e.Show(defaultText);
  for (;;) {
    e.PlaceCursor();
    Key key = KeyWait();
    if (key.Extended()) {
      e.Extended(key);
      continue;
    }
    auto code = static_cast<unsigned char>(key.ch);
    // Enter and Tab accept the field; Esc restores the starting text and accepts it.
    if (key.Is(KeyName::kEnter) || key.Is(KeyName::kTab)) break;
    if (key.Is(KeyName::kEsc)) {
      e.Show(defaultText);
      break;
    }
    if (key.Is(KeyName::kBackspace)) {
      if (e.cursor > 0) e.RemoveAt(--e.cursor);
      continue;
    }
    if (code == 5) {  // Ctrl+E empties the field
      if (input.length > 0) {
        e.Blank();
        e.insert = true;
      }
      continue;
    }
    // A first space blanks the provisional text instead of being typed.
    if (code == 32 && e.provisional) {
      e.Blank();
      e.provisional = false;
      continue;
    }
    // Other control codes below 14 and DEL are ignored.
    if (code < 14 || code == 127) continue;
    char ch = static_cast<char>(code);
    // Case is folded before Accepts, so allowed is compared with the folded character.
    if (input.inputType == 0) ch = ApplyCase(ch, input.caseRule);
    if (e.Accepts(ch, allowed)) e.Put(ch);
  }
  return e.Typed();
}

[[noreturn]] void InputError(int sub) {
  Kit().errorNumber = sub;
  // The sub-error is recorded in Kit().errorNumber before WINDERR(40), which must not return.
  WINDERR(40);
}

}  // namespace

InputState& Input() { return input; }
void ResetInput() { input = InputState{}; }

void PARSMODE(const std::string& mode) {
  input.inputType = 0;
  input.decimals = 0;
  input.zeroFill = false;
  const int width = input.width;
  char c = 0;
  // An empty mode, or one longer than two characters, is type 4.
  if (mode.empty() || mode.size() > 2) {
    input.inputType = 4;
    return;
  }
  if (mode.size() == 1) {
    c = mode[0];
    if (c == 'D') {
      // "D" is a date of type 2 only for widths 8 and 10, and type 3 otherwise.
      input.inputType = (width == 8 || width == 10) ? 2 : 3;
      return;
    }
  } else {
    // A two-character mode must contain 'P', which asks for zero fill; "P2" and "2P" both mean two
    // decimals.
    if (mode[0] != 'P' && mode[1] != 'P') {
      input.inputType = 4;
      return;
    }
    input.zeroFill = true;
    c = mode[0] == 'P' ? mode[1] : mode[0];
  }
  if (c >= '0' && c <= '6') {
    input.inputType = 1;
    input.decimals = c - '0';
    // A number wider than 15, or too narrow for its decimals plus one, is type 3.
    if (width > 15 || (input.decimals > 0 && width < input.decimals + 1)) input.inputType = 3;
  } else if (input.zeroFill) {
    input.inputType = 4;
  } else if (c == 'A' || c == 'U' || c == 'L') {
    input.caseRule = c == 'A' ? 0 : c == 'U' ? 1 : -1;
    if (width > 79) input.inputType = 3;
  } else {
    input.inputType = 4;
  }
  // Any valid mode with a width below 1 becomes type 3.
  if (width < 1 && input.inputType != 4) input.inputType = 3;
}

std::string FMTNUM(std::string s, int width, bool zeroFill) {
  if (s.empty()) return s;
  const char p = Kit().decimal;
  const int d = input.decimals;
  bool negative = false;
  if (s[0] == '-') {
    negative = true;
    s.erase(0, 1);
  }
  std::string zeros = std::string(15, '0') + p + std::string(14, '0');
  // Any all-zero text, such as "000" or "0.00", becomes "0" and loses its sign.
  if (zeros.find(s) != std::string::npos) {
    s = "0";
    negative = false;
  }
  if (s.find(p) == std::string::npos) s += p;
  int k = static_cast<int>(s.find(p)) + 1;
  if (d == 0) --k;
  // Pads with zeros and cuts to d decimals without rounding: with d 2, "3.5" gives "3.50"; with d
  // 0, "12.7" gives "12".
  s = (s + "000000").substr(0, static_cast<size_t>(std::max(k + d, 0)));
  if (s != "0") {
    size_t nz = s.find_first_not_of('0');
    s = nz == std::string::npos ? "" : s.substr(nz);
  }
  int len = static_cast<int>(s.size());
  // Zero fill leaves room for the sign: "7" with width 5 and a minus gives "-0007".
  if (zeroFill && width > len) s = std::string(static_cast<size_t>(std::max(width - len - (negative ? 1 : 0), 0)), '0') + s;
  if (negative) s = "-" + s;
  return s;
}

bool IsValidDate(const std::string& text) {
  size_t i = 0;
  auto digits = [&](size_t maxCount, int& value) {
    size_t start = i;
    value = 0;
    while (i < text.size() && i - start < maxCount && text[i] >= '0' && text[i] <= '9')
      value = value * 10 + (text[i++] - '0');
    return i - start;
  };
  auto separator = [&] {
    if (i < text.size() && (text[i] == '/' || text[i] == '-')) {
      ++i;
      return true;
    }
    return false;
  };
  int month = 0, day = 0, year = 0;
  // Month and day take one or two digits each, separated by '/' or '-'.
  if (!digits(2, month) || !separator() || !digits(2, day) || !separator()) return false;
  size_t start = i;
  int y = 0;
  size_t n = digits(4, y);
  if (n == 0) return false;
  // One or two year digits count from 1900, so "3-5-85" is 1985. With three or four digits the
  // first two are the century and the rest follow it, so "2024" gives 2024 and "202" gives 2002.
  if (n <= 2) {
    year = 1900 + y;
  } else {
    int century = (text[start] - '0') * 10 + (text[start + 1] - '0');
    int rest = 0;
    for (size_t k = start + 2; k < start + n; ++k) rest = rest * 10 + (text[k] - '0');
    year = century * 100 + rest;
  }
  return year >= 1980 && year <= 2099 && IsRealDate({year, month, day});
}

namespace {

// Opens the window for a prompt and a field of `width`, framed as `frame`
// says, and places the field in it.
void OpenInputWindow(const std::string& prompt, int row, int col, int width, int attr, int frame) {
  int p = static_cast<int>(prompt.size());
  int o = p > width ? p - width : 0;  // how far a long prompt reaches past the field
  int top = row, left = col;
  // Frame 0 makes one row with the field right after the prompt. Below 100 makes three rows with
  // the field beside the prompt inside the border. From 100 up makes five rows with the field on
  // row 3 under the prompt.
  int winRows = frame == 0 ? 1 : frame < 100 ? 3 : 5;
  // A 30-character prompt over a 10-cell field with frame 100 gives o 20 and 34 columns, with the
  // field at left+12.
  int winCols = (frame < 100 ? p : o) + width + 4;
  OPENWIND(21, prompt, top, left, winCols, winRows, (attr % 1000) & 255, frame);
  if (frame == 0) {
    input.fieldRow = top;
    input.fieldCol = left + p;
  } else if (frame < 100) {
    input.fieldRow = top + 1;
    input.fieldCol = left + p + 2;
  } else {
    input.fieldRow = top + 3;
    input.fieldCol = left + static_cast<int>(std::nearbyint(o / 2.0)) + 2;
  }
  int c = (attr % 1000) & 127, intensity = attr > 999 ? 8 : 0;
  // Moves bits 0 to 2 of the colour to bits 4 to 6 and bits 4 to 6 down to 0 to 2, then adds 8
  // when attr exceeds 999: attr 23 gives 113.
  input.fieldAttr = 16 * (c & 7) + (c & 112) / 16 + intensity;
  // A bare field, with no frame and no prompt, uses an attr from 0 to 126 as given.
  if (frame == 0 && prompt.empty() && attr >= 0 && attr <= 126) input.fieldAttr = attr;
}

// The answer as the field shows it to begin with.
std::string StartingText(const std::string& answer, int width) {
  std::string text = Trim(answer);
  if (input.inputType == 1) {
    // A number is shown formatted; if it is still wider than the field, the field starts empty.
    if (!answer.empty()) text = FMTNUM(text, width, input.zeroFill);
    if (static_cast<int>(text.size()) > width) text.clear();
  } else if (static_cast<int>(text.size()) > width) {
    text.resize(static_cast<size_t>(width));
  }
  return text;
}

// Edits until a number fits the field and a date is a real one.
std::string EditAnswer(std::string text, const std::string& allowed, int width) {
  for (;;) {
    std::string typed = Trim(LineEdit(text, allowed));
    if (input.inputType == 1) {
      std::string r = FMTNUM(typed, width, input.zeroFill);
      // A number is accepted once its formatted form fits; otherwise the bell sounds and editing
      // resumes on the typed text.
      if (static_cast<int>(r.size()) <= width) return r;
    } else if (input.inputType != 2 || typed.empty() || IsValidDate(typed)) {
      return typed;
    }
    WINDBELL();
    text = typed;
  }
}

}  // namespace

void INPTWIND(const std::string& prompt, std::string& mode, int row, int col, int width, int attr,
              std::string& allowed, std::string& answer, int frame) {
  mode = UpperAscii(mode);
  input.width = width;
  PARSMODE(mode);
  // Types 3 and 4 become sub-errors 1 and 2.
  if (input.inputType == 3 || input.inputType == 4) InputError(input.inputType - 2);
  // The caller's allowed string is replaced for numbers and dates.
  if (input.inputType == 1) allowed = std::string("1234567890-") + Kit().decimal;
  if (input.inputType == 2) allowed = "1234567890/-";
  Kit().context = kitctx::kInputWindow;
  if (input.inputType == 0) {
    // The starting answer is folded to the case that typing would give.
    for (auto& ch : answer) ch = ApplyCase(ch, input.caseRule);
  }
  OpenInputWindow(prompt, row, col, width, attr, frame);
  // The cursor's position and shape are restored after LineEditor changes them.
  CursorState saved = VideoCursor();
  answer = EditAnswer(StartingText(answer, width), allowed, width);
  VideoCursor() = saved;
  CLOSWIND(21, 1);
}
