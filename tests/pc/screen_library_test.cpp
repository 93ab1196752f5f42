/*
 * Checks that the screen library holds every named image, and that ParseScreenFile refuses a
 * character the PC glyph set cannot show but accepts one it can.
 */
#include <gtest/gtest.h>

#include "pc/screen_library.h"
#include "kit/window.h"
#include "app/main_menu.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "support/session.h"

namespace {

TEST(Images, EveryImageOfTheLibraryIsThere) {
  for (const char* name : {"tlxcolor", "tlxmono", "hitbookc", "hitbookm", "statmenc", "statmenm", "BBTEAMC",
                           "BBTEAMM", "BBDATAC", "BBDATAM", "BBPLAYC", "BBPLAYM"})
    EXPECT_NE(FindScreenImage(name), nullptr) << name;
}

TEST(Images, ACharacterWithoutAPcGlyphIsRefused) {
  std::string rows;
  // 25 char rows, with row 5 holding the dot at column 2 after two spaces.
  for (int r = 0; r < 25; ++r) rows += r == 5 ? "  \u25CF  \n" : "\n";
  std::string text = "image A B\nchars\n" + rows + "end\nattrs\n" + std::string(25, '\n') + "end\n";
  EXPECT_THROW(ParseScreenFile(text), std::runtime_error);
  // The same image with a glyph the set has, and a plain question mark, is fine.
  std::string fine = text;
  // The dot is 3 bytes in UTF-8, so exactly it is swapped for the hollow circle and a question
  // mark; cell 5 * 80 + 2 is row 5, column 2.
  fine.replace(fine.find("\u25CF"), 3, "\u25CB?");
  EXPECT_EQ(ParseScreenFile(fine)[0].cells[5 * 80 + 2].ch, 0x09);
}

}  // namespace
