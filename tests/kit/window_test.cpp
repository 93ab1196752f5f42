/*
 * Checks the kit's text windows on the simulated 25-by-80 screen: where OPENWIND places a window
 * or which numbered error refuses it, and how frames, titles and shadows are drawn. It also covers
 * how closing restores the saved screen, how PRINTW and LINEW place text relative to the frame,
 * and the CP437–Unicode mapping behind the screen cells. KitErrorOf returns the line shown in the
 * error box; since an error ends the program, tests call ResetEverything and INITWIND before going
 * on.
 */
#include <gtest/gtest.h>

#include "kit/window.h"
#include "text/cp437.h"
#include "support/kit_fixture.h"

namespace {

// window is the window number; row, col, width and rows are the requested position and size;
// border is the border code.
struct OpenCase {
  int window, row, col, width, rows, border;
  int top, left;         // expected window position, when it opens
  std::string error;     // expected error line, when it does not
};

void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << "window " << c.window << " at " << c.row << "," << c.col << " size " << c.width << "x" << c.rows
      << " border " << c.border;
}

class OpenWindTable : public KitTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenWindTable, PlacesOrRefuses) {
  const OpenCase& c = GetParam();
  int row = c.row, col = c.col;
  std::string error = KitErrorOf(term, [&] { OPENWIND(c.window, "", row, col, c.width, c.rows, 0x1F, c.border); });
  EXPECT_EQ(error, c.error);
  if (c.error.empty()) {
    const ActiveWindow& a = Kit().act;
    // Borders of 100 and above add a title line and its separator, so the first print row lies two
    // rows lower.
    EXPECT_EQ(a.printTop, c.top + (c.border >= 100 ? 2 : 0));
    EXPECT_EQ(a.printLeft, c.left);
  }
}

// An out-of-range row or column centres the window: (25 - 23) div 2 + 1 = 2, and (80 - 34) div 2 +
// 1 = 24. Border 22 fails at columns 1 and 2 but fits at 3. A 10-wide window with border 12 fits
// at column 68 but not at 70 or 71. Windows 0 to 20 are accepted.
INSTANTIATE_TEST_SUITE_P(
    Geometry, OpenWindTable,
    ::testing::Values(
        OpenCase{1, 100, 1, 10, 24, 0, 1, 1, ""}, OpenCase{1, 100, 1, 10, 25, 0, 1, 1, ""},
        OpenCase{1, 100, 1, 10, 23, 0, 2, 1, ""}, OpenCase{1, 1, 100, 79, 3, 0, 1, 1, ""},
        OpenCase{1, 1, 100, 78, 3, 0, 1, 2, ""}, OpenCase{1, 1, 100, 34, 3, 0, 1, 24, ""},
        OpenCase{1, 5, 5, 3, 3, 2, 5, 5, ""},
        OpenCase{7, 5, 5, 2, 3, 2, 0, 0, "ERROR 4 - WINDOW # 7: WINDOW WON'T FIT"},
        OpenCase{7, 0, 5, 10, 3, 2, 0, 0, "ERROR 4 - WINDOW # 7: WINDOW WON'T FIT"},
        OpenCase{7, 23, 5, 10, 4, 2, 0, 0, "ERROR 4 - WINDOW # 7: WINDOW WON'T FIT"},
        OpenCase{3, 5, 5, 10, 4, 100, 0, 0, "ERROR 3 - WINDOW # 3: BAD BORDER DESIGNATION"},
        OpenCase{3, 5, 5, 10, 5, 143, 0, 0, "ERROR 3 - WINDOW # 3: BAD BORDER DESIGNATION"},
        OpenCase{3, 5, 5, 10, 5, 50, 0, 0, "ERROR 3 - WINDOW # 3: BAD BORDER DESIGNATION"},
        OpenCase{3, 5, 5, 10, 5, 142, 5, 5, ""},
        OpenCase{12, 5, 1, 10, 3, 22, 0, 0, "ERROR 5 - WINDOW # 12: SHADOW WON'T FIT"},
        OpenCase{12, 5, 2, 10, 3, 32, 0, 0, "ERROR 5 - WINDOW # 12: SHADOW WON'T FIT"},
        OpenCase{12, 5, 3, 10, 3, 22, 5, 3, ""},
        OpenCase{12, 5, 70, 10, 3, 12, 0, 0, "ERROR 5 - WINDOW # 12: SHADOW WON'T FIT"},
        OpenCase{12, 5, 71, 10, 3, 12, 0, 0, "ERROR 5 - WINDOW # 12: SHADOW WON'T FIT"},
        OpenCase{12, 5, 68, 10, 3, 12, 5, 68, ""},
        OpenCase{12, 1, 5, 10, 3, 42, 0, 0, "ERROR 5 - WINDOW # 12: SHADOW WON'T FIT"},
        OpenCase{21, 5, 5, 10, 3, 2, 0, 0, "ERROR 2 - WINDOW # 21: OUT OF RANGE"},
        OpenCase{-1, 5, 5, 10, 3, 2, 0, 0, "ERROR 2 - WINDOW # -1: OUT OF RANGE"},
        OpenCase{0, 5, 5, 10, 3, 2, 5, 5, ""}));

