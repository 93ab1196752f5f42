#pragma once
#include <ostream>
#include <string>

#include "model/league/league.h"

// `season new`: closes the open season and starts the next.
int SeasonNewCommand(const League& league, const std::string& name, std::ostream& out, std::ostream& err);
// `seasons`: each season's name, first and last game, games and players.
void ListSeasonsCommand(const League& league, const std::string& format, std::ostream& out);

struct CareerOptions {
  std::string player;  // "LAST, FIRST": his seasons and his career; "" for everyone's career
  std::string format = "text", sort, order;
  int minPa = 0;
};
// `career`: every player's seasons added up, rates from the sums.
int CareerCommand(const League& league, const CareerOptions& options, std::ostream& out, std::ostream& err);
// `records`: the best five seasons and careers of each statistic.
void RecordsCommand(const League& league, const std::string& format, std::ostream& out);
