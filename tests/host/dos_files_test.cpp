#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "host/dos.h"
#include "host/drives.h"
#include "support/host_fixture.h"
#include "support/session.h"

namespace {

class DosFiles : public HostTest {};

// Records written by number under the lock, appended ones too, all or
// none: a plan that says no writes nothing, and the file is made when absent.
TEST_F(DosFiles, RecordsByNumber) {
  auto write = [&](const std::string& file, RecordWrites writes, const std::string& expect = "") {
    return DosWriteRecords(P(file), nullptr, 5, 999, [&](const std::string& existing) -> std::optional<RecordWrites> {
      if (!expect.empty() && existing != expect) return std::nullopt;
      return writes;
    }, nullptr);
  };
  EXPECT_TRUE(write("R.dat", {{1, "aaaaa"}, {2, "bbbbb"}}));  // created
  EXPECT_EQ(DosReadRecord(P("R.dat"), 5, 2), "bbbbb");
  EXPECT_EQ(DosReadRecord(P("R.dat"), 5, 3), std::string(5, '\0'));  // past the end
  EXPECT_TRUE(write("R.dat", {{1, "AAAAA"}, {3, "ccccc"}}, "aaaaabbbbb"));
  EXPECT_FALSE(write("R.dat", {{4, "ddddd"}}, "not what it holds"));  // nothing written
  EXPECT_EQ(dir.Read("R.dat"), "AAAAAbbbbbccccc");
  EXPECT_TRUE(write("R.dat", {{2, "xyz"}}));  // a short record is filled out
  EXPECT_EQ(dir.Read("R.dat"), std::string("AAAAAxyz\0\0ccccc", 15));
}

TEST_F(DosFiles, TextFilesAndTheirFailures) {
  EXPECT_EQ(DosErrorOf([&] { DosReadFirstLine(P("none.nam"), 80); }), doserr::kFileNotFound);
  dir.Write("empty.nam", "");
  EXPECT_EQ(DosErrorOf([&] { DosReadFirstLine(P("empty.nam"), 80); }), doserr::kInputPastEnd);
  dir.Write("two.nam", "First line\r\nsecond\r\n");
  EXPECT_EQ(DosReadFirstLine(P("TWO.NAM"), 80), "First line");
  dir.Write("bare.nam", "no line end");
  EXPECT_EQ(DosReadFirstLine(P("bare.nam"), 80), "no line end");
  DosReplaceTextFile(P("two.nam"), {"New"});
  EXPECT_EQ(dir.Read("two.nam"), "New\r\n");
  EXPECT_EQ(dir.List().size(), 3u);  // no temporary file left behind
  EXPECT_EQ(DosErrorOf([&] { DosReadFirstLine(drives.PathOf("C:../etc"), 80); }), doserr::kBadFileName);
  EXPECT_EQ(DosErrorOf([&] { DosReadFirstLine(P("a\\b"), 80); }), doserr::kBadFileName);
}

TEST_F(DosFiles, ReadOnlyDirectoryRefusesWrites) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  chmod(dir.path().c_str(), 0555);
  EXPECT_EQ(DosErrorOf([&] { DosReplaceTextFile(P("x.cfg"), {"C"}); }), doserr::kPermissionDenied);
}

// Reading a log forward and backward gives the same lines, across the
// pieces it is read in, with a line too long to hold and a torn last line.
TEST(DosLines, ForwardAndBackwardAgreeAcrossPieces) {
  Session s;
  std::string text;
  std::vector<std::string> written;
  for (int i = 0; i < 3000; ++i) {
    // A line of exactly the bound is whole; one byte more is too long.
    size_t length = i == 1234 ? 100000 : i == 2000 ? 65536 : i == 2001 ? 65537 : static_cast<size_t>(i % 97);
    std::string line(length, static_cast<char>('a' + i % 26));
    text += line + "\n";
    written.push_back(length > 65536 ? "<long>" : line);
  }
  s.dir.Write("T.log", text + "torn, never finished");
  std::vector<std::string> forward, backward;
  LineScan scan = DosForEachLine(s.dir.File("T.log"), 65536, [&](std::string_view line, bool tooLong) {
    forward.push_back(tooLong ? "<long>" : std::string(line));
  });
  EXPECT_TRUE(scan.tornLastLine);
  DosForEachLineBackward(s.dir.File("T.log"), 65536, [&](std::string_view line, bool tooLong) {
    backward.push_back(tooLong ? "<long>" : std::string(line));
    return true;
  });
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(forward, written);
  EXPECT_EQ(backward, written);
  int seen = 0;
  DosForEachLineBackward(s.dir.File("T.log"), 65536, [&](std::string_view, bool) { return ++seen < 3; });
  EXPECT_EQ(seen, 3);  // stops when asked
}

}  // namespace
