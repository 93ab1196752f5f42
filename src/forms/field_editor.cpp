/*
 * Drives full-screen editing of a form's fields through one file-scope EditorState. EditForm
 * copies the form's definitions and the caller's values into that state and draws them, then
 * repeats EditCurrentField until Esc sets exitFlag. EditCurrentField reads keys and routes each
 * through HandleKey to a cursor move, insert, delete or TypeCharacter. After Esc, every field is
 * run through CheckField, and editing resumes on the first one that fails. Field() and Text()
 * index by the 1-based current, so current must lie within fields. Number fields use decimalPos
 * with the replace and overwrite flags.
 */
#include "forms/field_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "forms/field_checks.h"
#include "forms/forms.h"
#include "pc/console.h"
#include "pc/keyboard.h"
#include "base/program_state.h"
#include "base/screen_commands.h"

namespace {

EditorState editor;

const FieldDef& Field() { return editor.fields[static_cast<size_t>(editor.current - 1)]; }
std::string& Text() { return editor.texts[static_cast<size_t>(editor.current - 1)]; }
// Positions outside 1..length answer false, so loops that step past either end stop there.
bool Literal(int pos) {
  const FieldDef& f = Field();
  return pos >= 1 && pos <= f.length && IsLiteralCell(f.picture[static_cast<size_t>(pos - 1)]);
}

void ShowField(const FieldDef& f, const std::string& text) {
  ConsoleColor(f.foreground, f.background);
  ConsoleShowCursor(false);
  ConsoleLocate(f.row, f.column);
  ConsolePrint(text);
}

void PlaceCursor() {
  const FieldDef& f = Field();
  ConsoleLocate(f.row, f.column + editor.position - 1);
  ConsoleShowCursor(true);
}

void BlankMessageRow(int count) {
  ConsoleColor(7, 0);
  ConsoleLocate(25, 1);
  ConsolePrint(std::string(static_cast<size_t>(count), ' '));
}

// Wraps: below 1 goes to the last field and past the count to the first. Setting fieldDone ends
// EditCurrentField, and the next pass enters the new field.
void GoTo(int field) {
  editor.fieldDone = true;
  int n = static_cast<int>(editor.fields.size());
  editor.current = field < 1 ? n : field > n ? 1 : field;
}

FieldAtCursor AtCursor() { return {Field(), Text(), editor.position}; }

// A failed check has shown its message, which the next key clears.
bool Checked(bool passed) {
  if (!passed) editor.messageFlag = true;
  return passed;
}

// Moves only when the current field passes CheckField; a failure leaves the cursor and its message
// in place.
void Down() {
  if (Checked(CheckField(AtCursor()))) GoTo(editor.current + 1);
}
void Up() {
  if (Checked(CheckField(AtCursor()))) GoTo(editor.current - 1);
}

void EnterField() {
  const FieldDef& f = Field();
  // Starts on the last integer cell with replace on, so the first digit typed replaces the whole
  // value. Picture "##.#" gives decimalPos 3 and position 2; a picture without a dot and length 3
  // gives 4 and 3.
  if (f.kind == 'N') {
    editor.replace = true;
    editor.overwrite = false;
    size_t dot = f.picture.find('.');
    editor.decimalPos = dot == std::string::npos ? f.length + 1 : static_cast<int>(dot) + 1;
    editor.position = editor.decimalPos - 1;
  } else {
    editor.position = 1;
  }
  while (editor.position < f.length && Literal(editor.position)) ++editor.position;
  PlaceCursor();
}

void Advance() {
  const FieldDef& f = Field();
  std::string& t = Text();
  // While digits shift in and the first cell is still blank, the cursor stays on the last integer
  // cell. Once the integer part is full, overwrite is set and the cursor moves on like in any
  // field.
  if (f.kind == 'N' && !editor.overwrite) {
    if (t[0] == ' ') {
      editor.position = editor.decimalPos - 1;
      return;
    }
    editor.overwrite = true;
  }
  if (editor.position < f.length) {
    ++editor.position;
    while (Literal(editor.position)) {
      // A literal in the last cell, or the end of the field, moves on to the next field through
      // the check.
      if (editor.position == f.length) {
        Down();
        return;
      }
      ++editor.position;
    }
    return;
  }
  Down();
}

// The run of editable cells from p on: its last cell.
int RunEnd(int p) {
  const FieldDef& f = Field();
  // Without literals the whole field is a single run.
  if (f.literalCount == 0) return f.length;
  int e = p;
  while (e < f.length && !Literal(e + 1)) ++e;
  return e;
}

void Insert() {
  const FieldDef& f = Field();
  std::string& t = Text();
  int p = editor.position;
  auto at = [&](int i) -> char& { return t[static_cast<size_t>(i - 1)]; };
  if (f.kind == 'N') {
    // Left of the point, cells 1..p shift left and the first cell's character is lost; right of
    // it, the cells shift right and the last one is lost. Either way a '0' opens at p.
    if (p < editor.decimalPos) {
      for (int i = 1; i < p; ++i) at(i) = at(i + 1);
      at(p) = '0';
    } else {
      for (int i = f.length; i > p; --i) at(i) = at(i - 1);
      at(p) = '0';
    }
    return;
  }
  int end = RunEnd(p);
  // Text fields shift only within the run, so a literal cell never moves; the run's last character
  // is lost.
  for (int i = end; i > p; --i) at(i) = at(i - 1);
  at(p) = ' ';
}

void Delete() {
  const FieldDef& f = Field();
  std::string& t = Text();
  int p = editor.position;
  auto at = [&](int i) -> char& { return t[static_cast<size_t>(i - 1)]; };
  if (f.kind == 'N') {
    // The mirror of Insert: the integer part closes toward the cursor and refills cell 1 with a
    // blank, while the decimals close from the right and end in a '0'.
    if (p < editor.decimalPos) {
      for (int i = p; i > 1; --i) at(i) = at(i - 1);
      at(1) = ' ';
    } else {
      for (int i = p; i < f.length; ++i) at(i) = at(i + 1);
      at(f.length) = '0';
    }
    return;
  }
  int end = RunEnd(p);
  for (int i = p; i < end; ++i) at(i) = at(i + 1);
  at(end) = ' ';
}

void LeftOrBackspace() {
  const FieldDef& f = Field();
  // Cell 1 goes back to the previous field, subject to the current field's check.
  if (editor.position == 1) {
    Up();
    return;
  }
  char here = Text()[static_cast<size_t>(editor.position - 1)];
  // A number field's cursor cannot move onto its blank or sign lead.
  if (f.kind == 'N' && (here == ' ' || here == '+' || here == '-')) return;
  int p = editor.position - 1;
  while (p >= 1 && Literal(p)) --p;
  // Only literals lie to the left, so the cursor goes to the previous field instead.
  if (p < 1) {
    Up();
    return;
  }
  editor.position = p;
}

void TypeCharacter(char ch) {
  const FieldDef& f = Field();
  std::string& t = Text();
  // '.' ends the integer part: with overwrite set, Advance steps from the last integer cell over
  // the '.' cell, which counts as literal, to the first decimal.
  if (f.kind == 'N' && ch == '.') {
    editor.replace = false;
    editor.overwrite = true;
    Advance();
    return;
  }
  // Control bytes are not characters; letters of the PC's set above 127 are.
  if (static_cast<unsigned char>(ch) < 32 || ch == 127) return;
  // refused tells EditCurrentField not to restart the field, unlike a failed field check.
  if (!Checked(CheckCharacter(AtCursor(), ch))) {
    editor.refused = true;
    return;
  }
  int p = editor.position;
  if (f.kind == 'N' && editor.replace) {
    // Lays the digit in the last integer cell with zeros after it: length 3 with no dot, p 3, '7'
    // gives "  7.000", cut to "  7".
    t = std::string(static_cast<size_t>(p - 1), ' ') + ch + "." + std::string(static_cast<size_t>(f.length), '0');
    t.resize(static_cast<size_t>(f.length));
    editor.replace = false;
  } else if (f.kind != 'N' || editor.overwrite) {
    t[static_cast<size_t>(p - 1)] = ch;
  } else if (t[0] == ' ') {
    for (int i = 1; i < p; ++i) t[static_cast<size_t>(i - 1)] = t[static_cast<size_t>(i)];
    t[static_cast<size_t>(p - 1)] = ch;
  } else {
    editor.overwrite = true;
    t[static_cast<size_t>(p - 1)] = ch;
  }
  ShowField(f, t);
  Advance();
}

void HandleKey(const Key& key) {
  const FieldDef& f = Field();
  using K = KeyName;
  // Keys that are not extended go to TypeCharacter, except Backspace, Enter and Esc, which act as
  // commands.
  if (!key.Extended() && !key.Is(K::kBackspace) && !key.Is(K::kEnter) && !key.Is(K::kEsc)) {
    TypeCharacter(key.ch);
    return;
  }
  if (key.Is(K::kEsc)) {
    // Esc ends both loops; EditForm still checks every field afterwards.
    editor.exitFlag = editor.fieldDone = true;
    return;
  }
  if (f.kind == 'N') {
    // Number fields ignore Home and End. Ins, the arrows and Backspace leave replace mode and set
    // overwrite, so the cursor can then move freely.
    if (key.Is(K::kHome) || key.Is(K::kEnd)) return;
    if (key.Is(K::kIns) || key.Is(K::kLeft) || key.Is(K::kRight) || key.Is(K::kBackspace)) {
      editor.overwrite = true;
      editor.replace = false;
    }
  }
  switch (key.name) {
    case K::kEnter:
    case K::kDown: Down(); break;
    case K::kUp: Up(); break;
    case K::kRight: Advance(); break;
    case K::kBackspace:
    case K::kLeft: LeftOrBackspace(); break;
    case K::kHome:
      editor.position = 1;
      while (editor.position < f.length && Literal(editor.position)) ++editor.position;
      break;
    case K::kEnd:
      editor.position = f.length;
      while (editor.position > 1 && Literal(editor.position)) --editor.position;
      break;
    case K::kIns:
    case K::kDel:
      if (key.Is(K::kIns)) Insert();
      else Delete();
      ShowField(f, Text());
      // A number still shifting digits in returns to its last integer cell.
      if (f.kind == 'N' && !editor.overwrite) editor.position = editor.decimalPos - 1;
      break;
    default: break;
  }
}

void EditCurrentField() {
  editor.fieldDone = false;
  EnterField();
  while (!editor.fieldDone && !editor.exitFlag) {
    PlaceCursor();
    Key key = KeyWait();
    // A message shown by the last key stays until the next key is read, then the row is blanked.
    if (editor.messageFlag) {
      editor.messageFlag = false;
      BlankMessageRow(79);
    }
    editor.refused = false;
    HandleKey(key);
    // A field that failed its test on the way out starts again; a refused
    // character does not.
    if (editor.messageFlag && !editor.refused && !editor.fieldDone && !editor.exitFlag) EnterField();
  }
}

}  // namespace

