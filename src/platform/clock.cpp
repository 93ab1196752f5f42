#include "platform/clock.h"

#include "platform/terminal.h"

void ClockIdle() {
  Term().Present(VideoGrid(), VideoCursor());
  Term().Idle();
}
// Without a terminal (a child process, a command) the computer's own clock.
double ClockSeconds() { return HasTerminal() ? Term().SecondsSinceMidnight() : RealSecondsSinceMidnight(); }
CalendarDate ClockToday() { return HasTerminal() ? Term().Today() : RealToday(); }
