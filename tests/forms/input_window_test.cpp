/*
 * Tests INPTWIND, the one-line prompt window, and the number formatter FMTNUM. Table cases queue
 * keys, call INPTWIND with a mode, width, allowed characters and default answer, and compare the
 * answer written back and the bells rung. The other tests check where the window draws its field,
 * how attributes are exchanged, that the screen and cursor are restored on return, and the
 * numbered errors for bad widths or modes. FMTNUM takes its decimal count from Input(), set before
 * each call.
 */
#include <gtest/gtest.h>

#include "forms/input_window.h"
#include "support/kit_fixture.h"

namespace {

// mode, width, allowed and defaultAnswer are INPTWIND's inputs; answer is what it leaves in its
// answer argument, and bells is how many times the terminal rang.
struct InputCase {
  std::string mode;
  int width;
  std::string allowed;
  std::string defaultAnswer;
  std::vector<std::string> keys;
  std::string answer;
  int bells;
};

void PrintTo(const InputCase& c, std::ostream* os) {
  *os << "mode " << c.mode << " width " << c.width << " default \"" << c.defaultAnswer << "\"";
}

class InputWindowTable : public KitTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputWindowTable, Answers) {
  const InputCase& c = GetParam();
  for (auto& k : c.keys) term.Key(k);
  // INPTWIND writes back through mode and answer, so it gets copies of the case's strings;
  // position 4,10 and attribute 112 are the same for every row.
  std::string mode = c.mode, allowed = c.allowed, answer = c.defaultAnswer;
  INPTWIND("Prompt: ", mode, 4, 10, c.width, 112, allowed, answer, 1);
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(term.Bells(), c.bells);
}

const std::string kEnd = PcKey(KeyName::kEnd), kLeft = PcKey(KeyName::kLeft), kDel = PcKey(KeyName::kDel), kIns = PcKey(KeyName::kIns);
// The characters allowed in the name cases: letters and digits, no space.
const std::string kNames = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

// In "U" mode the first letter typed replaces the default unless End moves past it, a leading
// space empties the answer, a letter outside allowed is dropped silently, and input stops at the
// width: nine keys give eight letters. Mode "2" pads to two places and drops a leading zero. When
// 1234.00 overflows width 6 it rings once and waits. The date rows ring on 02/29/85, month 13 or
// 1/1/79, and after the bell \x05 and Enter leave an empty answer.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputWindowTable,
    ::testing::Values(
        InputCase{"U", 1, "CM", "C", {"\r"}, "C", 0},
        InputCase{"U", 1, "CM", "C", {"m", "\r"}, "M", 0},
        InputCase{"U", 1, "CM", "C", {"x", "\r"}, "C", 0},         // refused silently
        InputCase{"U", 8, kNames, "  OLD ", {"\r"}, "OLD", 0},      // default trimmed
        InputCase{"U", 8, kNames, "OLD", {"n", "e", "w", "\x1b"}, "OLD", 0},
        InputCase{"U", 8, kNames, "OLD", {"n", "\r"}, "N", 0},       // first letter replaces
        InputCase{"U", 8, kNames, "OLD", {kEnd, "x", "\r"}, "OLDX", 0},
        InputCase{"U", 8, kNames, "OLD", {" ", "\r"}, "", 0},        // space empties
        InputCase{"U", 8, kNames, "OLD", {" ", " ", "a", "\r"}, "A", 0},
        InputCase{"U", 8, kNames, "", {"l", "e", "a", "g", "u", "e", "1", "2", "3", "\r"}, "LEAGUE12", 0},
        InputCase{"U", 8, kNames, "ABCD", {kEnd, "\b", "\b", "\r"}, "AB", 0},
        InputCase{"U", 8, kNames, "ABCD", {kEnd, kLeft, kLeft, kDel, "\r"}, "ABD", 0},
        InputCase{"U", 8, kNames, "ABCD", {kEnd, "\x05", "z", "\r"}, "Z", 0},
        InputCase{"U", 8, kNames, "ABCD", {kIns, "x", "\r"}, "XBCD", 0},  // overwrite
        InputCase{"A", 8, "", "", {"a", "B", "\r"}, "aB", 0},
        InputCase{"L", 8, "", "", {"A", "b", "\x9A", "\r"}, "ab\x81", 0},
        InputCase{"2", 6, "", "", {"1", "2", ".", "5", "\r"}, "12.50", 0},
        InputCase{"2", 6, "", "", {"1", "2", "3", "4", "\r", kEnd, "\b", "\r"}, "123.00", 1},
        InputCase{"2", 6, "", "", {"0", ".", "5", "\r"}, ".50", 0},
        InputCase{"2", 6, "", "", {"0", "\r"}, ".00", 0},
        InputCase{"0", 3, "", "", {"0", "0", "7", "\r"}, "7", 0},
        InputCase{"P0", 3, "", "", {"7", "\r"}, "007", 0},
        InputCase{"0P", 3, "", "", {"-", "7", "\r"}, "-07", 0},
        InputCase{"2", 6, "", "", {"1", "-", ".", "5", ".", "\r"}, "1.50", 0},
        InputCase{"D", 8, "", "", {"0", "2", "/", "2", "9", "/", "8", "4", "\r"}, "02/29/84", 0},
        InputCase{"D", 8, "", "", {"0", "2", "/", "2", "9", "/", "8", "5", "\r", "\x05", "\r"}, "", 1},
        InputCase{"D", 8, "", "", {"1", "3", "/", "0", "1", "/", "8", "5", "\r", "\x05", "\r"}, "", 1},
        InputCase{"D", 8, "", "", {"1", "/", "1", "/", "7", "9", "\r", "\x05", "\r"}, "", 1},
        InputCase{"D", 10, "", "", {"1", "2", "-", "3", "1", "-", "2", "0", "9", "9", "\r"}, "12-31-2099", 0},
        InputCase{"D", 8, "", "", {"\r"}, "", 0}));

