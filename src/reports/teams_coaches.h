#pragma once
#include <string>

std::string TeamsAndCoachesReport();
