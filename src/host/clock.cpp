/*
 * Answers the time of day and today's date from a settable source: each function pointer of the
 * ClockSource that is set is called with its owner, and one left null falls back to the computer's
 * local clock.
 */
#include "host/clock.h"

#include <ctime>

namespace {
ClockSource source;
}  // namespace

void SetClockSource(ClockSource s) { source = s; }
double ClockSeconds() { return source.seconds ? source.seconds(source.owner) : RealSecondsSinceMidnight(); }
CalendarDate ClockToday() { return source.today ? source.today(source.owner) : RealToday(); }

double RealSecondsSinceMidnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  // Local hour, minute and second, plus the nanoseconds as a fraction of a second.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

CalendarDate RealToday() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The seconds are cut to whole ones.
ClockReading ClockNow() { return {ClockToday(), static_cast<long>(ClockSeconds())}; }
