#pragma once

// A day of the calendar: what the clock gives and the program writes. Its
// rules (real days, the ways it is written) are in model/dates.
struct CalendarDate {
  int year = 2000, month = 1, day = 1;
};

// A moment of the clock: the day and the seconds since its midnight.
struct ClockReading {
  CalendarDate day;
  long seconds = 0;
};
