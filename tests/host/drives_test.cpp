/*
 * Checks the host's DOS drive layer: how drive letters map to host folders, how host paths are
 * shown back in drive form, which DOS errors unmapped or missing drives raise, and how the
 * DOS-style file search matches names. Each test uses the fixture's `dir` folder and its `drives`
 * table.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "host/drives.h"
#include "host/drives.h"
#include "support/host_fixture.h"
#include "support/session.h"

namespace {

class DrivesTest : public HostTest {};

TEST_F(DrivesTest, AnswerInDosForm) {
  int drive = 0;
  // The fixture's table is expected to report drive number 3, and C's current subdirectory is
  // empty, meaning its root.
  GETDRIVE(drives, drive);
  EXPECT_EQ(drive, 3);
  EXPECT_EQ(drives.CurrentSubdir('C'), "");
  mkdir(dir.File("A").c_str(), 0755);
  mkdir(dir.File("A/B").c_str(), 0755);
  // The variable is set only around FromEnvironment and then removed, so later tests never see it.
  // A working folder of A/B inside C's folder makes C's current subdirectory "A\B" with
  // backslashes, and a lowercase 'c' finds it.
  setenv("HITBOOK_DRIVE_C", dir.path().c_str(), 1);
  Drives below = Drives::FromEnvironment(dir.File("A/B"));
  unsetenv("HITBOOK_DRIVE_C");
  EXPECT_EQ(below.CurrentSubdir('c'), "A\\B");
  EXPECT_EQ(below.PathOf("C:x.nam"), dir.File("A/B/x.nam"));
  EXPECT_EQ(below.Shown(dir.File("A/B/x.nam")), "C:x.nam");
  // A path that lies under no drive's folder is shown unchanged, as a host path.
  EXPECT_EQ(below.Shown(dir.File("x.nam")), dir.File("x.nam"));  // in no drive's folder
}

// A lowercase letter given to Map is still reached as "D:". Q was never mapped and gives device
// unavailable. E maps to a folder that does not exist and gives disk not ready, both through
// PathOf and through a direct search.
TEST_F(DrivesTest, AreMappedOrUnavailable) {
  TempDir other;
  drives.Map('d', other.path());
  DosReplaceTextFile(drives.PathOf("D:x.txt"), {"hello"});
  EXPECT_EQ(other.Read("x.txt"), "hello\r\n");
  EXPECT_EQ(DosErrorOf([&] { drives.PathOf("Q:x.txt"); }), doserr::kDeviceUnavailable);
  drives.Map('E', other.File("missing"));
  EXPECT_EQ(DosErrorOf([&] { drives.PathOf("E:*.nam"); }), doserr::kDiskNotReady);
  EXPECT_EQ(DosErrorOf([&] { DosFind(other.File("missing/*.nam")); }), doserr::kDiskNotReady);
}

// DEMO.dat is written so that "demo.*" finds two files. "PLAIN.*" still matches "plain", a name
// with no extension, and "c:demo.NAM" finds DEMO.nam regardless of case.
TEST_F(DrivesTest, FindIgnoresCaseAndKnowsDosWildcards) {
  dir.Write("DEMO.nam", "x");
  dir.Write("other.NAM", "x");
  dir.Write("DEMO.dat", "");
  dir.Write("plain", "");
  auto found = DosFind(drives.PathOf("C:*.nam"));
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"DEMO.nam", "other.NAM"}));
  EXPECT_EQ(DosFind(P("demo.*")).size(), 2u);
  EXPECT_EQ(DosFind(P("PLAIN.*")).size(), 1u);
  EXPECT_TRUE(DosFileExists(drives.PathOf("c:demo.NAM")));
}

}  // namespace
