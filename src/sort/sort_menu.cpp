#include "sort/sort_menu.h"

// Not built yet: returns to the main menu.
void SortMenu() {}
