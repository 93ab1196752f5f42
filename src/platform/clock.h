#pragma once
#include "platform/calendar_date.h"

// The clock of the day, and a short rest for loops that watch it.
double ClockSeconds();
void ClockIdle();
CalendarDate ClockToday();
