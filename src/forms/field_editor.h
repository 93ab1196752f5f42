#pragma once
#include <string>
#include <vector>

#include "forms/field_def.h"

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

