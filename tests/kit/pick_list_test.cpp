/*
 * Exercises the kit's scrolling pick list SCRLWIND and its answer prompt GETANS on KitTest's
 * simulated terminal. Keys are queued on `term` before each call, because the call consumes them
 * and returns; the screen's text and attributes are read back afterwards with TextAt and AttrAt.
 * The options string chooses the mode. The selection argument carries the starting item in and the
 * chosen item out. Table-driven cases cover bar movement, paging, wrapping and bell counts, and
 * the error tests pin the exact error lines.
 */
#include <gtest/gtest.h>

#include "kit/answer_prompt.h"
#include "kit/pick_list.h"
#include "support/kit_fixture.h"

namespace {

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

// Window 4 sits at row 2, column 10, so interior row r is screen row 2 + r. Item text starts at
// column 12, one column after a mark column at 11.
class PickList : public KitTest {
 protected:
  // A window whose interior has `pageRows` rows; frame style 1.
  void Open(int pageRows, int width = 20) {
    // Height is pageRows + 2 so that the two frame lines leave exactly pageRows interior rows.
    int row = 2, col = 10;
    OPENWIND(4, "", row, col, width, pageRows + 2, 0x1F, 1);
  }
  // The item shown on interior row r.
  std::string Shown(int r) { return TextAt(2 + r, 12, 8); }
  bool Barred(int r) { return AttrAt(2 + r, 12) == 0x71; }  // 0x1F reversed, blink dropped
};

// count items in a window of pageRows interior rows; the bar starts on item start, and the keys
// are pressed before Enter.
struct MoveCase {
  int count, pageRows, start;
  std::vector<std::string> keys;
  int current;                // where the bar ends
  int firstShown;             // item on the top row
  int bells;
};

// Lets gtest name a failing case by its sizes instead of by raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.count << " items, page " << c.pageRows << ", from " << c.start << ", " << c.keys.size() << " keys";
}

class PickListMoves : public PickList, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PickListMoves, EndsOnTheRightItemAndPage) {
  const MoveCase& c = GetParam();
  Open(c.pageRows);
  for (auto& k : c.keys) term.Key(k);
  // Enter is queued after the moves so SCRLWIND returns with the bar's final item.
  term.Type("\r");
  auto items = Numbered(c.count);
  std::string options;
  int selection = c.start;
  SCRLWIND(items, c.count, options, selection, 0);
  EXPECT_EQ(selection, c.current);
  // The name is padded and cut to the 8 cells Shown reads: "Item 7" becomes "Item 7  " and "Item
  // 15" becomes "Item 15 ".
  EXPECT_EQ(Shown(1), ("Item " + std::to_string(c.firstShown) + "   ").substr(0, 8));
  EXPECT_EQ(term.Bells(), c.bells);
}

const std::string kDown = PcKey(KeyName::kDown), kUp = PcKey(KeyName::kUp), kPgDn = PcKey(KeyName::kPgDn), kPgUp = PcKey(KeyName::kPgUp),
                  kHome = PcKey(KeyName::kHome), kEnd = PcKey(KeyName::kEnd), kF1 = PcKey(KeyName::kF1);

// With 20 items on 6 rows: PgDn from item 3 ends on 12 with 7 on top, so the bar is on the last of
// rows 7–12. PgUp from 20 ends on 9 with 9 on top. PgDn in a 5-item list that fits ends on the
// last item.
INSTANTIATE_TEST_SUITE_P(
    Moves, PickListMoves,
    ::testing::Values(
        MoveCase{3, 3, 3, {kDown}, 1, 1, 0},       // wraps when the list fits
        MoveCase{3, 3, 1, {kUp}, 3, 1, 0},
        MoveCase{20, 6, 20, {kDown}, 20, 15, 1},   // no wrap in a long list
        MoveCase{20, 6, 1, {kUp}, 1, 1, 1},
        MoveCase{20, 6, 3, {kPgDn}, 12, 7, 0},
        MoveCase{20, 6, 20, {kPgUp}, 9, 9, 0},
        MoveCase{5, 6, 2, {kPgDn}, 5, 1, 0},
        MoveCase{20, 6, 5, {kEnd, kHome}, 1, 1, 0},
        MoveCase{20, 6, 1, {kHome}, 1, 1, 1},       // no move: the signal
        MoveCase{20, 6, 1, {kF1}, 1, 1, 1},
        MoveCase{1, 6, 1, {kDown, kUp}, 1, 1, 2},
        MoveCase{20, 6, 0, {}, 1, 1, 0},            // out of range starts on item 1
        MoveCase{20, 6, 21, {}, 1, 1, 0},
        MoveCase{20, 6, 6, {kDown}, 7, 2, 0},       // scrolls one row
        MoveCase{20, 6, 10, {}, 10, 5, 0}));        // starts with the page ending on it

