#pragma once
#include <array>
#include <string>
#include <vector>

#include "forms/field_editor.h"

// The three data-entry forms: their fields, images and routines.
struct LeagueHeader {
  std::string leagueName;
  std::array<std::string, 13> teamNames{}, coachNames{};  // 1..12
};

struct FormVariables {
  LeagueHeader league;                 // form 1 works on this copy
  std::array<int, 11> gameEntry{};     // AB, H, R, 2B, 3B, HR, RBI, BB, SO, SB, E
  std::string lastName, firstName;     // form 3
  double teamNumber = 1;
  int gameAction = 0;                  // 1 entering a game, 2 correcting totals
  std::string shownLine;               // the player's line shown on form 2
  std::string shownLeagueName;         // shown on form 3
  std::array<std::string, 13> shownTeams{};
};
FormVariables& FormVars();
void ResetFormVars();

std::vector<FieldDef> FormFields(int form);
std::string FormImage(int form, bool colour);
void FormClear(int form);
void FormLoad(int form, std::vector<std::string>& texts);
void FormAfterDisplay(int form);
void FormReadBack(int form, const std::vector<std::string>& texts);