// After ResetKit even OPENWIND fails, with error 1.
TEST_F(KitTest, EveryOperationFailsBeforeInitialisation) {
  ResetKit();
  int row = 5, col = 5;
  EXPECT_EQ(KitErrorOf(term, [&] { OPENWIND(4, "", row, col, 10, 3, 7, 1); }),
            "ERROR 1 - WINDOW # 4: WINDOW MEMORY NOT SET");
}

TEST_F(KitTest, ErrorBoxIsCentredBlinkingAndEndsTheProgram) {
  std::string line = KitErrorOf(term, [] { PRINTW("x", 1, 1); });
  EXPECT_EQ(line, "ERROR 0 - NO ACTIVE WINDOW ");
  // "│ ERROR 0 - NO ACTIVE WINDOW  │" is 31 wide: (80 - 31) / 2 = 24.5 rounds to 24.
  EXPECT_EQ(TextAt(13, 24, 31), "\xB3 ERROR 0 - NO ACTIVE WINDOW  \xB3");
  EXPECT_EQ(TextAt(12, 24, 31), std::string(31, '\xC4'));
  // The box's text cells carry attribute 0xF0, and the bell rings once.
  EXPECT_EQ(AttrAt(13, 24), 0xF0);
  EXPECT_EQ(term.Bells(), 1);
}

// The two longest messages pin the box's start columns: the 62-wide box starts at 9, the 61-wide
// one at 10.
TEST_F(KitTest, WidestErrorBoxesStartInColumnsNineAndTen) {
  int row = 5, col = 5;
  OPENWIND(1, "", row, col, 10, 3, 7, 1);
  KitErrorOf(term, [] { PRINTW("x", 0, 1); });
  EXPECT_EQ(TextAt(13, 9, 62),
            "\xB3 ERROR 11 - PRINTW OR LINEW: BAD STRING LENGTH OR LOCATION  \xB3");
  ResetEverything();
  INITWIND(1, 2, 8, 1, 1);
  KitErrorOf(term, [] { SELWIND(15); });
  EXPECT_EQ(TextAt(13, 10, 61),
            "\xB3 ERROR 6 - WINDOW # 15: NON-EXISTENT OR SAVED VIA SAVEWIND \xB3");
}

TEST_F(KitTest, FrameTitleAndShadow) {
  // Row 10 is filled with 'x' in attribute 7, so the shadow's attribute change shows against known
  // cells.
  for (int c = 1; c <= 80; ++c) VideoCell(10, c) = Cell{'x', 7};
  int row = 5, col = 10;
  OPENWIND(3, "@Hi", row, col, 10, 6, 0x4F, 111);  // single frame, shadow lower right, title line
  EXPECT_EQ(TextAt(5, 10, 10), "\xDA" + std::string(8, '\xC4') + "\xBF");
  EXPECT_EQ(TextAt(6, 10, 10), "\xB3   Hi   \xB3");  // centred title, "@" not shown
  EXPECT_EQ(TextAt(7, 10, 10), "\xC3" + std::string(8, '\xC4') + "\xB4");
  EXPECT_EQ(TextAt(10, 10, 10), "\xC0" + std::string(8, '\xC4') + "\xD9");
  // The shadow changes attributes only: two columns to the right, one row below.
  EXPECT_EQ(AttrAt(6, 20), 8);
  EXPECT_EQ(AttrAt(6, 21), 8);
  EXPECT_EQ(AttrAt(5, 20), 7);
  EXPECT_EQ(AttrAt(11, 12), 8);
  EXPECT_EQ(AttrAt(11, 11), 7);
  EXPECT_EQ(TextAt(10, 20, 2), "xx");
  // Printing is relative to the line under the title separator.
  PRINTW("ab", 1, 1);
  // Interior row 1 is screen row 8, after the frame at 5, the title at 6 and the separator at 7.
  EXPECT_EQ(TextAt(8, 11, 2), "ab");
}

