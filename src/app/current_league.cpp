/*
 * Holds the one current league as a file-local value; MakeCurrent keeps its sort key.
 */
#include "app/current_league.h"

#include <utility>

namespace {
League current;
}

League& CurrentLeague() { return current; }
void ResetCurrentLeague() { current = League{}; }

void MakeCurrent(League league) {
  league.sortKey = current.sortKey;
  current = std::move(league);
}
