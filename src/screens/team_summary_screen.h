#pragma once
#include "model/team_totals.h"

// The screen of team lines and the printout question.
void TeamSummary(const League& league, const TeamTable& table);
