#pragma once
#include <optional>
#include <string>

#include "host/calendar_date.h"

// The one date of the program (CalendarDate) in each way it is written.
std::string IsoDate(CalendarDate d);      // "2026-12-13": the log, the exports
std::string UsDate(CalendarDate d);       // "12-13-2026": reports, what the user types
// "2026-12-13T19:30:05" for a time of day in seconds.
std::string IsoDateTime(CalendarDate d, long secondsOfDay);
// A real calendar date from its text; nothing for anything else
// (02-30-2026, +2-03-2026, " 2-03-2026", a year before 1900).
std::optional<CalendarDate> ParseUsDate(const std::string& text);
std::optional<CalendarDate> ParseIsoDate(const std::string& text);  // its first ten characters
// A date as a person types or gives one: "2026-05-09" or "05-09-2026".
std::optional<CalendarDate> ParseDate(const std::string& text);
bool IsRealDate(CalendarDate d);
