#pragma once
#include <string>

#include "forms/field_def.h"

// The field being edited: its definition, its text and the cursor's cell.
struct FieldAtCursor {
  const FieldDef& field;
  const std::string& text;
  int position;  // 1-based
};

// The tests of typed characters and whole fields. A refusal shows its
// message on row 25 and answers false.
bool CheckCharacter(const FieldAtCursor& at, char& ch);
bool CheckField(const FieldAtCursor& at);
void ShowFieldMessage(const FieldAtCursor& at, const std::string& text);

extern const char* const kNumericMessage;
extern const char* const kNumericOrBlankMessage;
