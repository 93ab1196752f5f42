/*
 * Drives the full-screen form editor with scripted keys and checks the field texts, the current
 * field and the screen. Keys are queued on the fake terminal before EditForm runs. When they run
 * out a ScriptEnded is thrown, which Edit swallows, so each test sees the editor as the last key
 * left it. Editor() exposes the texts, the current field and the cursor position, and ResetEditor
 * separates several scripts within one test. Form 2 is the game form with three-cell number
 * fields, and form 3 is the player form.
 */
#include <gtest/gtest.h>

#include "forms/field_editor.h"
#include "forms/field_checks.h"
#include "forms/forms.h"
#include "base/program_state.h"
#include "base/screen_commands.h"
#include "support/kit_fixture.h"

namespace {

// Named keys as the byte sequences PcKey gives, so scripts can mix them freely with plain
// characters.
const std::string kLeft = PcKey(KeyName::kLeft), kRight = PcKey(KeyName::kRight), kHome = PcKey(KeyName::kHome), kEnd = PcKey(KeyName::kEnd),
                  kIns = PcKey(KeyName::kIns), kDel = PcKey(KeyName::kDel), kUp = PcKey(KeyName::kUp), kDown = PcKey(KeyName::kDown), kF1 = PcKey(KeyName::kF1);

class FieldEditor : public KitTest {
 protected:
  // Runs the form with the keys; the session ends where the keys run out.
  void Edit(int form, bool clear, const std::vector<std::string>& keys) {
    // Every key is queued before EditForm starts, and the editor reads them as if typed.
    for (auto& k : keys) term.Key(k);
    try {
      // clear true starts from blank fields; the text tests pass false so the editor shows the
      // value already in vars.lastName.
      EditForm(vars, form, clear);
    } catch (const ScriptEnded&) {
    }
  }
  FormVariables vars;
  // Fields are numbered from 1 as on the forms, hence the minus one into the editor's zero-based
  // texts.
  std::string TextOf(int field) { return Editor().texts[static_cast<size_t>(field - 1)]; }
};

struct KeysCase {
  std::vector<std::string> keys;
  std::string text;  // field 1 of the game form afterwards
  int current;       // the field being edited
};

// Gives gtest a short readable description of each table row when a case fails.
void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.keys.size() << " keys to \"" << c.text << "\""; }

class NumberField : public FieldEditor, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(NumberField, KeysGiveTheText) {
  Edit(2, true, GetParam().keys);
  EXPECT_EQ(TextOf(1), GetParam().text);
  EXPECT_EQ(Editor().current, GetParam().current);
}

// Field 1 is right-aligned, so digits shift in from the right: "5","7" reads " 57". A third digit
// fills the field, which is then checked and left for field 2. Left stops on the first blank cell.
// Ins after 5 shifts in a zero, giving " 50". Up from field 1 wraps to field 11, and F1, Tab and
// \x01 change nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberField,
    ::testing::Values(KeysCase{{}, "  0", 1}, KeysCase{{"5"}, "  5", 1}, KeysCase{{"5", "7"}, " 57", 1},
                      KeysCase{{"5", "7", "2"}, "572", 2},                 // full: tested and left
                      KeysCase{{"5", "7", kDel}, "  5", 1},                // Del takes the last digit typed
                      KeysCase{{"5", kHome, "7", kEnd}, " 57", 1},         // Home and End do nothing
                      KeysCase{{"5", kLeft, kLeft, "7"}, " 75", 1},        // Left stops on the first blank
                      KeysCase{{"-", "5"}, " -5", 1},
                      KeysCase{{"5", "-"}, " 5-", 1},                       // left of the cursor is blank
                      KeysCase{{"5", "\r"}, "  5", 2}, KeysCase{{kDown}, "  0", 2},
                      KeysCase{{kUp}, "  0", 11},                           // before field 1: the last
                      KeysCase{{"5", kIns}, " 50", 1},
                      KeysCase{{kF1, "\t", "\x01", "5"}, "  5", 1}));

