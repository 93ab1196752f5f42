#pragma once
#include "model/league/league.h"

// The interactive program's one current league: loaded or created by the
// league screens, handed to every action of the main menu.
League& CurrentLeague();
// Another league becomes the current one; the sort caption stays as it was
// (the players are in record order again, whatever it says).
void MakeCurrent(League league);
void ResetCurrentLeague();
inline int PlayerCount() { return CurrentLeague().PlayerCount(); }
