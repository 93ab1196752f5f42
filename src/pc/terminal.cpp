/*
 * Holds the one current Terminal and points the clock source at it, so clock readings go to
 * whichever terminal is set.
 */
#include "pc/terminal.h"

#include <stdexcept>

namespace {
Terminal* current = nullptr;
}

bool HasTerminal() { return current != nullptr; }

Terminal& Term() {
  // Calling before SetTerminal throws a logic error rather than using a null terminal.
  if (!current) throw std::logic_error("no terminal set");
  return *current;
}
void SetTerminal(Terminal* terminal) {
  current = terminal;
  if (!terminal) {
    // Clearing the terminal also clears the clock source, so the clock holds no pointer to a
    // terminal that is gone.
    SetClockSource({});
    return;
  }
  // The terminal travels as the void pointer and is cast back in each lambda, so the source is
  // only good while that terminal lives.
  SetClockSource({[](void* t) { return static_cast<Terminal*>(t)->SecondsSinceMidnight(); },
                  [](void* t) { return static_cast<Terminal*>(t)->Today(); }, terminal});
}

void ClockIdle() {
  Term().Present(VideoGrid(), VideoCursor());
  Term().Idle();
}