// With 20 items, 8 rows and item 10 current, the marker is on interior row 4, and row 1 keeps the
// plain frame character.
TEST_F(PickList, ScrollMarkerFollowsTheCurrentItem) {
  Open(8);
  term.Type("\r");
  auto items = Numbered(20);
  std::string options;
  int selection = 10;
  SCRLWIND(items, 20, options, selection, 0);
  // The marker sits in the right frame column (window column W - 1 = 29).
  EXPECT_EQ(TextAt(2 + 4, 29, 1), "\x12");
  EXPECT_EQ(TextAt(2 + 1, 29, 1), "\xB3");
}

// Lowercase "s" comes back as "S". After Down and Enter, item 2 carries the mark in column 11,
// item 1 has a blank there, and the bar is no longer drawn on row 2.
TEST_F(PickList, ModeSKeepsTheChoiceMarkedAndTabGivesMinusOneForOneItem) {
  Open(6);
  term.Key(kDown);
  term.Type("\r");
  auto items = Numbered(4);
  std::string options = "s";
  int selection = 1;
  SCRLWIND(items, 4, options, selection, 0);
  EXPECT_EQ(options, "S");
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(TextAt(4, 11, 1), "\xAF");
  EXPECT_EQ(TextAt(3, 11, 1), " ");
  EXPECT_FALSE(Barred(2));

  // Tab with a single item returns -1 instead of an item number.
  term.Type("\t");
  auto one = Numbered(1);
  selection = 1;
  SCRLWIND(one, 1, options, selection, 0);
  EXPECT_EQ(selection, -1);
}

// 'l' picks Blueberry, item 4, at once without Enter.
TEST_F(PickList, ModeAHotKeysChooseAtOnce) {
  Open(6);
  std::vector<std::string> items = {"Apple", "Banana", "Cherry", "Bl@ueberry"};
  term.Type("l");  // the hot key is the character before the "@"
  std::string options = "A";
  int selection = 1;
  SCRLWIND(items, 4, options, selection, 0);
  EXPECT_EQ(selection, 4);
  EXPECT_EQ(TextAt(6, 12, 10), "Blueberry ");  // the "@" is not shown

  // 'x' matches no hot key and rings the bell once. 'b' then picks Banana, item 2: the match
  // ignores case, and Blueberry's hot key is 'l', not 'b'.
  term.Type("x");
  term.Type("b");
  selection = 1;
  SCRLWIND(items, 4, options, selection, 0);
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(term.Bells(), 1);
}

// 'q' rings the bell. The blank, which every item starts with, chooses the current item 2.
TEST_F(PickList, BlankHotKeysChooseTheCurrentItemInModeA) {
  Open(6);
  std::vector<std::string> items = {" one", " two", " three"};
  term.Type("q ");
  std::string options = "A";
  int selection = 2;
  SCRLWIND(items, 3, options, selection, 0);
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(term.Bells(), 1);
}