// Values reach vars only once Esc has passed the checks. The Enters step through fields 1 to 3,
// and Down skips field 4, so the last 1 lands in field 5, gameEntry[4], while gameEntry[3] stays
// untouched.
TEST_F(FieldEditor, TypedFiguresReachTheVariablesAfterEsc) {
  Edit(2, true, {"4", "\r", "2", "\r", "1", "\r", kDown, "1", "\x1b"});
  auto& g = vars.gameEntry;
  EXPECT_EQ(g[0], 4);
  EXPECT_EQ(g[1], 2);
  EXPECT_EQ(g[2], 1);
  EXPECT_EQ(g[4], 1);
  // The checking notice is gone once the checks pass: no piece of it is
  // left to show around the questions that follow.
  EXPECT_EQ(Row(25).find("WAIT"), std::string::npos) << Row(25);
}

// The refusal paints kNumericMessage on row 25 from column 11 in 0x70 and sounds 500 Hz, leaving "
// 0". The second script shows the next key clears the whole row and is still handled, so the 5
// lands.
TEST_F(FieldEditor, ALetterInANumberFieldIsRefusedWithAMessage) {
  Edit(2, true, {"x"});
  EXPECT_EQ(TextAt(25, 11, 59), kNumericMessage);
  EXPECT_EQ(AttrAt(25, 11), 0x70);
  ASSERT_FALSE(term.Sounds().empty());
  EXPECT_EQ(term.Sounds().back().hz, 500);
  EXPECT_EQ(TextOf(1), "  0");
  ResetEditor();
  Edit(2, true, {"x", "5"});  // the next key blanks row 25 and is handled
  EXPECT_EQ(TextAt(25, 1, 79), std::string(79, ' '));
  EXPECT_EQ(TextOf(1), "  5");
}

// The minus is accepted while typing; the field's minimum of 0 is checked only on Enter, so the
// editor stays on field 1 with the minimum message at column 18.
TEST_F(FieldEditor, NegativeValueIsRefusedOnLeaving) {
  Edit(2, true, {"-", "5", "\r"});
  EXPECT_EQ(Editor().current, 1);
  std::string message = " The minimum value allowed in this field is  0";
  EXPECT_EQ(TextAt(25, 18, static_cast<int>(message.size())), message);
}

// With teamCount 12 the third field's maximum is 12, so 15 fails. Esc then checks every field,
// returns to field 3 and writes nothing into vars, though field 1's text is already upper-cased.
TEST_F(FieldEditor, EscChecksEveryFieldAndReturnsToTheFailingOne) {
  CurrentLeague().teamCount = 12;
  Edit(3, true, {"s", "m", "i", "t", "h", "\r", "j", "o", "e", "\r", "1", "5", "\x1b"});
  EXPECT_EQ(Editor().current, 3);
  std::string message = " The maximum value allowed in this field is  12";
  EXPECT_EQ(TextAt(25, 17, static_cast<int>(message.size())), message);
  EXPECT_TRUE(vars.lastName.empty());  // nothing written back
  EXPECT_EQ(TextOf(1).substr(0, 5), "SMITH");
}

// Backspace on the first cell of field 1 wraps to the last field, 3. Inside a field it only moves
// the cursor back, leaving the typed A. On the first cell of field 2 it goes back to field 1.
TEST_F(FieldEditor, BackspaceOnTheFirstCellGoesToThePreviousField) {
  Edit(3, true, {"\b"});
  EXPECT_EQ(Editor().current, 3);  // from field 1 to the last
  ResetEditor();
  Edit(3, true, {"\r", "a", "\b"});
  EXPECT_EQ(Editor().current, 2);  // Backspace moves the cursor only
  EXPECT_EQ(Editor().position, 1);
  EXPECT_EQ(TextOf(2).substr(0, 1), "A");
  ResetEditor();
  Edit(3, true, {"\r", "\b"});
  EXPECT_EQ(Editor().current, 1);
}

