#include "forms/forms.h"

#include <cmath>

#include "platform/console.h"
#include "base/program_state.h"

namespace {

FormVariables vars;

FieldDef TextField(int col, int row, int length) {
  return FieldDef{col, row, length, 'C', std::string(static_cast<size_t>(length), 'U'), 0, 0, 0, 7, 0};
}
FieldDef NumberField(int col, int row, int length, float max) {
  return FieldDef{col, row, length, 'N', std::string(static_cast<size_t>(length), '#'), 0, max, 0, 7, 0};
}

std::string Padded(const std::string& s, size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

}  // namespace

FormVariables& FormVars() { return vars; }
void ResetFormVars() { vars = FormVariables{}; }

std::vector<FieldDef> FormFields(int form) {
  std::vector<FieldDef> f;
  if (form == 1) {
    f.push_back(TextField(19, 2, 43));
    for (int k = 1; k <= 12; ++k) {
      f.push_back(TextField(14, 5 + k, 25));
      f.push_back(TextField(42, 5 + k, 25));  // all the team file keeps
    }
  } else if (form == 2) {
    const int cols[11] = {17, 14, 14, 14, 14, 14, 27, 27, 27, 27, 27};
    const int rows[11] = {8, 10, 12, 14, 16, 18, 10, 12, 14, 16, 18};
    for (int i = 0; i < 11; ++i) f.push_back(NumberField(cols[i], rows[i], 3, 999));
  } else {
    f.push_back(TextField(54, 7, 20));
    f.push_back(TextField(54, 9, 20));
    f.push_back(NumberField(48, 11, 2, 12));
  }
  return f;
}

std::string FormImage(int form, bool colour) {
  const char* names[3][2] = {{"BBTEAMM", "BBTEAMC"}, {"BBDATAM", "BBDATAC"}, {"BBPLAYM", "BBPLAYC"}};
  return names[form - 1][colour ? 1 : 0];
}

void FormClear(int form) {
  if (form == 1) {
    vars.league = LeagueHeader{};
  } else if (form == 2) {
    vars.gameEntry.fill(0);
  } else {
    vars.lastName.clear();
    vars.firstName.clear();
    vars.teamNumber = 1;
  }
}

void FormLoad(int form, std::vector<std::string>& texts) {
  texts.assign(FormFields(form).size(), "");
  if (form == 1) {
    texts[0] = vars.league.leagueName;
    for (size_t k = 1; k <= 12; ++k) {
      texts[2 * k - 1] = vars.league.teamNames[k];
      texts[2 * k] = vars.league.coachNames[k];
    }
  } else if (form == 2) {
    for (size_t i = 0; i < 11; ++i) texts[i] = NumberText(vars.gameEntry[i]);
  } else {
    texts[0] = vars.lastName;
    texts[1] = vars.firstName;
    texts[2] = NumberText(vars.teamNumber);
  }
}

void FormAfterDisplay(int form) {
  auto& s = State();
  if (form == 2) {
    ConsoleColor(0, 7);
    ConsoleLocate(5, 3);
    ConsolePrint(Padded(vars.shownLine.substr(0, 76), 77));
    if (s.colorDisplay) ConsoleColor(0, 3);
    else ConsoleColor(15, 0);
    ConsoleLocate(2, 25);
    if (vars.gameAction == 1) ConsolePrint("ENTER GAME STATS ");
    if (vars.gameAction == 2) ConsolePrint("CORRECT PLAYER TOTALS ");
  } else if (form == 3) {
    ConsoleColor(0, 7);
    ConsoleLocate(2, 19);
    ConsolePrint(Padded(vars.shownLeagueName, 43));
    for (size_t k = 1; k <= 12; ++k) {
      ConsoleLocate(5 + static_cast<int>(k), 14);
      ConsolePrint(Padded(vars.shownTeams[k], 25));
    }
  }
}

void FormReadBack(int form, const std::vector<std::string>& texts) {
  if (form == 1) {
    vars.league.leagueName = texts[0];
    for (size_t k = 1; k <= 12; ++k) {
      vars.league.teamNames[k] = texts[2 * k - 1];
      vars.league.coachNames[k] = texts[2 * k];
    }
  } else if (form == 2) {
    for (size_t i = 0; i < 11; ++i) vars.gameEntry[i] = static_cast<int>(std::nearbyint(FieldValue(texts[i])));
  } else {
    vars.lastName = texts[0];
    vars.firstName = texts[1];
    vars.teamNumber = FieldValue(texts[2]);
  }
}
