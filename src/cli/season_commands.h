#pragma once
#include <ostream>
#include <string>

#include "model/league.h"

// `season new`: closes the open season and starts the next.
int SeasonNewCommand(const League& league, const std::string& name, std::ostream& out, std::ostream& err);
// `seasons`: each season's name, first and last game, games and players.
void ListSeasonsCommand(const League& league, const std::string& format, std::ostream& out);
