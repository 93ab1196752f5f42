#pragma once

// A day of the calendar: what the clock gives and the program writes. Its
// rules (real days, the ways it is written) are in model/dates.
struct CalendarDate {
  int year = 2000, month = 1, day = 1;
};
