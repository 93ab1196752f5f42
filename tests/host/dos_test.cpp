/*
 * Checks the DOS-style host layer: drive letters mapped onto host folders, wildcard search,
 * fixed-size record files, text files and a printer that writes to a file or pipes to a command.
 * Each test works in a Session's temporary folder, which the Dos fixture's Drives takes as drive
 * C, and P turns a bare name into a path there. Failures come as DosError, carrying a DOS code, a
 * cause and the file, and ErrorOf reduces them to the code. The printer destination is set by a
 * free function, and the last two printer tests set it back to empty when they finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include "kit/current_dir.h"
#include "host/dos.h"
#include "host/printer.h"
#include "support/session.h"

namespace {

class Dos : public ::testing::Test {
 protected:
  Session session;
  // dir refers into session, and drives uses dir's path, so the members must stay declared in this
  // order.
  TempDir& dir = session.dir;
  Drives drives{dir.path()};
  std::string P(const std::string& name) const { return dir.File(name); }
};

// Returns the code of a thrown DosError, or 0 when the call finishes; any other exception passes
// through.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DosError& e) {
    return e.code;
  }
  return 0;
}

TEST_F(Dos, DrivesAnswerInDosForm) {
  int drive = 0;
  GETDRIVE(drives, drive);
  // GETDRIVE numbers drives from A as 1, so drive C is 3, with no current subfolder yet.
  EXPECT_EQ(drive, 3);
  EXPECT_EQ(drives.CurrentSubdir('C'), "");
  mkdir(dir.File("A").c_str(), 0755);
  mkdir(dir.File("A/B").c_str(), 0755);
  // FromEnvironment takes drive C's root from HITBOOK_DRIVE_C and its current folder from the
  // argument, so C's subfolder becomes A\B and a bare C: name resolves there. The variable is
  // unset at once so it reaches no other test.
  setenv("HITBOOK_DRIVE_C", dir.path().c_str(), 1);
  Drives below = Drives::FromEnvironment(dir.File("A/B"));
  unsetenv("HITBOOK_DRIVE_C");
  EXPECT_EQ(below.CurrentSubdir('c'), "A\\B");
  EXPECT_EQ(below.PathOf("C:x.nam"), dir.File("A/B/x.nam"));
  EXPECT_EQ(below.Shown(dir.File("A/B/x.nam")), "C:x.nam");
  EXPECT_EQ(below.Shown(dir.File("x.nam")), dir.File("x.nam"));  // in no drive's folder
}

TEST_F(Dos, DrivesAreMappedOrUnavailable) {
  TempDir other;
  // The mapped letter is matched whatever its case, so 'd' serves D:.
  drives.Map('d', other.path());
  DosReplaceTextFile(drives.PathOf("D:x.txt"), {"hello"});
  EXPECT_EQ(other.Read("x.txt"), "hello\r\n");
  // An unmapped letter is device-unavailable. A letter mapped to a missing folder is
  // disk-not-ready, both through PathOf and in DosFind.
  EXPECT_EQ(ErrorOf([&] { drives.PathOf("Q:x.txt"); }), doserr::kDeviceUnavailable);
  drives.Map('E', other.File("missing"));
  EXPECT_EQ(ErrorOf([&] { drives.PathOf("E:*.nam"); }), doserr::kDiskNotReady);
  EXPECT_EQ(ErrorOf([&] { DosFind(other.File("missing/*.nam")); }), doserr::kDiskNotReady);
}

// DosFind matches regardless of case and returns names as stored. "*.nam" skips DEMO.dat, and
// "PLAIN.*" matches a name with no extension.
TEST_F(Dos, FindIgnoresCaseAndKnowsDosWildcards) {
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

TEST_F(Dos, RecordsByNumber) {
  auto always = [](const std::string&) { return true; };
  // DosAppendRecords returns the number, counted from 1, of the first record it wrote, or 0 when
  // the check on the existing bytes refuses. Here the file did not exist, so it starts at 1.
  EXPECT_EQ(DosAppendRecords(P("R.dat"), nullptr, 5, {"aaaaa", "bbbbb"}, always), 1);  // created
  EXPECT_EQ(DosReadRecord(P("R.dat"), 5, 2), "bbbbb");
  // A read past the end gives five zero bytes, not an error.
  EXPECT_EQ(DosReadRecord(P("R.dat"), 5, 3), std::string(5, '\0'));  // past the end
  // The callback gets the listed records and whether all were read whole; returning true writes
  // them back.
  EXPECT_TRUE(DosUpdateRecords(P("R.dat"), nullptr, 5, {1}, [](std::vector<std::string>& recs, bool whole) {
    recs[0] = "AAAAA";
    return whole;
  }));
  // With 10 bytes already there and 5-byte records, the appended record is number 3.
  EXPECT_EQ(DosAppendRecords(P("R.dat"), nullptr, 5, {"ccccc"}, [](const std::string& existing) { return existing.size() == 10; }), 3);
  EXPECT_EQ(DosAppendRecords(P("R.dat"), nullptr, 5, {"ddddd"}, [](const std::string&) { return false; }), 0);  // nothing written
  EXPECT_EQ(dir.Read("R.dat"), "AAAAAbbbbbccccc");
  // Record 4 of a three-record file is not whole, so the callback's false leaves the file
  // untouched at 15 bytes.
  EXPECT_FALSE(DosUpdateRecords(P("R.dat"), nullptr, 5, {4}, [](std::vector<std::string>&, bool whole) { return whole; }));  // past the end
  EXPECT_EQ(dir.Read("R.dat").size(), 15u);
  dir.Write("odd.dat", std::string(12, 'x'));  // 2.4 records: rounds to 2
  // 12 bytes hold two whole records, so the append is numbered 3.
  EXPECT_EQ(DosAppendRecords(P("odd.dat"), nullptr, 5, {"eeeee"}, always), 3);
}

// A missing file and an empty one give different codes. Names match whatever their case, CR LF is
// stripped, and a line with no end is read whole. DosReplaceTextFile writes CR LF lines. A path
// climbing out of the drive, or one holding a backslash, is a bad file name.
TEST_F(Dos, TextFilesAndTheirFailures) {
  EXPECT_EQ(ErrorOf([&] { DosReadFirstLine(P("none.nam"), 80); }), doserr::kFileNotFound);
  dir.Write("empty.nam", "");
  EXPECT_EQ(ErrorOf([&] { DosReadFirstLine(P("empty.nam"), 80); }), doserr::kInputPastEnd);
  dir.Write("two.nam", "First line\r\nsecond\r\n");
  EXPECT_EQ(DosReadFirstLine(P("TWO.NAM"), 80), "First line");
  dir.Write("bare.nam", "no line end");
  EXPECT_EQ(DosReadFirstLine(P("bare.nam"), 80), "no line end");
  DosReplaceTextFile(P("two.nam"), {"New"});
  EXPECT_EQ(dir.Read("two.nam"), "New\r\n");
  EXPECT_EQ(dir.List().size(), 3u);  // no temporary file left behind
  EXPECT_EQ(ErrorOf([&] { DosReadFirstLine(drives.PathOf("C:../etc"), 80); }), doserr::kBadFileName);
  EXPECT_EQ(ErrorOf([&] { DosReadFirstLine(P("a\\b"), 80); }), doserr::kBadFileName);
}

TEST_F(Dos, ReadOnlyDirectoryRefusesWrites) {
  // Skipped under root, which the permission bits do not stop.
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  chmod(dir.path().c_str(), 0555);
  EXPECT_EQ(ErrorOf([&] { DosReplaceTextFile(P("x.cfg"), {"C"}); }), doserr::kPermissionDenied);
}

// A file destination is appended to across sends. A destination starting with | runs the rest as a
// shell command fed the bytes, and a command exiting nonzero is a device fault.
TEST_F(Dos, PrinterAppendsOrPipes) {
  PrinterSetDestination(dir.File("out.prn"));
  PrinterSend("one\r\n", drives);
  PrinterSend("two\f", drives);
  EXPECT_EQ(dir.Read("out.prn"), "one\r\ntwo\f");
  PrinterSetDestination("|cat > '" + dir.File("piped.prn") + "'");
  PrinterSend("three\r\n", drives);
  EXPECT_EQ(dir.Read("piped.prn"), "three\r\n");
  PrinterSetDestination("|exit 3");
  EXPECT_EQ(ErrorOf([&] { PrinterSend("x", drives); }), doserr::kDeviceFault);
  // A command that reads nothing, with more than a pipe holds: no SIGPIPE.
  EXPECT_EQ(ErrorOf([&] { PrinterSend(std::string(1 << 20, 'x'), drives); }), doserr::kDeviceFault);
  PrinterSetDestination("|exit 3");
  EXPECT_EQ(ErrorOf([&] { PrinterSend("x", drives); }), doserr::kDeviceFault);
}

// A destination that cannot be opened is a printer that is not ready: the
// user is told why and may try again; giving up sends nothing, stops nothing.
TEST_F(Dos, AnUnwritablePrinterAsksWithItsCause) {
  std::vector<std::string> asked;
  // drives.retry receives the question text and returns whether to try again.
  drives.retry = ([&](const std::string& q) {
    asked.push_back(q);
    // On the second question the missing folder is created and true returned, so the third attempt
    // succeeds without asking. PrinterSend then returns the destination it wrote to.
    if (asked.size() == 2) std::system(("mkdir -p '" + dir.File("later") + "'").c_str());  // the user mends it
    return asked.size() < 3;
  });
  PrinterSetDestination(dir.File("later/out.prn"));
  EXPECT_EQ(PrinterSend("report\r\n", drives), dir.File("later/out.prn"));
  EXPECT_EQ(asked, (std::vector<std::string>(2, "Printer not Ready: No such folder. Try Again? (Y/N)")));
  EXPECT_EQ(dir.Read("later/out.prn"), "report\r\n");
  asked.clear();
  drives.retry = ([&](const std::string& q) {
    asked.push_back(q);
    return false;
  });
  // A folder as destination, or a file in a missing folder, asks once and, on no, returns an empty
  // string instead of throwing.
  PrinterSetDestination(dir.path());
  EXPECT_EQ(PrinterSend("x", drives), "");
  EXPECT_EQ(asked, std::vector<std::string>{"Printer not Ready: Printer destination is a folder. Try Again? (Y/N)"});
  asked.clear();
  PrinterSetDestination(dir.File("gone/report.pdf"));  // each report a PDF, in a folder that is not there
  EXPECT_EQ(PrinterSend("x\r\n", drives), "");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Printer not Ready: ", 0), 0u) << asked[0];
  // The callback captures locals of this test, so it is cleared before they go away.
  drives.retry = nullptr;
  PrinterSetDestination("");
}

// Every printer failure is error 25 as before, worded from its real cause.
struct PrinterFailure {
  // name labels the instantiated test; cause is the exact text expected in DosError::cause.
  const char* name;
  std::string destination;  // "@" stands for the test's directory
  const char* cause;
};

class PrinterFailures : public ::testing::TestWithParam<PrinterFailure> {};

TEST_P(PrinterFailures, NameTheCauseAndKeepTheErrorNumber) {
  Session session;
  Drives drives{session.dir.path()};
  std::string dest = GetParam().destination;
  // The @ is swapped for the session's folder before the destination is set.
  if (auto at = dest.find('@'); at != std::string::npos) dest.replace(at, 1, session.dir.path());
  PrinterSetDestination(dest);
  try {
    // 1 << 17 bytes, 131072, are sent in one call; whatever the cause, the code stays kDeviceFault
    // and file holds the destination as given.
    PrinterSend(std::string(1 << 17, 'x'), drives);
    FAIL() << "the printer did not fail";
  } catch (const DosError& e) {
    EXPECT_EQ(e.code, doserr::kDeviceFault);
    EXPECT_EQ(e.cause, GetParam().cause);
    EXPECT_EQ(e.file, dest);
  }
  PrinterSetDestination("");
}

// A failing command's cause carries its exit status and only the first line it wrote to stderr.
// The last argument names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Causes, PrinterFailures,
    ::testing::Values(PrinterFailure{"FullDevice", "/dev/full", "Disk full"},
                      PrinterFailure{"UnknownCommand", "|no-such-printer-command-xyz", "Printer command not found"},
                      PrinterFailure{"CommandFails", "|exit 3", "Printer command failed (exit 3)"},
                      PrinterFailure{"CommandSaysWhy", "|cat >/dev/null; echo spooler says no >&2; echo more >&2; exit 2",
                                     "Printer command failed (exit 2): spooler says no"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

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
  // The text ends without a newline, so the forward scan reports a torn last line and neither
  // direction passes that line on.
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
  // The backward pass yields the last line first, so reversing it must reproduce the forward
  // order.
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(forward, written);
  EXPECT_EQ(backward, written);
  int seen = 0;
  // Returning false stops the backward scan: the callback answers true twice and false on its
  // third call.
  DosForEachLineBackward(s.dir.File("T.log"), 65536, [&](std::string_view, bool) { return ++seen < 3; });
  EXPECT_EQ(seen, 3);  // stops when asked
}

}  // namespace