// Three keys leave the bar three items down, on item 4, with items 1 and 2 marked. The options
// string returns one character per item: the mark or a blank.
TEST_F(PickList, ModeMMarksAndReturnsTheMarks) {
  Open(6);
  term.Type("+");
  term.Key(PcKey(KeyName::kIns));
  term.Type("-\r");
  auto items = Numbered(4);
  std::string options = "M";
  int selection = 1;
  SCRLWIND(items, 4, options, selection, 0);
  EXPECT_EQ(options, "\x1A\x1A  ");
  EXPECT_EQ(selection, 4);

  term.Type(" \r");  // space marks all, Enter returns the marks
  options = "M";
  SCRLWIND(items, 4, options, selection, 0);
  EXPECT_EQ(options, "\x1A\x1A\x1A\x1A");
  // Options is set back to "M", so no marks carry over; Enter with nothing marked returns an empty
  // string.
  term.Type("\r");
  options = "M";
  SCRLWIND(items, 4, options, selection, 0);
  EXPECT_EQ(options, "");
}

// View mode draws every item and returns without reading a key. The out-of-range selection 0 comes
// back as 1.
TEST_F(PickList, ViewModeDrawsAndReturns) {
  Open(6);
  auto items = Numbered(3);
  std::string options = "V";
  int selection = 0;
  SCRLWIND(items, 3, options, selection, 0);
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(Shown(3), "Item 3  ");
  EXPECT_EQ(term.KeysLeft(), 0u);
}

// Width 12 leaves 10 interior columns (11–20). Text gets W - 4 = 8 of them, after the mark column
// and before a blank and the marker.
TEST_F(PickList, LongItemsAreCutAndShortOnesPadded) {
  Open(6, 12);
  std::vector<std::string> items = {"abcdefghijklmnop", "x"};
  term.Type("\x1b");
  std::string options;
  int selection = 1;
  SCRLWIND(items, 2, options, selection, 0);
  // Escape returns selection 0.
  EXPECT_EQ(selection, 0);
  EXPECT_EQ(TextAt(3, 11, 11), " abcdefgh \x19");  // mark, W - 4 = 8 visible, a blank, the marker
  EXPECT_EQ(AttrAt(3, 20), 0x71);                 // the bar covers the whole interior
}

// "-" is drawn as a rule that starts in the frame column 10. Down from item 1 passes over it to
// item 3.
TEST_F(PickList, SeparatorsAreRulesAndAreSkipped) {
  Open(6);
  std::vector<std::string> items = {"one", "-", "three"};
  term.Key(kDown);
  term.Type("\r");
  std::string options;
  int selection = 1;
  SCRLWIND(items, 3, options, selection, 0);
  EXPECT_EQ(selection, 3);
  EXPECT_EQ(TextAt(4, 10, 3), "\xC3\xC4\xC4");
}

// Without an open window the call fails with error 0. Each error ends the program, so the kit is
// reset and reinitialised before the next case: a count of 3 with 2 items, 0 entries, then a
// window only 4 wide.
TEST_F(PickList, Errors) {
  auto items = Numbered(2);
  std::string options;
  int selection = 1;
  EXPECT_EQ(KitErrorOf(term, [&] { SCRLWIND(items, 2, options, selection, 0); }), "ERROR 0 - NO ACTIVE WINDOW ");
  ResetEverything();
  INITWIND(1, 2, 8, 1, 1);
  Open(6);
  EXPECT_EQ(KitErrorOf(term, [&] { SCRLWIND(items, 3, options, selection, 0); }),
            "ERROR 21 - SCRLWIND: ARRAY DIM. ERROR");
  ResetEverything();
  INITWIND(1, 2, 8, 1, 1);
  Open(6);
  EXPECT_EQ(KitErrorOf(term, [&] { SCRLWIND(items, 0, options, selection, 0); }),
            "ERROR 22 - SCRLWIND: ENTRIES LESS THAN 1");
  ResetEverything();
  INITWIND(1, 2, 8, 1, 1);
  Open(6, 4);
  EXPECT_EQ(KitErrorOf(term, [&] { SCRLWIND(items, 2, options, selection, 0); }),
            "ERROR 23 - SCRLWIND: MIN. WIDTH = 5");
}

// allowed lists the keys GETANS accepts, keys are pressed in order, and answer is what it must
// return.
struct AnswerCase {
  std::string allowed;
  std::vector<std::string> keys;
  std::string answer;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << "allowed \"" << c.allowed << "\""; }