TEST_F(FieldEditor, EnterOnTheLastFieldGoesToTheFirst) {
  Edit(3, true, {"\r", "\r", "\r"});
  EXPECT_EQ(Editor().current, 1);
}

// Each script starts from the same twenty-letter name with clear false. Ins on the first cell
// shifts the text right and drops the last letter, and Del pulls it left and pads a blank. The z
// replaces T on the last cell and carries the cursor into field 2, where Home, Right and q act.
TEST_F(FieldEditor, TextFieldsOverwriteInsertAndDelete) {
  vars.lastName = "ABCDEFGHIJKLMNOPQRST";
  Edit(3, false, {"x", "y"});
  EXPECT_EQ(TextOf(1), "XYCDEFGHIJKLMNOPQRST");  // lower case typed into "U" cells
  ResetEditor();
  Edit(3, false, {kIns});
  EXPECT_EQ(TextOf(1), " ABCDEFGHIJKLMNOPQRS");
  ResetEditor();
  Edit(3, false, {kDel});
  EXPECT_EQ(TextOf(1), "BCDEFGHIJKLMNOPQRST ");
  ResetEditor();
  Edit(3, false, {kEnd, "z", kHome, kRight, "q"});
  EXPECT_EQ(Editor().current, 2);  // typing past the last cell moves on
  EXPECT_EQ(TextOf(1), "ABCDEFGHIJKLMNOPQRSZ");
}

// With the hitbook4 screen library and colour on, each form draws its image under its fields. Form
// 3 shows its labels, the team field at row 11, column 48 in 0x70, and the shown league and team
// names. Form 2, with gameAction 2, shows its heading in 0x30 and the 76-character shownLine on
// row 5.
TEST_F(FieldEditor, FormsShowTheirFieldsOverTheirImages) {
  LoadScreenLibrary("hitbook4");
  State().colorDisplay = true;
  vars.shownLeagueName = "City League";
  vars.shownTeams[2] = "Bears";
  Edit(3, true, {});
  EXPECT_NE(Row(7).find("LAST NAME"), std::string::npos);
  EXPECT_EQ(TextAt(11, 48, 2), " 1");  // a new player starts on team 1
  EXPECT_EQ(AttrAt(11, 48), 0x70);
  EXPECT_EQ(TextAt(2, 19, 11), "City League");
  EXPECT_EQ(TextAt(7, 14, 5), "Bears");
  ResetEditor();
  vars.shownLine = std::string(76, 'L');
  vars.gameAction = 2;
  Edit(2, false, {});
  EXPECT_EQ(TextAt(2, 25, 22), "CORRECT PLAYER TOTALS ");
  EXPECT_EQ(AttrAt(2, 25), 0x30);
  EXPECT_EQ(TextAt(5, 3, 77), std::string(76, 'L') + " ");
}

// PrepareField right-aligns a number in its picture, keeping the rightmost digits when it is too
// long (" 1234" becomes "234"). It pads decimals to the picture's places and keeps a minus in
// front. A date gets its separators laid in, so "12" becomes "12/  /  ".
TEST(Fields, NumbersPreparedForTheirFields) {
  struct Case {
    std::string picture, in, out;
  };
  for (const Case& c : {Case{"###", " 0", "  0"}, Case{"###", " 5", "  5"}, Case{"###", " 1234", "234"},
                        Case{"##", " 12", "12"}, Case{"###.##", " 3.5", "  3.50"}, Case{"###.##", " 0", "  0.00"},
                        Case{"###", "-7", " -7"}}) {
    FieldDef f{1, 1, static_cast<int>(c.picture.size()), 'N', c.picture, 0, 999, 0, 7, 0};
    std::string t = c.in;
    PrepareField(f, t);
    EXPECT_EQ(t, c.out) << c.picture << " " << c.in;
  }
  FieldDef date{1, 1, 8, 'D', "99/99/99", 0, 0, 0, 7, 2};
  std::string t = "12";
  PrepareField(date, t);
  EXPECT_EQ(t, "12/  /  ");
}

}  // namespace