// Reopening window 2 saves the screen again, so closing it brings back the first "two" window
// rather than the screen from before it.
TEST_F(KitTest, ReopeningSavesTheScreenAgain) {
  int r1 = 3, c1 = 3, r2 = 5, c2 = 6;
  OPENWIND(1, "one", r1, c1, 20, 8, 0x1F, 12);
  OPENWIND(2, "two", r2, c2, 20, 8, 0x2F, 22);
  Grid withTwo = VideoGrid();
  OPENWIND(2, "two again", r2, c2, 20, 8, 0x3F, 22);
  CLOSWIND(2, 1);
  EXPECT_EQ(VideoGrid(), withTwo);  // as it was just before the second opening
}

TEST_F(KitTest, CloseInReverseOrderGivesBackTheScreen) {
  // A varied pattern across the whole screen, so any cell restored wrongly shows up.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) VideoCell(r, c) = Cell{static_cast<uint8_t>('a' + (r * c) % 26), 7};
  Grid before = VideoGrid();
  int r1 = 3, c1 = 3, r2 = 5, c2 = 6;
  OPENWIND(1, "one", r1, c1, 20, 8, 0x1F, 12);
  Grid afterFirst = VideoGrid();
  OPENWIND(2, "two", r2, c2, 20, 8, 0x2F, 32);
  CLOSWIND(2, 1);
  EXPECT_EQ(VideoGrid(), afterFirst);
  CLOSWIND(1, 1);
  EXPECT_EQ(VideoGrid(), before);
  // Once every window is closed, no window is active: -1.
  EXPECT_EQ(Kit().active, -1);
}

TEST_F(KitTest, WindowZeroIsNotSavedAndCannotBeClosed) {
  int row = 5, col = 5;
  OPENWIND(0, "", row, col, 10, 3, 7, 2);
  // Window 0 opens, but CLOSWIND treats 0 as out of range.
  EXPECT_EQ(KitErrorOf(term, [] { CLOSWIND(0, 1); }), "ERROR 2 - WINDOW # 0: OUT OF RANGE");
}

TEST_F(KitTest, ClosingAWindowNeverOpenedDoesNothing) {
  Grid before = VideoGrid();
  CLOSWIND(9, 1);
  EXPECT_EQ(VideoGrid(), before);
}

// Width 30 leaves 28 interior columns; column 100 asks for centring.
TEST_F(KitTest, PrintwCentringAndLocationCheck) {
  int row = 2, col = 2;
  OPENWIND(1, "", row, col, 30, 6, 7, 1);
  PRINTW(std::string(20, 'a'), 1, 100);
  EXPECT_EQ(TextAt(3, 2 + 5, 20), std::string(20, 'a'));  // (28 - 20) div 2 + 1 = 5
  PRINTW(std::string(27, 'b'), 2, 100);                  // too long to centre: column 1
  EXPECT_EQ(TextAt(4, 3, 27), std::string(27, 'b'));
  // Row 5 of a 6-row window is the bottom frame line, yet PRINTW accepts it. 29 characters are
  // more than the 28 interior columns and fail.
  PRINTW("z", 5, 1);  // the bottom frame line passes the check
  EXPECT_EQ(KitErrorOf(term, [] { PRINTW(std::string(29, 'c'), 1, 1); }),
            "ERROR 11 - PRINTW OR LINEW: BAD STRING LENGTH OR LOCATION ");
}

