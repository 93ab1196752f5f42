/*
 * Runs the scrolling pick list drawn in the active window. SCRLWIND checks the window and items,
 * then builds a PickList holding the items, a marks string, hot keys and colours. It draws the
 * page holding the starting selection and loops on keys until Enter, Esc, Tab in mode S, or a hot
 * key in mode A ends it. PickList keeps current (the item), row (its window row) and first (the
 * item on row 1) in step. Each move redraws the old row plain, updates these three, steps over
 * separators and redraws the new row highlighted, and the scroll marker on the right border
 * follows.
 */
#include "kit/pick_list.h"

#include <algorithm>

#include "kit/screen.h"
#include "kit/window.h"
#include "pc/keyboard.h"
#include "text/text.h"

namespace {

constexpr char kChoiceMark = static_cast<char>(0xAF);
constexpr char kPickMark = static_cast<char>(0x1A);

struct PickList {
  const std::vector<std::string>& items;
  int count;
  int pageRows;  // H
  int width;     // W
  std::string mode;
  // One character per item, shown before its text; index 0 is spare so item i sits at marks[i],
  // which is why SCRLWIND makes it count + 1 long and mode M's result drops the first character.
  std::string marks;
  std::vector<int> hotKey, hotPos;  // 1-based per item; 0 marks a separator
  int normal = 0, bar = 0, hotNormal = 0, hotBar = 0;
  // current, row and first are 1-based, and moves keep row == current - first + 1.
  int current = 1, row = 1, first = 1;
  // Window row of the last marker drawn, so DrawMarker can paint the plain border back over it.
  int markerRow = 1;

  // A zero hot position, left by FindHotKeys, marks a separator.
  bool Separator(int i) const { return hotPos[i] == 0; }
  const std::string& Item(int i) const { return items[static_cast<size_t>(i - 1)]; }

  // Separators draw as a line across the row. Other items draw as mark plus text, cut or padded to
  // the inner width, with printSetting telling PRINTW which character is hot.
  void DrawRow(int i, int r, bool highlighted) {
    if (Separator(i)) {
      COLRWIND(normal);
      LINEW(r, 1);
      return;
    }
    COLRWIND(highlighted ? bar : normal);
    Kit().hotAttr = highlighted ? hotBar : hotNormal;
    int k = hotPos[i];
    std::string text = std::string(1, marks[static_cast<size_t>(i)]) + Item(i);
    // The "@" after the hot character is not shown and not counted.
    bool hidden = static_cast<int>(text.size()) >= k + 2 && text[static_cast<size_t>(k)] == '@';
    int extra = hidden ? 1 : 0;
    // Cut to width - 3 characters and padded to width - 2, each one longer when a hidden '@' takes
    // a place; width 10 gives 7 then 8.
    if (static_cast<int>(text.size()) > width - 3 + extra) text.resize(static_cast<size_t>(std::max(width - 3 + extra, 1)));
    text.resize(static_cast<size_t>(std::max(width - 2 + extra, 1)), ' ');
    Kit().printSetting = k;
    PRINTW(text, r, 1);
  }

  void DrawPageFrom(int start) {
    first = start;
    for (int r = 1, i = start; r <= pageRows && i <= count; ++r, ++i) {
      // In mode S, the choice mark is cleared from each item drawn on a fresh page.
      if (mode == "S") marks[static_cast<size_t>(i)] = ' ';
      DrawRow(i, r, false);
    }
  }
  // Draws the page whose last row is item i, or from item 1 when i falls on the first page.
  void DrawPageEnding(int i) { DrawPageFrom(std::max(1, i - pageRows + 1)); }

  void DrawMarker() {
    // A single item gets no marker.
    if (count <= 1) return;
    auto& a = Kit().act;
    int style = a.border % 10;
    uint8_t vertical = style == 1 ? 0xB3 : style == 2 ? 0xBA : 0x00;
    auto attr = static_cast<uint8_t>(a.openAttr);
    // The border character goes back over the previous marker row first.
    VideoCell(a.printTop + markerRow, a.printLeft + width - 1) = Cell{vertical, attr};
    if (style == 0) return;
    // Scales current from 1..count onto rows 1..pageRows, rounded to nearest. Example: count 21,
    // pageRows 5, current 11 gives 40 / 20 + 1.5 = 3.5, which truncates to row 3.
    int m = static_cast<int>((current - 1) * (pageRows - 1) / static_cast<double>(count - 1) + 1.5);
    // A different glyph marks the first item, the last item and any item between.
    uint8_t arrow = current == 1 ? 0x19 : current == count ? 0x18 : 0x12;
    VideoCell(a.printTop + m, a.printLeft + width - 1) = Cell{arrow, attr};
    markerRow = m;
  }

