#pragma once
#include <string>

void CenterText(int row, const std::string& text);
// Yes/no question in a pop-up; returns 'Y', 'N' or 27 for Esc.
char AskYesNo(const std::string& prompt, int row, int textColour, int paperColour);
// The usual colours: the program's own, reversed.
char AskYesNo(const std::string& prompt, int row);
// A Y or N typed with no window (other keys are passed over): true for Y.
bool GetYesNoKey();
void ShowMessage(const std::string& text, int row, int col);
void WaitForKey();
// A message that ends " Hit any key.", left until a key is hit.
void ShowAndWait(const std::string& text, int row, int col);
void Pause(double seconds);

// Says on the bottom row that the league was read again (RefreshLeague).
void ShowReadAgain();
extern const char* const kReadAgainMessage;