// The first script has no keys, so INPTWIND throws ScriptEnded while its window is still drawn,
// and that screen is inspected; the mode comes back upper-cased.
TEST_F(KitTest, InputWindowLayoutAndRestoredScreen) {
  Grid before = VideoGrid();
  CursorState cursorBefore = VideoCursor();
  std::string mode = "u", allowed = "CM", answer = "C";
  EXPECT_THROW(INPTWIND("Monitor? ", mode, 4, 10, 1, 112, allowed, answer, 12), ScriptEnded);
  EXPECT_EQ(mode, "U");
  // Three rows, the prompt at row 1, column 2, the field right after it.
  EXPECT_EQ(TextAt(5, 10, 14), "\xBA Monitor? C \xBA");
  EXPECT_EQ(AttrAt(5, 21), 7);  // 112 with its colours exchanged
  // The cursor waits on the field's only cell.
  EXPECT_EQ(VideoCursor().row, 5);
  EXPECT_EQ(VideoCursor().col, 21);

  // Second half: a fresh screen, one Enter and attribute 1015. On return the grid and cursor row
  // equal those before the call, and the kit's context is back to 0.
  ResetEverything();
  INITWIND(1, 2, 8, 1, 1);
  before = VideoGrid();
  term.Type("\r");
  answer = "C";
  INPTWIND("Monitor? ", mode, 4, 10, 1, 1015, allowed, answer, 12);
  EXPECT_EQ(VideoGrid(), before);
  EXPECT_EQ(VideoCursor().row, cursorBefore.row);
  EXPECT_EQ(Kit().context, 0);
}

TEST_F(KitTest, InputWindowHighIntensityField) {
  std::string mode = "U", allowed = "", answer = "A";
  // With prompt "Q " and width 1 the field cell is column 14, while column 10, the window's left
  // edge, keeps the plain 15.
  EXPECT_THROW(INPTWIND("Q ", mode, 4, 10, 1, 1015, allowed, answer, 1), ScriptEnded);
  EXPECT_EQ(AttrAt(5, 14), 0x70 + 8);  // colour 15 exchanged, intensity bit set
  EXPECT_EQ(AttrAt(5, 10), 15);
}

TEST_F(KitTest, InputWindowFiveRowLayoutCentresTheField) {
  std::string mode = "U", allowed = "", answer = "";
  // This call draws the five-row layout. By the worked numbers below, the four-cell field starts
  // at column 18 and column 22, just past it, is back to 15.
  EXPECT_THROW(INPTWIND("Long prompt here", mode, 4, 10, 4, 15, allowed, answer, 102), ScriptEnded);
  // o = 16 - 4 = 12; the field starts at left + 6 + 2 on row top + 3.
  EXPECT_EQ(AttrAt(7, 18), 112);
  EXPECT_EQ(AttrAt(7, 22), 15);
}

TEST_F(KitTest, InputWindowErrors) {
  struct Case {
    std::string mode;
    int width;
    std::string error;
  };
  // Widths 0 and 80, 9 for a date and 2 for mode "2" raise error 41. An unknown, empty or doubled
  // mode, or P with U, raises 42.
  for (const Case& c : {Case{"A", 0, "ERROR 41 - INPTWIND: BAD FIELD WIDTH"},
                        Case{"A", 80, "ERROR 41 - INPTWIND: BAD FIELD WIDTH"},
                        Case{"D", 9, "ERROR 41 - INPTWIND: BAD FIELD WIDTH"},
                        Case{"2", 2, "ERROR 41 - INPTWIND: BAD FIELD WIDTH"},
                        Case{"X", 5, "ERROR 42 - INPTWIND: ILLEGAL FIELD CODE"},
                        Case{"", 5, "ERROR 42 - INPTWIND: ILLEGAL FIELD CODE"},
                        Case{"UU", 5, "ERROR 42 - INPTWIND: ILLEGAL FIELD CODE"},
                        Case{"PU", 5, "ERROR 42 - INPTWIND: ILLEGAL FIELD CODE"}}) {
    // Reset between cases, so one error's screen does not carry into the next.
    ResetEverything();
    INITWIND(1, 2, 8, 1, 1);
    std::string mode = c.mode, allowed, answer;
    // KitErrorOf runs the call and returns the error text it raised.
    EXPECT_EQ(KitErrorOf(term, [&] { INPTWIND("Q", mode, 4, 10, c.width, 15, allowed, answer, 1); }), c.error)
        << c.mode << " " << c.width;
  }
}

TEST(FmtNum, Table) {
  struct Case {
    int decimals;
    std::string in;
    int width;
    bool zeroFill;
    std::string out;
  };
  // Extra places are cut, not rounded ("3.456" to "3.4"). zeroFill pads to the width with the sign
  // kept in front ("-07"). A lone minus gives ".00", and an empty input stays empty.
  for (const Case& c : {Case{2, "12.5", 6, false, "12.50"}, Case{2, "1234", 6, false, "1234.00"},
                        Case{2, "0.5", 6, false, ".50"}, Case{2, "0", 6, false, ".00"},
                        Case{0, "007", 3, false, "7"}, Case{0, "7", 3, true, "007"},
                        Case{0, "-7", 3, true, "-07"}, Case{2, "-", 6, false, ".00"},
                        Case{1, "3.456", 6, false, "3.4"}, Case{0, "0", 3, false, "0"},
                        Case{2, "", 6, false, ""}}) {
    Input().decimals = c.decimals;
    EXPECT_EQ(FMTNUM(c.in, c.width, c.zeroFill), c.out) << c.in;
  }
}

}  // namespace
