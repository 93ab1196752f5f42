/*
 * Builds the four data-entry forms as tables, once, on the first call to Form. Each FormField
 * pairs a FieldDef with load and store closures that move one member of FormVariables to and from
 * text. This lets EditForm edit any form without knowing its variables. Numbers pass through
 * NumberText on the way in and FieldValue on the way out. Each form's texts function supplies the
 * labels and values drawn over its image.
 */
#include "forms/forms.h"

#include <cmath>

#include "text/text.h"

namespace {


FieldDef TextField(int col, int row, int length) {
  // Every cell is 'U', so letters are raised to upper case, and with no literals the whole field
  // is one run.
  return FieldDef{col, row, length, 'C', std::string(static_cast<size_t>(length), 'U'), 0, 0, 0, 7, 0};
}
FieldDef NumberField(int col, int row, int length, float max) {
  // '#' cells with no dot, so PrepareField lays the value out as a whole number from 0 to max.
  return FieldDef{col, row, length, 'N', std::string(static_cast<size_t>(length), '#'), 0, max, 0, 7, 0};
}

// Binds one string member through a member pointer that both closures capture; the empty cleared
// text is padded to blanks by PrepareField.
FormField Text(FieldDef def, std::string FormVariables::*member) {
  return {def, [member](const FormVariables& v) { return v.*member; },
          [member](FormVariables& v, const std::string& t) { v.*member = t; }, ""};
}

FormDef LeagueForm() {
  FormDef form{"BBTEAMC", "BBTEAMM", {}, nullptr};
  form.fields.push_back({TextField(19, 2, 43), [](const FormVariables& v) { return v.league.leagueName; },
                         [](FormVariables& v, const std::string& t) { v.league.leagueName = t; }, ""});
  // k runs 1..12 to match the 1-based arrays of 13; team k sits on row 5+k with its team name at
  // column 14 and its coach at column 42.
  for (size_t k = 1; k <= 12; ++k) {
    int row = 5 + static_cast<int>(k);
    form.fields.push_back({TextField(14, row, 25), [k](const FormVariables& v) { return v.league.teamNames[k]; },
                           [k](FormVariables& v, const std::string& t) { v.league.teamNames[k] = t; }, ""});
    // As wide as the team file keeps a coach's name.
    form.fields.push_back({TextField(42, row, 25), [k](const FormVariables& v) { return v.league.coachNames[k]; },
                           [k](FormVariables& v, const std::string& t) { v.league.coachNames[k] = t; }, ""});
  }
  form.texts = [](const FormVariables&, bool) { return std::vector<FormText>{}; };
  return form;
}

FormDef GameForm() {
  FormDef form{"BBDATAC", "BBDATAM", {}, nullptr};
  // In the order of gameEntry: AT BATS, then HITS to HOME RUNS down the
  // left column, RBI to ERRORS down the right.
  const int cols[11] = {17, 14, 14, 14, 14, 14, 27, 27, 27, 27, 27};
  const int rows[11] = {8, 10, 12, 14, 16, 18, 10, 12, 14, 16, 18};
  // Clearing sets each count to NumberText(0), that is " 0".
  for (size_t i = 0; i < 11; ++i)
    form.fields.push_back({NumberField(cols[i], rows[i], 3, 999),
                           [i](const FormVariables& v) { return NumberText(v.gameEntry[i]); },
                           [i](FormVariables& v, const std::string& t) {
                             // Stores the rounded value, so " 12" stores 12.
                             v.gameEntry[i] = static_cast<int>(std::nearbyint(FieldValue(t)));
                           },
                           NumberText(0)});
  form.texts = [](const FormVariables& v, bool colour) {
    // Row 5, column 3: the shown line cut to 76 characters and padded to 77.
    std::vector<FormText> texts{{5, 3, Padded(v.shownLine.substr(0, 76), 77), 0, 7}};
    const char* title = v.gameAction == 1 ? "ENTER GAME STATS " : v.gameAction == 2 ? "CORRECT PLAYER TOTALS " : "";
    // Only actions 1 and 2 draw a title at row 2, column 25.
    if (*title) texts.push_back({2, 25, title, colour ? 0 : 15, colour ? 3 : 0});
    return texts;
  };
  return form;
}

FormDef GameFormWithDate() {
  FormDef form = GameForm();
  // Two literal '-' cells; the '9' cells take only digits. Kind 'C' means CheckField accepts any
  // text.
  FieldDef date{14, 20, 10, 'C', "99-99-9999", 0, 0, 0, 7, 2};
  form.fields.push_back(Text(date, &FormVariables::gameDate));
  // Clearing the form leaves the date as given.
  form.fields.back().keptWhenCleared = true;
  // The old function is copied into the new closure, so the new one calls the game form's function
  // and appends its label instead of calling itself.
  auto texts = form.texts;
  form.texts = [texts](const FormVariables& v, bool colour) {
    std::vector<FormText> all = texts(v, colour);
    all.push_back({20, 3, "GAME DATE", colour ? 14 : 15, colour ? 1 : 0});
    return all;
  };
  return form;
}

FormDef PlayerForm() {
  FormDef form{"BBPLAYC", "BBPLAYM", {}, nullptr};
  form.fields.push_back(Text(TextField(54, 7, 20), &FormVariables::lastName));
  form.fields.push_back(Text(TextField(54, 9, 20), &FormVariables::firstName));
  // A new player starts on team 1.
  form.fields.push_back({NumberField(48, 11, 2, 12), [](const FormVariables& v) { return NumberText(v.teamNumber); },
                         [](FormVariables& v, const std::string& t) { v.teamNumber = FieldValue(t); }, NumberText(1)});
  form.texts = [](const FormVariables& v, bool) {
    std::vector<FormText> texts{{2, 19, Padded(v.shownLeagueName, 43), 0, 7}};
    for (size_t k = 1; k <= 12; ++k) texts.push_back({5 + static_cast<int>(k), 14, Padded(v.shownTeams[k], 25), 0, 7});
    return texts;
  };
  return form;
}

}  // namespace


const FormDef& Form(int number) {
  // Built once, on first use; number must be 1..4, since it indexes number-1.
  static const FormDef forms[4] = {LeagueForm(), GameForm(), PlayerForm(), GameFormWithDate()};
  return forms[number - 1];
}
