/*
 * Screens input for the form editor at two levels. CheckCharacter tests one typed key against the
 * field's kind; when no kind rule applies, it tests the key against the picture cell under the
 * cursor, and it may rewrite the key's case through the reference. CheckField tests the whole text
 * of a number or date field against the field's range. Every refusal goes through
 * ShowFieldMessage, which beeps, centres the message on row 25, puts the cursor back on the
 * field's cell and discards pending keys. FieldAtCursor holds references, so the field and text
 * must outlive each call.
 */
#include "forms/field_checks.h"

#include <algorithm>
#include <cmath>

#include "pc/console.h"
#include "text/cp437.h"
#include "pc/keyboard.h"
#include "pc/sound.h"
#include "pc/video.h"
#include "text/text.h"

// The leading and trailing blanks pad the message when it is centred on row 25.
const char* const kNumericMessage = " Only numeric values can be entered here. Please re-enter. ";
const char* const kNumericOrBlankMessage = " Only numeric values or blanks can be entered here. Please re-enter. ";

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Shows the message and answers false, so each refusal is a single return.
bool Refuse(const FieldAtCursor& at, const std::string& message) {
  ShowFieldMessage(at, message);
  return false;
}

// A bound of a date field as MM/DD/YY, from its printed form " YYMMDD".
std::string DateBound(float v) {
  std::string printed = NumberText(v);
  // NumberText puts a blank before a non-negative value, so 850312 prints as " 850312" and becomes
  // 03/12/85; a shorter bound such as 50312 gets a zero after that blank (" 050312") and becomes
  // 03/12/05.
  if (printed.size() < 7) printed.insert(1, 7 - printed.size(), '0');
  return printed.substr(3, 2) + "/" + printed.substr(5, 2) + "/" + printed.substr(1, 2);
}

}  // namespace

bool CheckCharacter(const FieldAtCursor& at, char& ch) {
  const FieldDef& f = at.field;
  auto upper = [](char c) { return UpperAscii(c); };
  switch (f.kind) {
    // A sign or blank passes only while every cell left of the cursor is blank, so it can lead the
    // number but not sit inside it; in cell 1 the loop never runs and leftBlank stays true.
    case 'N': {
      if (Digit(ch)) return true;
      bool leftBlank = true;
      const std::string& t = at.text;
      for (int i = 0; i < at.position - 1 && i < static_cast<int>(t.size()); ++i) leftBlank = leftBlank && t[static_cast<size_t>(i)] == ' ';
      if ((ch == '+' || ch == '-' || ch == ' ') && leftBlank) return true;
      return Refuse(at, kNumericMessage);
    }
    case 'D':
      if (Digit(ch) || ch == ' ') return true;
      return Refuse(at, kNumericOrBlankMessage);
    case 'M':
      // The capital is written back through ch, so the field always stores 'M' or 'F' (and 'Y' or
      // 'N' below).
      if (upper(ch) == 'M' || upper(ch) == 'F') {
        ch = upper(ch);
        return true;
      }
      return Refuse(at, " Only 'M' or 'F' can be entered here. Please re-enter. ");
    case 'Y':
      if (upper(ch) == 'Y' || upper(ch) == 'N') {
        ch = upper(ch);
        return true;
      }
      return Refuse(at, " Only 'Y' or 'N' can be entered here. Please re-enter. ");
    default: break;
  }
  // Kinds with no rule of their own, such as 'C', fall to the picture; a cursor past the picture's
  // end reads as 'X', which takes anything.
  char pic = f.picture.size() >= static_cast<size_t>(at.position)
                 ? f.picture[static_cast<size_t>(at.position - 1)] : 'X';
  switch (pic) {
    case 'U': ch = Cp437Upper(ch); return true;
    case 'L':
      // Only ASCII A to Z are lowered, by adding 32.
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
      return true;
    // Unlike kind 'N', a '#' cell takes signs and blanks anywhere.
    case '#':
      if (Digit(ch) || ch == '+' || ch == '-' || ch == ' ') return true;
      return Refuse(at, kNumericMessage);
    case '9':
      if (Digit(ch)) return true;
      return Refuse(at, kNumericMessage);
    case '8':
      if (Digit(ch) || ch == ' ') return true;
      return Refuse(at, kNumericOrBlankMessage);
    default: return true;
  }
}

bool CheckField(const FieldAtCursor& at) {
  const FieldDef& f = at.field;
  const std::string& t = at.text;
  if (f.kind == 'N') {
    double v = FieldValue(t);
    // Number bounds are always applied, so with maximum 0 any positive value is refused.
    if (v > f.maximum) return Refuse(at, " The maximum value allowed in this field is " + NumberText(f.maximum));
    if (v < f.minimum) return Refuse(at, " The minimum value allowed in this field is " + NumberText(f.minimum));
    return true;
  }
  if (f.kind == 'D') {
    // A date left entirely blank passes as no date.
    if (t == "  /  /  ") return true;
    // Reads two digits at an offset, or -1 when either is missing or not a digit.
    auto two = [&](size_t at) { return t.size() > at + 1 && Digit(t[at]) && Digit(t[at + 1]) ? (t[at] - '0') * 10 + (t[at + 1] - '0') : -1; };
    int month = two(0);
    if (month < 1 || month > 12) return Refuse(at, "Invalid MONTH in date entered. Please re-enter.");
    bool dayBlank = t.size() < 5 || t[3] == ' ' || t[4] == ' ';
    int day = dayBlank ? -1 : static_cast<int>(FieldValue(t.substr(3, 2)));
    // The day is only held to 1..31, whatever the month.
    if (dayBlank || day < 1 || day > 31) return Refuse(at, "Invalid DAY in date entered.  Please re-enter.");
    // Bounds of 0 and 0 mean the date has no range.
    if (f.minimum == 0 && f.maximum == 0) return true;
    // Rebuilds "MM/DD/YY" as YYMMDD so it compares as a number: "03/12/85" gives 850312; missing
    // year cells count as "00".
    std::string ymd = (t.size() >= 8 ? t.substr(6, 2) : "00") + t.substr(0, 2) + t.substr(3, 2);
    double n = FieldValue(ymd);
    if (f.maximum >= f.minimum && (n < f.minimum || n > f.maximum))
      return Refuse(at, "The date should be between " + DateBound(f.minimum) + " and " + DateBound(f.maximum));
    return true;
  }
  return true;
}

void ShowFieldMessage(const FieldAtCursor& at, const std::string& text) {
  Tone(500, 1);
  ConsoleShowCursor(false);
  // Centres the text on an 80-column row, so a 59-character message starts at column 11; longer
  // texts clamp to column 1 and are cut to 80 characters.
  int col = static_cast<int>(std::nearbyint((81 - static_cast<int>(text.size())) / 2.0));
  ConsoleColor(0, 7);
  ConsoleLocate(25, std::max(col, 1));
  ConsolePrint(text.substr(0, 80));
  // Returns the cursor to the field cell being edited.
  ConsoleLocate(at.field.row, at.field.column + at.position - 1);
  ConsoleShowCursor(true);
  KeyDiscardPending();
}
