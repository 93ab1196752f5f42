/*
 * Declares one function that builds the teams and coaches report text from a league.
 */
#pragma once
#include <string>

#include "league/league.h"

std::string TeamsAndCoachesReport(const League& league);
