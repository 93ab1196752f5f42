#pragma once
#include <string>

void CenterText(int row, const std::string& text);
// Yes/no question in a pop-up; the answer ("Y", "N" or Esc) is left in lastAnswer.
void AskYesNo(const std::string& prompt, int row, int textColour, int paperColour);
// The usual colours: the program's own, reversed.
void AskYesNo(const std::string& prompt, int row);
bool GetYesNoKey();
void ShowMessage(const std::string& text, int row, int col);
void WaitForKey();
void Pause(double seconds);
bool Answered(char c);  // lastAnswer is that letter
