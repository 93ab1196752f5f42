#pragma once

// Main menu item 2: the player list, its action window and the deletion pass.
void PlayerListScreen();
