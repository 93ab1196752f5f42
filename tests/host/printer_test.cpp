#include <gtest/gtest.h>

#include <cstdlib>

#include "host/drives.h"
#include "host/printer.h"
#include "support/host_fixture.h"
#include "support/session.h"

namespace {

class Printer : public HostTest {};

TEST_F(Printer, PrinterAppendsOrPipes) {
  PrinterSetDestination(dir.File("out.prn"));
  PrinterSend("one\r\n", drives);
  PrinterSend("two\f", drives);
  EXPECT_EQ(dir.Read("out.prn"), "one\r\ntwo\f");
  PrinterSetDestination("|cat > '" + dir.File("piped.prn") + "'");
  PrinterSend("three\r\n", drives);
  EXPECT_EQ(dir.Read("piped.prn"), "three\r\n");
  PrinterSetDestination("|exit 3");
  EXPECT_EQ(DosErrorOf([&] { PrinterSend("x", drives); }), doserr::kDeviceFault);
  // A command that reads nothing, with more than a pipe holds: no SIGPIPE.
  EXPECT_EQ(DosErrorOf([&] { PrinterSend(std::string(1 << 20, 'x'), drives); }), doserr::kDeviceFault);
  PrinterSetDestination("|exit 3");
  EXPECT_EQ(DosErrorOf([&] { PrinterSend("x", drives); }), doserr::kDeviceFault);
}

// A destination that cannot be opened is a printer that is not ready: the
// user is told why and may try again; giving up sends nothing, stops nothing.
TEST_F(Printer, AnUnwritablePrinterAsksWithItsCause) {
  std::vector<std::string> asked;
  drives.retry = ([&](const std::string& q) {
    asked.push_back(q);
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
  PrinterSetDestination(dir.path());
  EXPECT_EQ(PrinterSend("x", drives), "");
  EXPECT_EQ(asked, std::vector<std::string>{"Printer not Ready: Printer destination is a folder. Try Again? (Y/N)"});
  asked.clear();
  dir.Write("CITY.DAT", "the players");  // a league's own file is never a printer
  PrinterSetDestination(dir.File("CITY.DAT"));
  EXPECT_EQ(PrinterSend("x", drives), "");
  EXPECT_EQ(asked.back(), "Printer not Ready: the printer file is a league's file. Try Again? (Y/N)");
  EXPECT_EQ(dir.Read("CITY.DAT"), "the players");
  asked.clear();
  PrinterSetDestination(dir.File("gone/report.pdf"));  // each report a PDF, in a folder that is not there
  EXPECT_EQ(PrinterSend("x\r\n", drives), "");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Printer not Ready: ", 0), 0u) << asked[0];
  drives.retry = nullptr;
  PrinterSetDestination("");
}

// Every printer failure is error 25 as before, worded from its real cause.
struct PrinterFailure {
  const char* name;
  std::string destination;  // "@" stands for the test's directory
  const char* cause;
};

class PrinterFailures : public ::testing::TestWithParam<PrinterFailure> {};

TEST_P(PrinterFailures, NameTheCauseAndKeepTheErrorNumber) {
  Session session;
  Drives drives{session.dir.path()};
  std::string dest = GetParam().destination;
  if (auto at = dest.find('@'); at != std::string::npos) dest.replace(at, 1, session.dir.path());
  PrinterSetDestination(dest);
  try {
    PrinterSend(std::string(1 << 17, 'x'), drives);
    FAIL() << "the printer did not fail";
  } catch (const DosError& e) {
    EXPECT_EQ(e.code, doserr::kDeviceFault);
    EXPECT_EQ(e.cause, GetParam().cause);
    EXPECT_EQ(e.file, dest);
  }
  PrinterSetDestination("");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, PrinterFailures,
    ::testing::Values(PrinterFailure{"FullDevice", "/dev/full", "Disk full"},
                      PrinterFailure{"UnknownCommand", "|no-such-printer-command-xyz", "Printer command not found"},
                      PrinterFailure{"CommandFails", "|exit 3", "Printer command failed (exit 3)"},
                      PrinterFailure{"CommandSaysWhy", "|cat >/dev/null; echo spooler says no >&2; echo more >&2; exit 2",
                                     "Printer command failed (exit 2): spooler says no"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
