#pragma once
#include <string>

// The input window: one question, one typed answer of bounded length.
struct InputState {
  int fieldRow = 0, fieldCol = 0, width = 0, fieldAttr = 0;
  int inputType = 0;  // 0 text, 1 numeric, 2 date, 3 bad width, 4 bad mode
  int decimals = 0;
  int caseRule = 0;  // +1 upper, -1 lower, 0 as typed
  bool zeroFill = false;
  int length = 0;
};
InputState& Input();
void ResetInput();

void INPTWIND(const std::string& prompt, std::string& mode, int row, int col, int width, int attr,
              std::string& allowed, std::string& answer, int frame);
void PARSMODE(const std::string& mode);  // uses Input().width
std::string FMTNUM(std::string s, int width, bool zeroFill);
bool IsValidDate(const std::string& text);
