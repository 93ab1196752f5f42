#pragma once
#include <optional>
#include <string>

#include "host/calendar_date.h"
#include "host/clock.h"
#include "pc/keys.h"
#include "pc/video.h"


// The one seam between the program and the outside world's screen, keys,
// clock and speaker. A key is one character, or character 0 followed by a
// scan code, as the PC keyboard service gives it.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the grid; called whenever the program is about to wait.
  virtual void Present(const Grid& grid, const CursorState& cursor) = 0;
  // The next key, or nothing when `wait` is false and none is waiting.
  virtual std::optional<std::string> ReadKey(bool wait) = 0;
  virtual double SecondsSinceMidnight() = 0;
  virtual CalendarDate Today() = 0;
  // A short rest inside a loop that polls the clock.
  virtual void Idle() = 0;
  // Tone of `hz` for `ticks` of 1/18.2 s; hz 0 is the console bell.
  virtual void Sound(int hz, double ticks) = 0;
  // Puts the user's terminal back as it was; safe to call more than once.
  virtual void Restore() {}
};

Terminal& Term();
bool HasTerminal();
void SetTerminal(Terminal* terminal);

// Shows the screen and rests a moment: for loops that watch the clock.
void ClockIdle();

// For the command-line commands: no screen and no keys, the real clock.
class HeadlessTerminal : public Terminal {
 public:
  void Present(const Grid&, const CursorState&) override {}
  std::optional<std::string> ReadKey(bool) override { return std::nullopt; }
  double SecondsSinceMidnight() override { return RealSecondsSinceMidnight(); }
  CalendarDate Today() override { return RealToday(); }
  void Idle() override {}
  void Sound(int, double) override {}
};
