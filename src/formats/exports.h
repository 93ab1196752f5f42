#pragma once
#include <string>
#include <vector>

#include "model/league/league.h"
#include "model/figures/batting_figures.h"
#include "host/calendar_date.h"

// The league's players for a spreadsheet or a program: those with at least
// `minAtBats` at-bats.
std::string ExportCsv(const League& league, int minAtBats);
std::string ExportJson(const League& league, int minAtBats, CalendarDate date);

// What the game log adds to a player's season, by the exports' column names
// (g, pa, hbp, sf, sh).
