#pragma once
#include <string>

#include "model/league/league.h"

// Every season of the league, closed and open, as an SQLite database in
// tables shaped after the Lahman database (People, Batting, Teams) and two
// of its own (Games: a row a game; BoxLines: a row a player a game), as the
// bytes of the database file.
std::string ExportSqlite(const League& open);
