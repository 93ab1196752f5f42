/*
 * Holds the one current terminal that Term() hands out, throwing logic_error before SetTerminal,
 * and reads the real clock in local time.
 */
#include "platform/terminal.h"

#include <ctime>

#include <stdexcept>

namespace {
Terminal* current = nullptr;
}

bool HasTerminal() { return current != nullptr; }

Terminal& Term() {
  if (!current) throw std::logic_error("no terminal set");
  return *current;
}
void SetTerminal(Terminal* terminal) { current = terminal; }


double RealSecondsSinceMidnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  // The nanoseconds make it fractional, e.g. 01:02:03.5 gives 3723.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

CalendarDate RealToday() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