EditorState& Editor() { return editor; }
void ResetEditor() { editor = EditorState{}; }

void EditForm(FormVariables& vars, int formNumber, bool clearFirst) {
  auto& s = State();
  const FormDef& form = Form(formNumber);
  editor.fields.clear();
  for (auto& f : form.fields) editor.fields.push_back(f.def);
  // Chooses the colour or monochrome image by display.
  ShowFormScreen(s.colorDisplay ? form.colourImage : form.monoImage);
  if (clearFirst)
    for (auto& f : form.fields)
      if (!f.keptWhenCleared) f.store(vars, f.cleared);
  editor.texts.clear();
  for (auto& f : form.fields) editor.texts.push_back(f.load(vars));
  for (size_t i = 0; i < editor.fields.size(); ++i) {
    // Sizes each text to its field before it is drawn.
    PrepareField(editor.fields[i], editor.texts[i]);
    ShowField(editor.fields[i], editor.texts[i]);
  }
  for (const FormText& t : form.texts(vars, s.colorDisplay)) {
    ConsoleColor(t.foreground, t.background);
    ConsoleLocate(t.row, t.column);
    ConsolePrint(t.text);
  }
  editor.current = 1;
  BlankMessageRow(78);
  // Sets the cursor shape for the form (start 0, end 13).
  ConsoleCursorShape(0, 13);
  editor.messageFlag = false;
  if (!vars.notice.empty()) {  // until the next key, as a field's message
    ConsoleColor(0, 7);
    // Centred with integer division, so a 40-character notice starts at column 20.
    ConsoleLocate(25, std::max(1, (81 - static_cast<int>(vars.notice.size())) / 2));
    ConsolePrint(vars.notice.substr(0, 78));
    editor.messageFlag = true;
    vars.notice.clear();
  }
  for (;;) {
    editor.exitFlag = false;
    while (!editor.exitFlag) EditCurrentField();
    BlankMessageRow(78);
    ConsoleLocate(25, 15);
    ConsolePrint("... Please WAIT A Moment While Checking Fields ...");
    bool passed = true;
    // The first field that fails keeps current on itself with its message shown and messageFlag
    // set, so editing resumes there.
    for (int f = 1; f <= static_cast<int>(editor.fields.size()); ++f) {
      editor.current = f;
      editor.position = 1;
      if (!Checked(CheckField(AtCursor()))) {
        passed = false;
        break;
      }
    }
    if (passed) break;
  }
  // The notice has done its work: left standing, pieces of it would show
  // around the question windows that follow.
  BlankMessageRow(78);
  // Values are written back only after every field has passed.
  for (size_t i = 0; i < form.fields.size(); ++i) form.fields[i].store(vars, editor.texts[i]);
}
