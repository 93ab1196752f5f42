#pragma once

// Entering one game's figures, and correcting a player's season totals.
void EnterGameStats();
void CorrectTotals();
