#pragma once
#include <string>

// The paged listing of players' stat lines, as printer bytes.
std::string AllPlayersReport();
std::string TeamReport(int team);
