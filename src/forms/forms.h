#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "forms/field_def.h"

// The three data-entry forms as tables: the image each is drawn over, its
// fields, where each field's text comes from and goes back to, and what
// else the form shows.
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
  std::string gameDate;                // form 4: the game's date, "MM-DD-YYYY"
  std::string notice;                  // shown on the bottom row as the form opens, once
  std::string shownLeagueName;         // shown on form 3
  std::array<std::string, 13> shownTeams{};
};

// Text drawn on a form beside its fields.
struct FormText {
  int row, column;
  std::string text;
  int foreground, background;
};

// A field with where its text lives among the form's variables.
struct FormField {
  FieldDef def;
  std::function<std::string(const FormVariables&)> load;
  std::function<void(FormVariables&, const std::string&)> store;
  std::string cleared;  // its text when the form starts empty
  bool keptWhenCleared = false;  // starts with what it was given even then
};

struct FormDef {
  const char* colourImage;
  const char* monoImage;
  std::vector<FormField> fields;
  // Texts the form shows over its image, from the variables.
  std::function<std::vector<FormText>(const FormVariables&, bool colour)> texts;
};

// Form 1 (league), 2 (game stats), 3 (player), or 4: form 2 with the
// game's date last in its order, on the row form 2 leaves blank.
const FormDef& Form(int number);
