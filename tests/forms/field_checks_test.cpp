/*
 * Tests the forms layer's checks on a single typed character and on a whole field. A fixture keeps
 * one field definition and its text. Each case builds a FieldDef with the picture under test and
 * passes a FieldAtCursor to CheckCharacter or CheckField. It then reads back the character or the
 * message those checks put on row 25 of the screen.
 */
#include <gtest/gtest.h>

#include "forms/field_editor.h"
#include "forms/field_checks.h"
#include "forms/forms.h"
#include "base/program_state.h"
#include "base/screen_commands.h"
#include "support/kit_fixture.h"

namespace {

// Use copies the definition and text into these members and builds the FieldAtCursor from the
// members, not from its arguments, so each call replaces the previous field.
class FieldChecks : public KitTest {
 protected:
  // The field under test, its text and the cursor's cell.
  FieldAtCursor Use(FieldDef f, const std::string& text, int position = 1) {
    field = f;
    fieldText = text;
    // position is the cursor's cell counted from 1, so the default is the first cell.
    return {field, fieldText, position};
  }
  FieldDef field;
  std::string fieldText;
};

// Each case gives a field kind, a picture, the typed character, whether it is accepted and what
// the character becomes. CheckCharacter takes ch by reference and may rewrite it: 'a' typed into a
// "U" cell comes back as 'A', and 'Q' into an "L" cell as 'q'.
TEST_F(FieldChecks, CheckCharacterTable) {
  struct Case {
    char kind;
    std::string picture;
    char in;
    bool accepted;
    char out;
  };
  // A refused character is left as typed: "#" refuses 'a' and ch stays 'a'. A "9" cell refuses a
  // space while an "8" cell takes one. Kind 'M' upper-cases 'f' but refuses 'x'.
  for (const Case& c : {Case{'C', "U", 'a', true, 'A'}, Case{'C', "U", '7', true, '7'}, Case{'C', "L", 'Q', true, 'q'},
                        Case{'C', "X", '%', true, '%'}, Case{'C', "#", '+', true, '+'}, Case{'C', "#", 'a', false, 'a'},
                        Case{'C', "9", ' ', false, ' '}, Case{'C', "8", ' ', true, ' '}, Case{'D', "9", 'x', false, 'x'},
                        Case{'M', "X", 'f', true, 'F'}, Case{'M', "X", 'x', false, 'x'}, Case{'Y', "X", 'n', true, 'N'},
                        Case{'N', "###", '-', true, '-'}, Case{'N', "###", 'a', false, 'a'}}) {
    // The picture's length is the field width, and the text starts as that many blanks, so every
    // cell left of the cursor is empty; a '-' in "###" depends on that.
    FieldAtCursor at = Use(FieldDef{1, 1, static_cast<int>(c.picture.size()), c.kind, c.picture, 0, 999, 0, 7, 0},
                           std::string(c.picture.size(), ' '));
    char ch = c.in;
    EXPECT_EQ(CheckCharacter(at, ch), c.accepted) << c.kind << c.picture << c.in;
    EXPECT_EQ(ch, c.out);
  }
}

// With " 5 " and the cursor on cell 3, cell 2 holds a digit, so a minus sign is refused with the
// numeric message on row 25, while a digit in the same place is still taken.
TEST_F(FieldChecks, SignsOnlyWhileTheCellsToTheLeftAreBlank) {
  FieldAtCursor at = Use(FieldDef{1, 1, 3, 'N', "###", 0, 999, 0, 7, 0}, " 5 ", 3);
  char ch = '-';
  EXPECT_FALSE(CheckCharacter(at, ch));
  EXPECT_NE(Row(25).find("Only numeric values can be entered here."), std::string::npos);
  ch = '7';
  EXPECT_TRUE(CheckCharacter(at, ch));
}

TEST_F(FieldChecks, MessagesAndTheirColumns) {
  struct Case {
    char kind;
    std::string text;
    float min, max;
    std::string message;
    int column;
  };
  // Dates use "99/99/99" as month/day/year: month 00, 13 or "1 " fails, day 32 or " 3" fails, and
  // 02/30/85 and an all-blank date pass. The bounds 800101 and 991231 match the message's 01/01/80
  // and 12/31/99, so 02/03/79 falls below them.
  for (const Case& c : {Case{'D', "00/10/85", 0, 0, "Invalid MONTH in date entered. Please re-enter.", 17},
                        Case{'D', "13/10/85", 0, 0, "Invalid MONTH in date entered. Please re-enter.", 17},
                        Case{'D', "1 /10/85", 0, 0, "Invalid MONTH in date entered. Please re-enter.", 17},
                        Case{'D', "02/32/85", 0, 0, "Invalid DAY in date entered.  Please re-enter.", 18},
                        Case{'D', "02/ 3/85", 0, 0, "Invalid DAY in date entered.  Please re-enter.", 18},
                        Case{'D', "02/30/85", 0, 0, "", 0}, Case{'D', "  /  /  ", 0, 0, "", 0},
                        Case{'D', "02/03/79", 800101, 991231, "The date should be between 01/01/80 and 12/31/99", 16},
                        Case{'N', " 13", 0, 12, " The maximum value allowed in this field is  12", 17},
                        Case{'N', "  5", 0, 12, "", 0}}) {
    // Each case starts from a fresh kit and window, so row 25 holds only that case's message.
    ResetEverything();
    INITWIND(1, 2, 8, 1, 1);
    std::string picture = c.kind == 'D' ? "99/99/99" : "###";
    FieldAtCursor at = Use(FieldDef{1, 1, static_cast<int>(picture.size()), c.kind, picture, c.min, c.max, 0, 7, 0}, c.text);
    // An empty expected message means the check must pass; otherwise the exact text is read back
    // from the column where that message starts.
    EXPECT_EQ(CheckField(at), c.message.empty()) << c.text;
    if (!c.message.empty()) {
      EXPECT_EQ(TextAt(25, c.column, static_cast<int>(c.message.size())), c.message) << c.text;
    }
  }
}

}  // namespace
