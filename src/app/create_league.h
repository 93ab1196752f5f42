#pragma once

// Creating a new league from the league list: file name, league form, first players.
void CreateLeague();