  // Moves the highlight s items, clamped to the list. A target above row 1 redraws a page starting
  // at it, and one below the last row redraws the page ending at it. Separators are then stepped
  // over in the direction of travel.
  void MoveBy(int s) {
    if (mode == "S") marks[static_cast<size_t>(current)] = ' ';
    DrawRow(current, row, false);
    current = std::clamp(current + s, 1, count);
    int newRow = row + s;
    if (newRow >= 1 && newRow <= pageRows) {
      row = newRow;
    } else if (newRow < 1) {
      DrawPageFrom(current);
      row = 1;
    } else {
      DrawPageEnding(current);
      row = current - first + 1;
    }
    int dir = s < 0 ? -1 : 1;
    // Separators exist only when count <= pageRows, so this loop runs only on a list that fits one
    // page.
    while (Separator(current) && current + dir >= 1 && current + dir <= count) {
      current += dir;
      row += dir;
    }
    if (mode == "S") marks[static_cast<size_t>(current)] = kChoiceMark;
    DrawMarker();
    DrawRow(current, row, true);
  }

  // Moves to item `target`; false when that is no move at all.
  bool MoveTo(int target) {
    if (target == current) return false;
    MoveBy(target - current);
    return true;
  }

  void FindHotKeys() {
    hotKey.assign(static_cast<size_t>(count + 1), 0);
    hotPos.assign(static_cast<size_t>(count + 1), 0);
    for (int i = 1; i <= count; ++i) {
      const std::string& item = Item(i);
      // A "-" entry is a separator only when the list fits on one page and it is neither first nor
      // last; otherwise it is an ordinary item.
      bool separator = item == "-" && count <= pageRows && i != 1 && i != count;
      if (separator) continue;
      // The '@' search starts at index 2, so the hot character before it is never the item's
      // first. With no '@' the first character is hot, at position 2 just after the mark.
      size_t at = item.size() >= 3 ? item.find('@', 2) : std::string::npos;
      char key = at != std::string::npos ? item[at - 1] : (item.empty() ? ' ' : item[0]);
      hotKey[static_cast<size_t>(i)] = static_cast<unsigned char>(UpperAscii(key));
      hotPos[static_cast<size_t>(i)] = at != std::string::npos ? static_cast<int>(at) + 1 : 2;
    }
  }

  // bar moves the foreground's low three bits into the background and the background down into the
  // foreground, an inverse bar: attribute 0x17 gives 0x71.
  void SetColours(int windowAttr, int highlight, int colourFlag) {
    int a = windowAttr & 127;
    normal = a;
    bar = (a & 7) * 16 + a / 16;
    // With colourFlag set and a bright highlight foreground, hot characters take the bar and
    // normal attributes swapped instead of the highlight colour.
    bool exception = colourFlag > 0 && (highlight & 15) > 7;
    hotNormal = highlight == 0 ? normal : exception ? bar : (highlight & 127);
    hotBar = highlight == 0 ? bar : exception ? normal : (a & 7) * 16 + (highlight & 15);
  }

  // The next item after the highlight (or at it, in mode A) whose hot key
  // is `key`; 0 for none.
  int FindHotKey(int key, bool fromCurrent) const {
    // The search never wraps, so a key whose item is above the highlight finds nothing.
    for (int i = fromCurrent ? current : current + 1; i <= count; ++i)
      if (hotKey[static_cast<size_t>(i)] == key && !Separator(i)) return i;
    return 0;
  }

  // Moves for the keys that move the highlight; false when it cannot move.
  bool Move(const Key& pressed) {
    switch (pressed.name) {
      case KeyName::kDown:
        // At the ends, Down and Up wrap round only when the whole list fits on one page.
        if (current < count) return MoveBy(1), true;
        return count <= pageRows && MoveTo(1);
      case KeyName::kUp:
        if (current > 1) return MoveBy(-1), true;
        return count <= pageRows && MoveTo(count);
      case KeyName::kPgDn: {
        if (current == count) return false;
        // PgDn goes one page past the last item shown, clamped to count. Example: first 1,
        // pageRows 5, count 12 moves to item 10.
        int lastOnPage = std::min(count, first + pageRows - 1);
        return MoveTo(std::min(count, lastOnPage + pageRows));
      }
      case KeyName::kPgUp:
        if (current == 1) return false;
        return MoveTo(std::max(1, first - pageRows));
      case KeyName::kEnd: return MoveTo(count);
      // Reached for Home, the only other key SCRLWIND passes here.
      default: return MoveTo(1);  // Home
    }
  }

