#pragma once
#include <string>

#include "support/tmux.h"

// The real program in tmux, as the real-terminal tests drive it.

// Waits for the text on the screen; the test stops with the screen shown when it never comes.
#define STEP(t, text) ASSERT_TRUE((t).WaitFor(text)) << "waiting for: " << (text) << "\n" << (t).Capture()

// The program's command line with `env` before it; afterwards the shell
// shows EXIT=<code>, whether the terminal is back in its usual modes
// ("icanon echo") and DONE.
std::string ProgramCommand(const std::string& env = "");

// From the title screen to the main menu with the demo league loaded.
void StartOnDemo(TmuxSession& t);

// From the player list, a game for the player at the top of the list, with
// `atBats` and `hits`, confirmed and stored; back on the player list after.
void EnterGameForFirstPlayer(TmuxSession& t, const std::string& atBats, const std::string& hits,
                             const std::string& shortName);
