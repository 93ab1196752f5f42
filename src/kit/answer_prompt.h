#pragma once
#include <string>

// A one-key question in a temporary window. `answer` receives the key in
// upper case, the Esc character, or "" when any key was allowed.
void GETANS(const std::string& prompt, const std::string& allowed, std::string& answer, int& row, int& col,
            int attr, int border);
