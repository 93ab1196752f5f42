#include <gtest/gtest.h>

#include "text/text.h"

namespace {

// Bytes of the PC's upper half are letters of its own set: ASCII folding
// must leave them alone, or a name would change when compared.
TEST(Text, CaseFoldingTouchesAsciiLettersOnly) {
  EXPECT_EQ(UpperAscii("abc xyz-09"), "ABC XYZ-09");
  EXPECT_EQ(UpperAscii(std::string("m\x81ller")), std::string("M\x81LLER"));
  EXPECT_TRUE(SameIgnoringCase("Demo.DAT", "demo.dat"));
  EXPECT_FALSE(SameIgnoringCase("demo.da", "demo.dat"));
  EXPECT_FALSE(SameIgnoringCase(std::string("\x81"), std::string("\x9a")));  // ü is not Ü here
}

TEST(Text, TrimmingAndPadding) {
  struct Case {
    std::string in, trimmed, right;
  };
  for (const Case& c : {Case{"", "", ""}, Case{"   ", "", ""}, Case{" \tab c\t ", "ab c", " \tab c\t"},
                        Case{"x  ", "x", "x"}}) {
    EXPECT_EQ(Trim(c.in), c.trimmed) << c.in;
    EXPECT_EQ(RightTrim(c.in), c.right) << c.in;
  }
  EXPECT_EQ(Padded("abc", 5), "abc  ");
  EXPECT_EQ(Padded("abcdef", 3), "abc");
  EXPECT_EQ(Padded("", 2, '\0'), std::string(2, '\0'));
}

TEST(Text, AFolderAndAFileNameOfAPath) {
  struct Case {
    std::string path, folder, file;
  };
  for (const Case& c : {Case{"DEMO", ".", "DEMO"}, Case{"run/DEMO", "run", "DEMO"}, Case{"/DEMO", "/", "DEMO"},
                        Case{"/a/b/c.csv", "/a/b", "c.csv"}}) {
    EXPECT_EQ(PathFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(PathFileName(c.path), c.file) << c.path;
  }
}

}  // namespace
