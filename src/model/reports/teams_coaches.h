/*
 * Declares the builder of the Teams and Coaches printer page.
 */
#pragma once
#include <string>

#include "model/league/league.h"

std::string TeamsAndCoachesReport(const League& league);