TEST_F(KitTest, PrintwRowsOutsideTheWindowFail) {
  int row = 2, col = 2;
  OPENWIND(1, "", row, col, 30, 6, 7, 1);
  // Row 0 fails; after a fresh setup, row 6 also fails.
  EXPECT_NE(KitErrorOf(term, [] { PRINTW("x", 0, 1); }), "");
  ResetEverything();
  INITWIND(1, 2, 8, 1, 1);
  row = 2, col = 2;
  OPENWIND(1, "", row, col, 30, 6, 7, 1);
  EXPECT_NE(KitErrorOf(term, [] { PRINTW("x", 6, 1); }), "");
}

TEST_F(KitTest, PrintSettingUncheckedOnceAndHotCharacter) {
  int row = 2, col = 2;
  OPENWIND(1, "", row, col, 30, 6, 0x07, 1);
  Kit().hotAttr = 0x4E;
  Kit().printSetting = 2;
  // With the hot attribute set, the character before "@" gets 0x4E and the rest keep the window's
  // 0x07, so " A@BC" fills four cells.
  PRINTW(" A@BC", 1, 1);
  EXPECT_EQ(TextAt(3, 3, 5), " ABC ");  // four cells
  EXPECT_EQ(AttrAt(3, 4), 0x4E);
  EXPECT_EQ(AttrAt(3, 5), 0x07);
  Kit().printSetting = 2;
  PRINTW(" A@", 2, 1);
  EXPECT_EQ(TextAt(4, 3, 3), " A@");  // nothing follows the "@": shown whole
  Kit().printSetting = 5;
  // With setting 5, 40 characters in a 28-column interior pass once. The identical call right
  // after fails, so the setting lasts for a single print.
  PRINTW(std::string(40, 'q'), 3, 1);  // unchecked
  EXPECT_NE(KitErrorOf(term, [] { PRINTW(std::string(40, 'q'), 3, 1); }), "");
}

TEST_F(KitTest, LinewJoinsTheFrame) {
  int row = 2, col = 2;
  OPENWIND(1, "", row, col, 10, 6, 7, 2);
  // Style 0 blanks the row and keeps the frame sides. Style 2 draws a double rule joined to the
  // double frame. Style 1 draws a single rule joined to it. LINEW refuses row 5.
  LINEW(2, 0);
  EXPECT_EQ(TextAt(4, 2, 10), "\xBA" + std::string(8, ' ') + "\xBA");
  LINEW(3, 2);
  EXPECT_EQ(TextAt(5, 2, 10), "\xCC" + std::string(8, '\xCD') + "\xB9");
  LINEW(1, 1);
  EXPECT_EQ(TextAt(3, 2, 10), "\xC7" + std::string(8, '\xC4') + "\xB6");
  EXPECT_NE(KitErrorOf(term, [] { LINEW(5, 1); }), "");
}

TEST_F(KitTest, ColrwindChangesLaterTextOnly) {
  int row = 2, col = 2;
  OPENWIND(1, "", row, col, 10, 4, 0x17, 1);
  COLRWIND(0x1E);
  PRINTW("hi", 1, 1);
  EXPECT_EQ(AttrAt(3, 3), 0x1E);
  // curAttr follows COLRWIND while openAttr keeps the attribute the window was opened with.
  EXPECT_EQ(Kit().table[1].curAttr, 0x1E);
  EXPECT_EQ(Kit().table[1].openAttr, 0x17);
}

TEST(Cp437, GlyphsAndControls) {
  EXPECT_EQ(Cp437ToUnicode(0x00), U' ');
  EXPECT_EQ(Cp437ToUnicode(0x01), U'☺');
  EXPECT_EQ(Cp437ToUnicode(0x1A), U'→');
  EXPECT_EQ(Cp437ToUnicode(0x7F), U'⌂');
  EXPECT_EQ(Cp437ToUnicode(0xAF), U'»');
  EXPECT_EQ(Cp437ToUnicode(0xC9), U'╔');
  EXPECT_EQ(Cp437ToUnicode(0xDB), U'█');
  EXPECT_EQ(UnicodeToCp437(U'Ü'), 0x9A);
  EXPECT_EQ(UnicodeToCp437(U'é'), 0x82);
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  // Bytes 0x00 and 0x20 both map to a space, so the round trip starts at 1 and skips 0x20.
  for (int b = 1; b < 255; ++b) {
    if (b == 0x20) continue;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
  }
}

}  // namespace
