#pragma once
#include "host/calendar_date.h"

// The clock of the day. The terminal in use tells the time (the tests' own
// keeps a time of its own); with none, the computer's clock does.
struct ClockSource {
  double (*seconds)(void* owner) = nullptr;
  CalendarDate (*today)(void* owner) = nullptr;
  void* owner = nullptr;
};
void SetClockSource(ClockSource source);  // an empty one: the computer's clock
double ClockSeconds();
CalendarDate ClockToday();
ClockReading ClockNow();  // both at once

// The computer's own clock.
double RealSecondsSinceMidnight();
CalendarDate RealToday();
