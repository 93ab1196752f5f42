/*
 * Roster actions: add players, change one player's identity, mark one deleted.
 */
#pragma once

void AddPlayer();
void ChangeRoster();
void DeletePlayer();
