#pragma once
#include <string>
#include <vector>

// One fill-in field of a form.
struct FieldDef {
  int column = 1, row = 1, length = 1;
  char kind = 'C';  // C text, N number, D date, M one of M/F, Y one of Y/N
  std::string picture;
  float minimum = 0, maximum = 0;
  int foreground = 0, background = 7;
  int literalCount = 0;
};

// The editor's state, kept from one EditForm to the next.
struct EditorState {
  std::vector<FieldDef> fields;
  std::vector<std::string> texts;  // fieldTexts
  int current = 1;                 // 1-based field number
  int position = 1;                // 1-based cell in the current field
  bool exitFlag = false, fieldDone = false, messageFlag = false;
  int decimalPos = 0;
  bool replace = false, overwrite = false;
};
EditorState& Editor();
void ResetEditor();

// Runs form 1 (league), 2 (game stats) or 3 (player) until Esc and a check
// of every field passes; the form's variables then hold the edited values.
void EditForm(int formNumber, bool clearFirst);

// Pieces of the editor, for the tests.
bool IsLiteralCell(char pictureChar);
void PrepareField(const FieldDef& f, std::string& text);
std::string NumberText(double value);  // as BASIC prints a number: " 12", "-3"
double FieldValue(const std::string& text);
