#pragma once
#include <cstdio>
#include <deque>

#include "pc/terminal.h"

// The real terminal, through ncursesw. Only cells that changed since the
// last showing are handed to curses; the terminal is restored on every way
// out, fatal signals included.
class CursesTerminal : public Terminal {
 public:
  CursesTerminal();
  // A terminal of the given type writing to `out`, for measuring what is sent.
  CursesTerminal(const char* termType, FILE* out, FILE* in);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Present(const Grid& grid, const CursorState& cursor) override;
  std::optional<std::string> ReadKey(bool wait) override;
  double SecondsSinceMidnight() override;
  CalendarDate Today() override;
  void Idle() override;
  void Sound(int hz, double ticks) override;
  void Restore() override;

 private:
  void Setup();
  bool Fits() const;
  void Repaint();
  void SetCursorMode(int mode);  // 0 hidden, 1 normal, 2 block
  std::optional<std::string> Translate(int kind, unsigned int wch);

  Grid shown_{};
  Grid last_{};
  CursorState lastCursor_{};
  bool shownValid_ = false;
  bool haveLast_ = false;
  bool tooSmall_ = false;
  bool mono_ = false;
  bool sixteen_ = false;
  bool quiet_ = false;
  int inputFd_ = 0;         // where keys come from
  int outputFd_ = 1;        // where the screen goes (its size is asked of it)
  void TakeSignalledEvents();
  int cursorMode_ = -1;     // what curs_set last asked for
  std::deque<std::string> heldKeys_;  // typed while the terminal was too small
  void* screen_ = nullptr;  // the curses SCREEN of newterm, when one was made
};

// Why the program cannot run full-screen here, or "" when it can: standard
// input and output must be a terminal that can place the cursor.
std::string TerminalProblem();

// Turns a PC attribute into curses attributes and a colour pair number.
struct CursesLook {
  unsigned long attrs;  // A_BOLD, A_BLINK, A_REVERSE, A_UNDERLINE
  short pair;
};
CursesLook LookFor(uint8_t attr, bool mono, bool sixteen);
int PcToAnsiColour(int pc);  // BGR to RGB, bright kept in bit 3

// PC key for a curses key code (from wget_wch returning KEY_CODE_YES), or
// "" when the key means nothing to the program.
std::string KeyForCursesCode(int code);
// PC key for a character from wget_wch, or "" when code page 437 has no
// such character.
std::string KeyForCharacter(unsigned int wch);
