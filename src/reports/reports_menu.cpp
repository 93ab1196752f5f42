#include "reports/reports_menu.h"

// Not built yet: returns to the main menu.
void ReportsMenu() {}
