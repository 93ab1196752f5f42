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

struct League;
// Reads the league again when its files changed since it was read (another
// copy, a command) and says so on the bottom row; false when nothing changed.
bool FreshFigures(League& league);
void ShowReadAgain();  // the note alone
extern const char* const kReadAgainMessage;
