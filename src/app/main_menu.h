#pragma once

// One pass of the main menu: draw it, let the user choose, run the action.
void MainMenuPass();
void QuitSequence();
