/*
 * Tests the curses terminal layer. Curses key codes and wide characters are turned into PC key
 * strings, and those strings are decoded into named keys. PC colours map to ANSI colours and
 * attributes, and letters fold into the PC character set. PipedTerminal runs a real CursesTerminal
 * on bytes fed through a pipe and captures its output in a temporary file, so a test can check
 * both the keys read and what was sent back.
 */
#include <curses.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "kit/screen.h"
#include "text/cp437.h"
#include "pc/curses_terminal.h"

namespace {

// Cursor, paging, edit and F1 to F10 keys become PC keys, and Backspace and Enter become control
// characters. F11 and mouse events have no PC key and give an empty string.
TEST(KeyTranslation, CursesCodesBecomePcKeys) {
  struct Case {
    int code;
    std::string key;
  };
  for (const Case& c : {Case{KEY_UP, PcKey(KeyName::kUp)}, Case{KEY_DOWN, PcKey(KeyName::kDown)}, Case{KEY_LEFT, PcKey(KeyName::kLeft)},
                        Case{KEY_RIGHT, PcKey(KeyName::kRight)}, Case{KEY_HOME, PcKey(KeyName::kHome)}, Case{KEY_END, PcKey(KeyName::kEnd)},
                        Case{KEY_PPAGE, PcKey(KeyName::kPgUp)}, Case{KEY_NPAGE, PcKey(KeyName::kPgDn)}, Case{KEY_IC, PcKey(KeyName::kIns)},
                        Case{KEY_DC, PcKey(KeyName::kDel)}, Case{KEY_F(1), PcKey(KeyName::kF1)}, Case{KEY_F(10), PcKey(KeyName::kF10)},
                        Case{KEY_BACKSPACE, "\b"}, Case{KEY_ENTER, "\r"}, Case{KEY_F(11), ""},
                        Case{KEY_MOUSE, ""}})
    EXPECT_EQ(KeyForCursesCode(c.code), c.key) << c.code;
}

// DEL and BS both become backspace, and line feed and return both become "\r". Accented letters
// become their PC bytes, such as ü as 0x81. The euro sign is outside the set and gives an empty
// string.
TEST(KeyTranslation, CharactersBecomePcCharacters) {
  struct Case {
    unsigned int wch;
    std::string key;
  };
  for (const Case& c : {Case{3, "\x03"}, Case{127, "\b"}, Case{8, "\b"}, Case{'\n', "\r"}, Case{'\r', "\r"},
                        Case{27, "\x1b"}, Case{'q', "q"}, Case{0x00FC, "\x81"}, Case{0x00D1, "\xA5"},
                        Case{0x20AC, ""}})
    EXPECT_EQ(KeyForCharacter(c.wch), c.key) << c.wch;
}

// The real curses terminal reading the given bytes; `sent` collects what it writes.
struct PipedTerminal {
  // All input is written and the write end closed before the terminal starts, so reads reach end
  // of file after these bytes. LINES and COLUMNS set an 80 by 25 screen, and HITBOOK_SOUND is
  // removed so the caller's environment cannot change the output.
  explicit PipedTerminal(const std::string& bytes) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fds[1]);
    in = fdopen(fds[0], "r");
    out = std::tmpfile();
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
  // Flushing and rewinding first makes each call return everything written so far, so a test takes
  // the tail past an earlier result.
  std::string Sent() {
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

// The euro sign is dropped during the first ReadKey, with a bell written out, so that call returns
// "a". The ü then arrives as 0x81.
TEST(KeyTranslation, ACharacterThePcSetCannotHoldRingsTheBellAndIsDropped) {
  PipedTerminal t("\xE2\x82\xAC" "a" "\xC3\xBC");  // euro sign, a, u-umlaut
  std::string before = t.Sent();
  EXPECT_EQ(t.term->ReadKey(false), std::optional<std::string>("a"));
  EXPECT_NE(t.Sent().substr(before.size()).find('\a'), std::string::npos);
  EXPECT_EQ(t.term->ReadKey(false), std::optional<std::string>("\x81"));
}

// Extended keys start with a NUL byte, and LastCode gives the byte after it. For Down that byte is
// 'P'. Other keys give their own character code.
TEST(KeyTranslation, PcKeysDecodeOnceIntoNamedKeys) {
  struct Case {
    std::string pc;
    KeyName name;
    int lastCode;  // what the old prompts read of the key
  };
  for (const Case& c : {Case{"q", KeyName::kCharacter, 'q'}, Case{"\x1b", KeyName::kEsc, 27},
                        Case{"\r", KeyName::kEnter, 13}, Case{"\b", KeyName::kBackspace, 8},
                        Case{"\t", KeyName::kTab, 9}, Case{"\x03", KeyName::kCharacter, 3},
                        Case{"\x81", KeyName::kCharacter, 0x81}, Case{PcKey(KeyName::kDown), KeyName::kDown, 'P'},
                        Case{PcKey(KeyName::kF10), KeyName::kF10, 'D'}, Case{ExtKey(15), KeyName::kOtherExtended, 15}}) {
    Key key = DecodeKey(c.pc);
    EXPECT_EQ(key.name, c.name) << c.lastCode;
    EXPECT_EQ(key.LastCode(), c.lastCode);
    EXPECT_EQ(key.Extended(), c.pc[0] == '\0');
  }
}

// The PC and ANSI orders swap blue and red, so 3 becomes 6 and 14 becomes 11, while 2 stays 2.
TEST(Colours, PcColoursAreSwappedToAnsi) {
  EXPECT_EQ(PcToAnsiColour(1), 4);  // blue
  EXPECT_EQ(PcToAnsiColour(4), 1);  // red
  EXPECT_EQ(PcToAnsiColour(3), 6);  // cyan
  EXPECT_EQ(PcToAnsiColour(14), 11);
  EXPECT_EQ(PcToAnsiColour(2), 2);
}

// With the third flag set, 0x1F maps to colour pair 1 + 16 + 15 = 32. With the second flag set,
// attributes stand in for colour: 0x70 is reversed, bright 0x0F is bold, 0x01 is underlined and
// 0x4F is not reversed.
TEST(Colours, LooksOnEveryKindOfTerminal) {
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

namespace {

// A letter the PC's set lacks is typed and upper-cased as its plain letter;
// one it holds stays itself.
TEST(PcLetters, LettersWithoutAGlyphOrACapitalFoldToThePlainLetter) {
  EXPECT_EQ(UnicodeToCp437Folding(U'\u00C1'), 'A');  // Á
  EXPECT_EQ(UnicodeToCp437Folding(U'\u0141'), 'L');  // Ł
  EXPECT_EQ(UnicodeToCp437Folding(U'\u00E9'), 0x82);  // é is in the set
  EXPECT_EQ(UnicodeToCp437Folding(U'\u20AC'), -1);   // € is not a letter
  // í has no capital in the set and folds to I, while ü upper-cases to 0x9A.
  EXPECT_EQ(Cp437Upper(std::string("garc\xA1" "a mart\xA1" "n m\x81ller")), std::string("GARCIA MARTIN M\x9ALLER"));
  // A lone 0xED followed by a plain letter is not valid UTF-8, and the message names the byte.
  EXPECT_EQ(Cp437Problem("Garc\xED" "a"), "byte 0xED is not UTF-8 text (save the file as UTF-8)");
}

}  // namespace
