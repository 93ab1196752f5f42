#pragma once
#include <string>

#include "model/league.h"
#include "pc/terminal.h"

// The league's players for a spreadsheet, a program or a web page. CSV and
// JSON hold players with at least `minAtBats` at-bats; the page lists every
// player and ranks the rate leaders among those with `minAtBats` or more.
std::string ExportCsv(const League& league, int minAtBats);
std::string ExportJson(const League& league, int minAtBats, CalendarDate date);
// `minAtBats` -1: rate leaders qualify by the league's rules.
std::string ExportHtml(const League& league, int minAtBats, CalendarDate date);
// The page's qualifier when none is given: half the league's average
// at-bats among players who have batted, at least 1.
int DefaultQualifier(const League& league);
