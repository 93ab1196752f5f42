#include "platform/clock.h"

void ClockIdle() {
  Term().Present(VideoGrid(), VideoCursor());
  Term().Idle();
}
double ClockSeconds() { return Term().SecondsSinceMidnight(); }
CalendarDate ClockToday() { return Term().Today(); }