  // Marking in mode M: Ins or + marks, Del or - unmarks, Space or Ctrl+P
  // marks all or none. False when the key is none of these.
  bool Mark(const Key& pressed) {
    bool mark = pressed.Is(KeyName::kIns) || (!pressed.Extended() && pressed.ch == '+');
    bool unmark = pressed.Is(KeyName::kDel) || (!pressed.Extended() && pressed.ch == '-');
    if (mark || unmark) {
      marks[static_cast<size_t>(current)] = mark ? kPickMark : ' ';
      // Marking steps down to the next item; on the last item the row is only redrawn to show the
      // new mark.
      if (current < count) MoveBy(1);
      else DrawRow(current, row, true);
      return true;
    }
    if (!pressed.Extended() && (pressed.ch == ' ' || pressed.ch == 16)) {
      // marks[0] is skipped; if any item is unmarked, every item is marked, otherwise every mark
      // is cleared.
      bool anyUnmarked = marks.substr(1).find(' ') != std::string::npos;
      SetMarks(anyUnmarked ? kPickMark : ' ');
      return true;
    }
    return false;
  }

  // The page that holds `selection`, the first item from it that is no
  // separator current (marked as the choice in mode S alone).
  void ShowFrom(int selection, bool choiceMark) {
    DrawPageEnding(selection);
    current = selection;
    row = selection - first + 1;
    // Unlike MoveBy, this steps over separators downward only.
    while (Separator(current) && current < count) {
      ++current;
      ++row;
    }
    if (choiceMark) marks[static_cast<size_t>(current)] = kChoiceMark;
    DrawMarker();
  }

  void SetMarks(char m) {
    for (int i = 1; i <= count; ++i) marks[static_cast<size_t>(i)] = m;
    for (int r = 1, i = first; r <= pageRows && i <= count; ++r, ++i) DrawRow(i, r, i == current);
  }
};

void CheckPickList(const KitState& kit, const std::vector<std::string>& items, int count) {
  // A missing active window is reported before the item checks.
  if (kit.active == -1) WINDERR(0);
  // Error 1 is fewer items than count, 2 is count below 1, and 3 is a window narrower than 5
  // columns.
  int error = static_cast<int>(items.size()) < count ? 1 : count < 1 ? 2 : kit.act.width < 5 ? 3 : 0;
  if (error == 0) return;
  Kit().errorNumber = error;
  WINDERR(20);
}

}  // namespace

void SCRLWIND(const std::vector<std::string>& items, int count, std::string& options, int& selection,
              int highlight) {
  auto& kit = Kit();
  CheckPickList(kit, items, count);
  options = UpperAscii(options);
  // An out-of-range starting selection falls back to the first item.
  if (selection < 1 || selection > count) selection = 1;

  // Page rows are the window's rows less two for the border, the same rows the marker scales onto.
  PickList p{items, count, kit.act.rows - 2, kit.act.width, options, std::string(count + 1, ' '), {}, {}};
  p.FindHotKeys();
  bool hasS = options.find('S') != std::string::npos;
  // S anywhere in the options gives the starting item the choice mark, though only options exactly
  // "S" count as mode S below.
  if (hasS && count > 1) p.marks[static_cast<size_t>(selection)] = kChoiceMark;
  p.SetColours(kit.act.curAttr, highlight, kit.colourFlag);

  p.ShowFrom(selection, options == "S");
  // V returns after the page is drawn, before any highlight bar.
  if (options.find('V') != std::string::npos) return;
  p.DrawRow(p.current, p.row, true);

  const bool modeA = options == "A", modeS = options == "S", modeM = options == "M";
  for (;;) {
    Key pressed = KeyWait();
    bool moved = true;
    switch (pressed.name) {
      case KeyName::kDown: case KeyName::kUp: case KeyName::kPgDn: case KeyName::kPgUp:
      case KeyName::kEnd: case KeyName::kHome:
        moved = p.Move(pressed);
        break;
      case KeyName::kEsc:
        selection = 0;
        return;
      case KeyName::kEnter:
        selection = p.current;
        if (modeS) p.DrawRow(p.current, p.row, false);
        // Mode M hands the marks back in options, one per item, or "" when nothing is marked.
        if (modeM) options = p.marks.find(kPickMark) != std::string::npos ? p.marks.substr(1) : "";
        return;
      case KeyName::kTab:
        if (!modeS) { moved = false; break; }
        // Tab gives -1 for a one-item list, otherwise the highlighted item.
        selection = count == 1 ? -1 : p.current;
        p.DrawRow(p.current, p.row, false);
        return;
      default: {
        // In mode M the marking keys are tried first, so '+', '-' and Space never act as hot keys
        // there.
        if (modeM && p.Mark(pressed)) break;
        if (pressed.Extended()) { moved = false; break; }
        int found = p.FindHotKey(static_cast<unsigned char>(UpperAscii(pressed.ch)), modeA);
        if (!found) { moved = false; break; }
        if (found != p.current) p.MoveBy(found - p.current);
        // Mode A chooses at once on a hot key; other modes only move to it.
        if (modeA) {
          selection = p.current;
          return;
        }
        break;
      }
    }
    // A key that changes nothing rings the bell.
    if (!moved) WINDBELL();
  }
}
