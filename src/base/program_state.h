#pragma once
#include <array>
#include <string>
#include <vector>

// The program-wide state: display settings, the data drive and the shared
// answers and selections. One instance for the run. The league itself is a
// value of its own, held by the application.
struct ProgramState {
  bool colorDisplay = false;
  int foreColor = 15, backColor = 0;
  int popupAttr = 112;  // PopupAttribute(colorDisplay) once set up
  std::string logoScreen = "tlxmono", titleScreen = "hitbookm", menuScreen = "statmenm";
  std::string monitorAnswer;
  char dataDrive = 'C';

  bool leagueLoaded = false;  // the current league holds a league's files
  int currentPlayer = 0;      // the pick lists' shared selection
  std::array<std::string, 9> menuItems{};  // index 1..8
  int menuItemCount = 0;
  int menuChoice = 0;
  std::string newFileName;
};

ProgramState& State();
void ResetProgramState();

// The attribute of a pop-up window: white on red in colour, reversed on a
// monochrome screen.
inline int PopupAttribute(bool colour) { return colour ? 79 : 112; }
