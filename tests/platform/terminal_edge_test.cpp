/*
 * Tests how the curses terminal turns curses codes and wide characters into PC keys, how those
 * keys map to kit codes, and how PC colour attributes become curses pairs and attributes.
 * PipedTerminal feeds fixed bytes through a pipe into a real CursesTerminal and captures its
 * output in a temporary file, so a test can see a bell written while a key is read.
 */
#include <curses.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "kit/screen.h"
#include "platform/curses_terminal.h"

namespace {

TEST(KeyTranslation, CursesCodesBecomePcKeys) {
  struct Case {
    int code;
    std::string key;
  };
  // F11 and mouse events have no PC key and give "".
  for (const Case& c : {Case{KEY_UP, ExtKey(72)}, Case{KEY_DOWN, ExtKey(80)}, Case{KEY_LEFT, ExtKey(75)},
                        Case{KEY_RIGHT, ExtKey(77)}, Case{KEY_HOME, ExtKey(71)}, Case{KEY_END, ExtKey(79)},
                        Case{KEY_PPAGE, ExtKey(73)}, Case{KEY_NPAGE, ExtKey(81)}, Case{KEY_IC, ExtKey(82)},
                        Case{KEY_DC, ExtKey(83)}, Case{KEY_F(1), ExtKey(59)}, Case{KEY_F(10), ExtKey(68)},
                        Case{KEY_BACKSPACE, "\b"}, Case{KEY_ENTER, "\r"}, Case{KEY_F(11), ""},
                        Case{KEY_MOUSE, ""}})
    EXPECT_EQ(KeyForCursesCode(c.code), c.key) << c.code;
}

TEST(KeyTranslation, CharactersBecomePcCharacters) {
  struct Case {
    unsigned int wch;
    std::string key;
  };
  // Both 127 and 8 become backspace, both newline and CR become "\r", and the euro sign has no PC
  // code, so it gives "".
  for (const Case& c : {Case{3, "\x03"}, Case{127, "\b"}, Case{8, "\b"}, Case{'\n', "\r"}, Case{'\r', "\r"},
                        Case{27, "\x1b"}, Case{'q', "q"}, Case{0x00FC, "\x81"}, Case{0x00D1, "\xA5"},
                        Case{0x20AC, ""}})
    EXPECT_EQ(KeyForCharacter(c.wch), c.key) << c.wch;
}

// The real curses terminal reading the given bytes; `sent` collects what it writes.
struct PipedTerminal {
  // The write end is closed after the bytes, so reads meet end of input once they are used up.
  explicit PipedTerminal(const std::string& bytes) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fds[1]);
    in = fdopen(fds[0], "r");
    // A temporary file, so everything the terminal writes can be read back.
    out = std::tmpfile();
    // A pipe has no window size, so curses takes 25 by 80 from these variables.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    unsetenv("HITBOOK_SOUND");
    term = new CursesTerminal("xterm-256color", out, in);
  }
  ~PipedTerminal() {
    delete term;
    std::fclose(in);
    std::fclose(out);
  }
  std::string Sent() {
    // Flushed before rewinding; each call returns all output from the start, so callers cut off
    // what an earlier call returned.
    std::fflush(out);
    std::string all;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) all += static_cast<char>(c);
    return all;
  }
  FILE* in = nullptr;
  FILE* out = nullptr;
  CursesTerminal* term = nullptr;
};

TEST(KeyTranslation, ACharacterThePcSetCannotHoldRingsTheBellAndIsDropped) {
  PipedTerminal t("\xE2\x82\xAC" "a" "\xC3\xBC");  // euro sign, a, u-umlaut
  // Output written while the terminal was set up is set aside, so only what the reads write is
  // searched for the bell.
  std::string before = t.Sent();
  // The euro sign is dropped with a bell, so the first key read is "a".
  EXPECT_EQ(t.term->ReadKey(false), std::optional<std::string>("a"));
  EXPECT_NE(t.Sent().substr(before.size()).find('\a'), std::string::npos);
  EXPECT_EQ(t.term->ReadKey(false), std::optional<std::string>("\x81"));
}

TEST(KeyTranslation, KitKeyCodes) {
  EXPECT_EQ(KitKeyCode("q"), 81);
  EXPECT_EQ(KitKeyCode("\x1b"), 27);
  // "q" gives 81, the code of Q, plain bytes give their value, and extended keys come back
  // negated.
  EXPECT_EQ(KitKeyCode(ExtKey(80)), -80);
  EXPECT_EQ(KitKeyCode("\x03"), 3);
}

TEST(Colours, PcColoursAreSwappedToAnsi) {
  // The red and blue bits swap between PC and ANSI order: 1 and 4 trade places, 3 becomes 6, 2
  // stays, and 14 (8 + 6) becomes 11 (8 + 3).
  EXPECT_EQ(PcToAnsiColour(1), 4);  // blue
  EXPECT_EQ(PcToAnsiColour(4), 1);  // red
  EXPECT_EQ(PcToAnsiColour(3), 6);  // cyan
  EXPECT_EQ(PcToAnsiColour(14), 11);
  EXPECT_EQ(PcToAnsiColour(2), 2);
}

TEST(Colours, LooksOnEveryKindOfTerminal) {
  // 0x1F is background 1 and foreground 15, giving pair 1 + 16 * 1 + 15 = 32.
  EXPECT_EQ(LookFor(0x1F, false, true).pair, 1 + 16 + 15);
  EXPECT_EQ(LookFor(0x07, false, false).pair, 0);  // the terminal's own grey on black
  EXPECT_TRUE(LookFor(0x1F, false, false).attrs & A_BOLD);
  EXPECT_TRUE(LookFor(0xF0, false, true).attrs & A_BLINK);
  EXPECT_TRUE(LookFor(0x70, true, false).attrs & A_REVERSE);
  EXPECT_TRUE(LookFor(0x0F, true, false).attrs & A_BOLD);
  EXPECT_TRUE(LookFor(0x01, true, false).attrs & A_UNDERLINE);
  EXPECT_EQ(LookFor(0x4F, true, false).attrs & A_REVERSE, 0u);
}

}  // namespace
