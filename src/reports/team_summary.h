#pragma once
#include <string>

#include "stats/stat_line.h"

std::string TeamSummaryLine(int team, const TeamTotals& totals);  // 77 characters
std::string TeamSummaryReport(const League& league, const TeamTable& table);
// The screen of team lines and the printout question.
void TeamSummary(const League& league, const TeamTable& table);
