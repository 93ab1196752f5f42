#pragma once

// Main menu item 6: edit the loaded league's name, teams and coaches.
void ChangeLeagueInfo();
