/*
 * Shows the program's PC-style text screen and reads its keyboard through curses. A constructor
 * starts curses, and Setup sets raw input, extra key sequences and colour pairs, then makes the
 * object the one active terminal that signal handlers restore. Present draws a grid of CP437
 * cells, sending only cells that differ from what is shown. ReadKey turns curses input into PC key
 * strings, handling resize and Ctrl-Z events and holding keys while the terminal is too small.
 * Restore hands the terminal back and only acts while the object is still active.
 */
#include "pc/curses_terminal.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "text/cp437.h"
#include "host/signals.h"

namespace {

// The terminal the signal handlers act on: set by Setup and cleared by Restore.
CursesTerminal* active = nullptr;

void RestoreActive() {
  if (active) active->Restore();
}

// Ctrl-Z: the shell gets its terminal back as it was; curses takes it again
// on the first refresh after the program is continued.
void SuspendActive() {
  if (active) endwin();
}

void DefineKeys() {
  struct Seq {
    const char* text;
    int code;
  };
  // Terminals disagree with their own terminfo: accept every common form.
  static const Seq seqs[] = {
      {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END},  {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
      {"\033[H", KEY_HOME},  {"\033[F", KEY_END},   {"\033OH", KEY_HOME},  {"\033OF", KEY_END},
      {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},   {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
      {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
      {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},  {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
      {"\033OP", KEY_F(1)},  {"\033OQ", KEY_F(2)},  {"\033OR", KEY_F(3)},  {"\033OS", KEY_F(4)},
      {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
      {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)}, {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)},
      {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[[A", KEY_F(1)}, {"\033[[B", KEY_F(2)},
      {"\033[[C", KEY_F(3)}, {"\033[[D", KEY_F(4)}, {"\033[[E", KEY_F(5)},
  };
  // define_key makes wget_wch return KEY_CODE_YES with the given code when the sequence arrives.
  for (auto& s : seqs) define_key(s.text, s.code);
  // With Shift, Alt or Ctrl held, xterm and its kin add a modifier (2-8):
  // ESC [ 1 ; m A and ESC [ n ; m ~. The key is the same key to the program.
  const std::pair<char, int> letters[] = {{'A', KEY_UP}, {'B', KEY_DOWN}, {'C', KEY_RIGHT}, {'D', KEY_LEFT},
                                          {'H', KEY_HOME}, {'F', KEY_END}, {'P', KEY_F(1)}, {'Q', KEY_F(2)},
                                          {'R', KEY_F(3)}, {'S', KEY_F(4)}};
  const std::pair<int, int> tildes[] = {{1, KEY_HOME}, {2, KEY_IC},  {3, KEY_DC},  {4, KEY_END},
                                        {5, KEY_PPAGE}, {6, KEY_NPAGE}, {15, KEY_F(5)}, {17, KEY_F(6)},
                                        {18, KEY_F(7)}, {19, KEY_F(8)}, {20, KEY_F(9)}, {21, KEY_F(10)}};
  // m runs over the modifier values 2 to 8: m 5 gives ESC [1;5A, which reads as plain Up.
  for (int m = 2; m <= 8; ++m) {
    for (auto [letter, code] : letters)
      define_key(("\033[1;" + std::to_string(m) + letter).c_str(), code);
    for (auto [number, code] : tildes)
      define_key(("\033[" + std::to_string(number) + ";" + std::to_string(m) + "~").c_str(), code);
  }
  // rxvt's Shift and Ctrl arrows.
  for (auto [text, code] : {std::pair{"\033[a", KEY_UP}, {"\033[b", KEY_DOWN}, {"\033[c", KEY_RIGHT},
                            {"\033[d", KEY_LEFT}, {"\033Oa", KEY_UP}, {"\033Ob", KEY_DOWN},
                            {"\033Oc", KEY_RIGHT}, {"\033Od", KEY_LEFT}})
    define_key(text, code);
}

// The keyboard's side of the terminal is gone (hung up, closed).
bool InputEnded(int fd) {
  // A zero timeout makes poll only look; ordinary readable input does not count, only hang-up,
  // error or a bad descriptor.
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

}  // namespace

// Checked before curses starts: both ends must be terminals, TERM must be known to terminfo, and
// it must have cursor addressing. The terminfo loaded for the check is freed again.
std::string TerminalProblem() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return "hitbook is a full-screen program: standard input and output must be a terminal.";
  const char* type = std::getenv("TERM");
  int err = 0;
  if (!type || !*type || setupterm(type, STDOUT_FILENO, &err) != OK)
    return std::string("hitbook does not know the terminal type \"") + (type ? type : "") + "\" (TERM).";
  char cup[] = "cup";
  const char* move = tigetstr(cup);
  // tigetstr gives null for an absent capability and -1 as a pointer for a name that is not a
  // string capability.
  bool usable = move && move != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!usable) return std::string("The terminal type \"") + type + "\" cannot place the cursor: hitbook needs one that can.";
  return "";
}

// PC colour numbers keep blue in bit 0 and red in bit 2, and ANSI the reverse, so those two bits
// swap while green and brightness stay: PC 1 becomes 4, and PC 12 becomes 9.
int PcToAnsiColour(int pc) {
  int low = pc & 7;
  return ((low & 1) << 2) | (low & 2) | ((low & 4) >> 2) | (pc & 8);
}

// Turns a PC attribute byte (foreground bits 0-3, background 4-6, blink bit 7) into curses
// attributes and a pair number that matches the pairs Setup made.
CursesLook LookFor(uint8_t attr, bool mono, bool sixteen) {
  int fg = attr & 15, bg = (attr >> 4) & 7;
  unsigned long a = (attr & 0x80) ? A_BLINK : 0;
  if (mono) {
    // Without colour, backgrounds 2, 3, 6 and 7 show as reverse video, bright foregrounds on the
    // others as bold, and 1 on 0 as underline.
    bool light = bg == 2 || bg == 3 || bg == 6 || bg == 7;
    if (light) a |= A_REVERSE;
    if (fg >= 8 && !light) a |= A_BOLD;
    if (fg == 1 && bg == 0) a |= A_UNDERLINE;
    return {a, 0};
  }
  // Sixteen-colour pairs are 1 + bg*16 + fg: 14 on 1 is pair 31.
  if (sixteen) return {a, static_cast<short>(1 + bg * 16 + fg)};
  // With eight colours the bright half of the foregrounds is drawn bold; 2 on 1 is pair 8 + 5 =
  // 13.
  if (fg >= 8) a |= A_BOLD;
  // Pair 0 is the terminal's own white on black, which is PC 7 on 0.
  return {a, static_cast<short>(bg * 8 + (7 - (fg & 7)))};
}

// Curses key codes become the PC key strings the program reads. The keypad corners A1, C1, A3 and
// C3 count as Home, End, PgUp and PgDn, and any other code gives an empty string.
std::string KeyForCursesCode(int code) {
  switch (code) {
    case KEY_UP: return PcKey(KeyName::kUp);
    case KEY_DOWN: return PcKey(KeyName::kDown);
    case KEY_LEFT: return PcKey(KeyName::kLeft);
    case KEY_RIGHT: return PcKey(KeyName::kRight);
    case KEY_HOME:
    case KEY_A1: return PcKey(KeyName::kHome);
    case KEY_END:
    case KEY_C1: return PcKey(KeyName::kEnd);
    case KEY_PPAGE:
    case KEY_A3: return PcKey(KeyName::kPgUp);
    case KEY_NPAGE:
    case KEY_C3: return PcKey(KeyName::kPgDn);
    case KEY_IC: return PcKey(KeyName::kIns);
    case KEY_DC: return PcKey(KeyName::kDel);
    case KEY_BACKSPACE: return "\b";
    case KEY_ENTER: return "\r";
    default: break;
  }
  // F(n) becomes the KeyName n-1 places after kF1.
  if (code >= KEY_F(1) && code <= KEY_F(10))
    return PcKey(static_cast<KeyName>(static_cast<int>(KeyName::kF1) + (code - KEY_F(1))));
  return "";
}

std::string KeyForCharacter(unsigned int wch) {
  // Both 127 and 8 read as Backspace, and a newline reads as Enter's carriage return.
  if (wch == 127 || wch == 8) return "\b";
  if (wch == '\n') return "\r";
  if (wch < 128) return std::string(1, static_cast<char>(wch));
  // Other characters fold to a CP437 byte. No match, or 0xFF, gives an empty string, which
  // Translate answers with a beep.
  int b = UnicodeToCp437Folding(static_cast<char32_t>(wch));
  if (b < 0 || b == 0xFF) return "";
  return std::string(1, static_cast<char>(b));
}

CursesTerminal::CursesTerminal() {
  // The locale lets wget_wch decode multibyte input and lets wide characters be drawn.
  std::setlocale(LC_ALL, "");
  // Shortens curses' wait after Escape to 25 ms so a lone Esc is not held up, unless ESCDELAY is
  // set.
  if (!std::getenv("ESCDELAY")) set_escdelay(25);
  // Ours first, so that curses installs no handlers of its own.
  InstallTerminalSignals(SuspendActive);
  initscr();
  outputFd_ = STDOUT_FILENO;
  Setup();
}

// Runs on the given streams with a named terminal type. When curses cannot make the screen, the
// signal handlers installed first are taken out again and it throws.
CursesTerminal::CursesTerminal(const char* termType, FILE* out, FILE* in) {
  std::setlocale(LC_ALL, "");
  InstallTerminalSignals(SuspendActive);
  SCREEN* screen = newterm(termType, out, in);
  outputFd_ = fileno(out);
  if (!screen) {
    UninstallSignalHandlers();
    throw std::runtime_error("unknown terminal type");
  }
  screen_ = screen;
  inputFd_ = fileno(in);
  set_term(screen);
  Setup();
}

void CursesTerminal::Setup() {
  // raw passes Ctrl-C and Ctrl-Z through as keys, noecho keeps typing off the screen, nonl keeps
  // Enter a carriage return, and keypad turns escape sequences into key codes.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  DefineKeys();
  const char* noColor = std::getenv("NO_COLOR");
  // A non-empty NO_COLOR, or a terminal without colour, makes the whole display monochrome.
  mono_ = (noColor && *noColor) || !has_colors();
  if (!mono_) {
    start_color();
    // The sixteen-colour mode needs pairs up to 128: 8 backgrounds by 16 foregrounds, after pair
    // 0.
    sixteen_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    if (sixteen_) {
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg)
          init_pair(static_cast<short>(1 + bg * 16 + fg), static_cast<short>(PcToAnsiColour(fg)),
                    static_cast<short>(PcToAnsiColour(bg)));
    } else {
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 8; ++fg) {
          // Pair 0 is never redefined and already stands for 7 on 0, and pairs beyond the
          // terminal's count are skipped.
          int pair = bg * 8 + (7 - fg);
          if (pair > 0 && pair < COLOR_PAIRS)
            init_pair(static_cast<short>(pair), static_cast<short>(PcToAnsiColour(fg)),
                      static_cast<short>(PcToAnsiColour(bg)));
        }
    }
  }
  const char* sound = std::getenv("HITBOOK_SOUND");
  // Only the value "off" silences the bell.
  quiet_ = sound && std::strcmp(sound, "off") == 0;
  active = this;
  InstallSignalHandlers(RestoreActive);
}

CursesTerminal::~CursesTerminal() { Restore(); }

// Returns at once unless this is the active terminal, so the destructor and a signal path can both
// call it. The cursor is made visible before endwin, and a screen made by newterm is freed.
void CursesTerminal::Restore() {
  if (active != this) return;
  active = nullptr;
  UninstallSignalHandlers();
  curs_set(1);
  cursorMode_ = 1;
  endwin();
  if (screen_) {
    delscreen(static_cast<SCREEN*>(screen_));
    screen_ = nullptr;
  }
}

// Signal handlers only record events, and they are acted on here. On a resize the real size is
// read from the output terminal so curses learns it before everything is redrawn.
void CursesTerminal::TakeSignalledEvents() {
  int events = TakeTerminalEvents();
  if (events == 0 || active != this) return;
  if (events & kResized) {
    winsize size{};
    if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resize_term(size.ws_row, size.ws_col);
  }
  // Back from Ctrl-Z, or a new size: the whole screen is drawn again.
  clearok(curscr, TRUE);
  Repaint();
}

bool CursesTerminal::Fits() const { return LINES >= kScreenRows && COLS >= kScreenCols; }

// Forgets what is on screen so the next Present sends every cell; before any Present there is
// nothing to draw.
void CursesTerminal::Repaint() {
  shownValid_ = false;
  if (haveLast_) Present(last_, lastCursor_);
}

// The grid and cursor are kept even when inactive or too small, so Repaint can draw them later.
void CursesTerminal::Present(const Grid& grid, const CursorState& cursor) {
  last_ = grid;
  lastCursor_ = cursor;
  haveLast_ = true;
  if (!active) return;
  // The screen is cleared once on becoming too small, and a notice with the current size is shown
  // instead; shownValid_ false forces a full redraw once the screen fits.
  if (!Fits()) {
    if (!tooSmall_) {
      erase();
      tooSmall_ = true;
    }
    SetCursorMode(0);
    mvaddstr(0, 0, "Please enlarge this terminal to 80 x 25.");
    mvprintw(1, 0, "It is now %d x %d.  ", COLS, LINES);
    refresh();
    shownValid_ = false;
    return;
  }
  if (tooSmall_) {
    erase();
    tooSmall_ = false;
  }
  for (int row = 0; row < kScreenRows; ++row) {
    const int from = row * kScreenCols;
    // Rows that did not change since the last frame are passed over whole.
    static_assert(std::has_unique_object_representations_v<Cell>, "rows are compared as bytes");
    if (shownValid_ && std::memcmp(&grid[static_cast<size_t>(from)], &shown_[static_cast<size_t>(from)],
                                   kScreenCols * sizeof(Cell)) == 0)
      continue;
    // shown_ holds what the terminal shows, so only cells that differ are sent.
    for (int i = from; i < from + kScreenCols; ++i) {
      if (shownValid_ && shown_[i] == grid[i]) continue;
      CursesLook look = LookFor(grid[i].attr, mono_, sixteen_);
      // Each CP437 byte is drawn as its Unicode character, with the look from its attribute.
      wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(grid[i].ch)), 0};
      cchar_t cc;
      setcchar(&cc, text, static_cast<attr_t>(look.attrs), look.pair, nullptr);
      mvadd_wch(row, i - from, &cc);
    }
  }
  shown_ = grid;
  shownValid_ = true;
  if (cursor.visible) {
    SetCursorMode(cursor.startLine <= 1 ? 2 : 1);
    // Cursor rows and columns are 1-based, and curses counts from 0.
    move(cursor.row - 1, cursor.col - 1);
  } else {
    SetCursorMode(0);
  }
  refresh();
}

// cursorMode_ remembers curs_set's state so curs_set is only called on a change.
void CursesTerminal::SetCursorMode(int mode) {
  if (mode == cursorMode_) return;
  // Under tmux and screen "very visible" only changes the blink and leaves a
  // hidden cursor hidden: show it the normal way first.
  if (mode == 2 && cursorMode_ != 1) curs_set(1);
  curs_set(mode);
  cursorMode_ = mode;
}

// KEY_RESIZE redraws and gives no key. Key codes with no PC key are dropped silently, and
// characters with no CP437 byte are dropped with a beep.
std::optional<std::string> CursesTerminal::Translate(int kind, unsigned int wch) {
  if (kind == KEY_CODE_YES) {
    if (static_cast<int>(wch) == KEY_RESIZE) {
      Repaint();
      return std::nullopt;
    }
    std::string k = KeyForCursesCode(static_cast<int>(wch));
    if (k.empty()) return std::nullopt;
    return k;
  }
  std::string k = KeyForCharacter(wch);
  if (k.empty()) {
    // A character the PC's set cannot hold is refused like any other.
    Sound(0, 0);
    return std::nullopt;
  }
  return k;
}

// With wait, each pass blocks at most 200 ms, so resize and Ctrl-Z events are handled while no key
// comes. Without wait, it returns nullopt as soon as nothing is typed.
std::optional<std::string> CursesTerminal::ReadKey(bool wait) {
  for (;;) {
    // Held keys are handed out first, but only once the screen fits again.
    if (!tooSmall_ && !heldKeys_.empty()) {
      std::string key = heldKeys_.front();
      heldKeys_.pop_front();
      return key;
    }
    TakeSignalledEvents();
    timeout(wait ? 200 : 0);
    wint_t wch = 0;
    int kind = wget_wch(stdscr, &wch);
    if (kind == ERR) {
      // ERR with the input side gone: the terminal is restored and SIGHUP raised.
      if (InputEnded(inputFd_)) {
        // Nobody can type any more: end as a hang-up does, terminal restored.
        Restore();
        std::raise(SIGHUP);
      }
      if (!wait) return std::nullopt;
      // A terminal enlarged without a KEY_RESIZE is noticed here and drawn again.
      if (tooSmall_ && Fits()) Repaint();
      continue;
    }
    if (kind != KEY_CODE_YES && wch == 26) {
      // Ctrl-Z: the terminal is raw, so the key stops the program as the
      // terminal driver would have.
      std::raise(SIGTSTP);
      continue;
    }
    if (auto key = Translate(kind, static_cast<unsigned int>(wch))) {
      if (!tooSmall_) return key;
      // While the notice is up keys wait in the buffer, as typed-ahead keys do.
      heldKeys_.push_back(*key);
    }
    // While the notice is up, a non-waiting read gives nothing even after a key was held.
    if (!wait && tooSmall_) return std::nullopt;
  }
}

// Time and date come from the real clock.
double CursesTerminal::SecondsSinceMidnight() { return RealSecondsSinceMidnight(); }

CalendarDate CursesTerminal::Today() { return RealToday(); }

// Sleeps 10 ms per idle call.
void CursesTerminal::Idle() { napms(10); }

// Pitch and length are ignored: any sound is the terminal bell, unless HITBOOK_SOUND is off.
void CursesTerminal::Sound(int, double) {
  if (!quiet_) beep();
}
