#pragma once
#include <string>
#include "model/figures/team_totals.h"

// The screen of team lines and the printout question; where the printout
// went, or "" when there was none.
std::string TeamSummary(const League& league, const TeamTable& table);
