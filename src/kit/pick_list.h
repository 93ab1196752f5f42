#pragma once
#include <string>
#include <vector>

// The scrolling pick list in the active window. `items` holds entries 1 to
// count as items[0] .. items[count - 1]. Modes: "" plain, "A" hot keys
// choose at once, "S" the choice keeps its marker, "M" multiple marks,
// anything with "V" draws only. Esc gives selection 0.
void SCRLWIND(const std::vector<std::string>& items, int count, std::string& options, int& selection,
              int highlight);
