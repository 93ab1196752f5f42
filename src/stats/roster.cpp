#include "stats/roster.h"

// Not built yet: returns to the main menu.
void AddPlayer() {}
void ChangeRoster() {}
void DeletePlayer() {}
