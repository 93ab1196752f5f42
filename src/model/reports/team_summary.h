/*
 * Declares the one-line team figures and the whole team summary page.
 */
#pragma once
#include <string>

#include "model/figures/team_totals.h"

std::string TeamSummaryLine(int team, const TeamTotals& totals);  // 77 characters
std::string TeamSummaryReport(const League& league, const TeamTable& table);