class GetAnsTable : public KitTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(GetAnsTable, Answers) {
  for (auto& k : GetParam().keys) term.Key(k);
  std::string answer = "?";
  int row = 15, col = 4;
  GETANS("Create a New League? (Y/N)", GetParam().allowed, answer, row, col, 112, 2);
  EXPECT_EQ(answer, GetParam().answer);
}

// A lowercase y is returned as "Y", even when only "YN" is allowed. Unlisted keys and arrows are
// passed over. Escape is returned as itself. With nothing allowed, the first key ends the prompt
// with an empty answer.
INSTANTIATE_TEST_SUITE_P(Keys, GetAnsTable,
                         ::testing::Values(AnswerCase{"YyNn", {"y"}, "Y"},
                                           AnswerCase{"YyNn", {"x", "n"}, "N"},
                                           AnswerCase{"YyNn", {"\x1b"}, "\x1b"},
                                           AnswerCase{"YyNn", {PcKey(KeyName::kUp), "Y"}, "Y"},
                                           AnswerCase{"YN", {"y"}, "Y"},
                                           AnswerCase{"", {PcKey(KeyName::kDown)}, ""}));

// Row and column 100 are out of range, so the 3-row, 30-column prompt box is centred and the
// position is written back. The width is the 26-character prompt, a blank on each side and the two
// frame columns.
TEST_F(KitTest, GetAnsWindowAndWhatItLeavesBehind) {
  int wr = 3, wc = 3;
  OPENWIND(5, "", wr, wc, 40, 10, 0x1F, 1);
  Grid before = VideoGrid();
  term.Type("Y");
  std::string answer;
  int row = 100, col = 100;
  GETANS("Create a New League? (Y/N)", "YyNn", answer, row, col, 112, 2);
  EXPECT_EQ(row, 12);  // (25 - 3) div 2 + 1
  EXPECT_EQ(col, 26);  // (80 - 30) div 2 + 1
  // The prompt leaves the screen, the active window and the context as they were, and rings the
  // bell once.
  EXPECT_EQ(VideoGrid(), before);
  EXPECT_EQ(Kit().active, 5);
  EXPECT_EQ(Kit().context, 0);
  EXPECT_EQ(term.Bells(), 1);
  PRINTW("after", 1, 1);  // goes to the window active before the prompt
  EXPECT_EQ(TextAt(4, 4, 5), "after");
}

TEST_F(KitTest, GetAnsShowsThePromptInsideTheFrame) {
  std::string answer;
  int row = 15, col = 4;
  // With no keys queued the prompt box stays drawn while the script ends: a 30-wide frame at row
  // 15, column 4, with attribute 112 on the text.
  EXPECT_THROW(GETANS("Create a New League? (Y/N)", "YyNn", answer, row, col, 112, 2), ScriptEnded);
  EXPECT_EQ(TextAt(15, 4, 30), "\xC9" + std::string(28, '\xCD') + "\xBB");
  EXPECT_EQ(TextAt(16, 4, 30), "\xBA Create a New League? (Y/N) \xBA");
  EXPECT_EQ(AttrAt(16, 6), 112);
}

TEST_F(KitTest, GetAnsErrorsNameTheAnswerPrompt) {
  std::string answer;
  // Column 60 plus a 30-wide box passes column 80, so the box will not fit. Border 102 is then
  // rejected.
  int row = 15, col = 60;
  EXPECT_EQ(KitErrorOf(term, [&] { GETANS("Create a New League? (Y/N)", "YN", answer, row, col, 112, 2); }),
            "ERROR 4 - GETANS: WINDOW WON'T FIT");
  ResetEverything();
  INITWIND(1, 2, 8, 1, 1);
  row = 15, col = 4;
  EXPECT_EQ(KitErrorOf(term, [&] { GETANS("Sure?", "YN", answer, row, col, 112, 102); }),
            "ERROR 3 - GETANS: BAD BORDER DESIGNATION");
}

}  // namespace
