/*
 * Declares one function that builds a league's teams-and-coaches report as text.
 */
#pragma once
#include <string>

#include "model/league.h"

std::string TeamsAndCoachesReport(const League& league);
