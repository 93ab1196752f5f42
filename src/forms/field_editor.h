#pragma once
#include <string>
#include <vector>

#include "forms/field_def.h"

// The editor's state, kept from one EditForm to the next (the typing mode
// stays as the user left it): one for the program run, reset by ResetEditor.
struct EditorState {
  std::vector<FieldDef> fields;
  std::vector<std::string> texts;  // fieldTexts
  int current = 1;                 // 1-based field number
  int position = 1;                // 1-based cell in the current field
  bool exitFlag = false, fieldDone = false, messageFlag = false;
  int decimalPos = 0;
  bool replace = false, overwrite = false;
  bool refused = false;            // the last typed character was refused
};
EditorState& Editor();
void ResetEditor();

struct FormVariables;
// Runs form 1 (league), 2 (game stats) or 3 (player) over the caller's
// values until Esc and a check of every field passes; the values then hold
// what was edited.
void EditForm(FormVariables& values, int formNumber, bool clearFirst);

