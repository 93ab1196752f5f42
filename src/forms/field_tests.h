#pragma once
#include <string>

// The tests of typed characters and whole fields, and the message line.
// They work on the editor's current field (see field_editor.h).
bool CheckCharacter(char& ch);
bool CheckField();
void ShowFieldMessage(const std::string& text);

extern const char* const kNumericMessage;
extern const char* const kNumericOrBlankMessage;
