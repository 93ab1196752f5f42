#pragma once
#include <array>
#include <string>
#include <vector>

#include "host/drives.h"
#include "model/league/league.h"

// The program-wide state: display settings, the drives and the data drive,
// and the shared answers and selections. One instance for the run. The league itself is a
// value of its own, held by the application.
struct ProgramState {
  bool colorDisplay = false;
  int foreColor = 15, backColor = 0;
  int popupAttr = 112;  // PopupAttribute(colorDisplay) once set up
  std::string logoScreen = "tlxmono", titleScreen = "hitbookm", menuScreen = "statmenm";
  std::string monitorAnswer;
  Drives drives;  // handed to the run at its start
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

// The host folder of the data drive's current directory; a DosError naming
// `forName` (a DOS name) when the drive leads nowhere.
std::string DataFolder(const std::string& forName = "");
// A league of the data drive as the screens load it: asking in the message
// row while another copy keeps a file locked, dated by the terminal's clock.
LeagueHome DataDriveHome();

// The attribute of a pop-up window: white on red in colour, reversed on a
// monochrome screen.
inline int PopupAttribute(bool colour) { return colour ? 79 : 112; }
