#pragma once
#include <initializer_list>
#include <string>

// Commands to the resident background-image driver, written character by
// character through the BIOS video service.
void SendScreenCommand(const std::string& text);
void ShowScreen(const std::string& name);
void LoadScreenLibrary(const std::string& library);
void ShowFormScreen(std::string name);

// The menu backdrop in the program's colours, the cursor hidden at the top
// left: the start of the main menu, the league list, the sort menu and the reports.
void ShowMenuBackdrop();
// Lines of text from (row, col) downwards, one a row, in the current colours.
void PrintLines(int row, int col, std::initializer_list<const char*> lines);
