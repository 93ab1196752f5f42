#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

// The program-wide state: display settings, the loaded league, the player
// table, the sort key and the shared answers. One instance for the run.
struct ProgramState {
  bool colorDisplay = false;
  int foreColor = 15, backColor = 0;
  int popupAttr = 112;
  std::string logoScreen = "tlxmono", titleScreen = "hitbookm", menuScreen = "statmenm";
  std::string monitorAnswer;
  char dataDrive = 'C';

  bool leagueLoaded = false;
  std::string leagueFileName = "NO LEAGUE SELECTED";
  std::string leagueName;
  std::array<std::string, 13> teamNames{}, coachNames{};  // index 1..12
  int teamCount = 0;
  // Entry i-1 is playerLines(i): the stat line, three blanks, the record number.
  std::vector<std::string> playerLines;
  // Stat line, names and team of each live record as loaded or last written.
  std::map<long, std::string> loadedRecords;

  int sortKey = 0;
  int currentPlayer = 0;
  int deletionMarks = 0;
  std::string lastAnswer;
  std::array<std::string, 9> menuItems{};  // index 1..8
  int menuItemCount = 0;
  int menuChoice = 0;
  std::string newFileName;
};

ProgramState& State();
void ResetProgramState();
inline int PlayerCount() { return static_cast<int>(State().playerLines.size()); }
