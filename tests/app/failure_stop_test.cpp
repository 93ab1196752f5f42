#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <vector>

#include "model/store/record_writes.h"
#include "model/store/league_files.h"
#include "host/dos.h"
#include "base/program_state.h"
#include "support/child.h"
#include "support/league_fixture.h"

namespace {

// Root ignores permission bits: the child gives them up first.
void BecomeNobody() {
  if (geteuid() == 0 && setgid(65534) == 0 && setuid(65534) == 0) {
  }
}

struct Fault {
  std::string name;
  std::function<void(TempDir&)> arrange;  // in the parent
  std::function<void()> inChild;          // in the child, before the session
  std::vector<std::string> keys;          // after loading the league
  int code;                               // DOS error the failure stop names
  std::string file;                       // and the file it names
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class StoringFaults : public ::testing::TestWithParam<Fault> {};

// A game is stored while the fault is in force: the program ends through the
// failure stop naming the failure and the file as drive C: holds it, and the
// other files stay whole.
TEST_P(StoringFaults, EndThroughTheFailureStop) {
  TempDir dir;
  WriteLeague(dir, "CITY", "City League", {{"Tigers", "Jones"}}, {{"Smith", "John", 1, {}}});
  dir.Write("hitbook.cfg", "C\r\n");
  chmod(dir.path().c_str(), 0755);
  std::string before = dir.Read("CITY.nam") + dir.Read("CITY.tms");
  std::string dat = dir.Read("CITY.dat");
  GetParam().arrange(dir);
  int status = InChild([&] {
    GetParam().inChild();
    Session s;
    State().drives = Drives(dir.path());
    s.term.Type(" 1C");
    for (auto& k : GetParam().keys) s.term.Key(k);
    RunResult r = RunHitbook(State().drives);
    bool named = r.farewell.find(DosErrorText(GetParam().code)) != std::string::npos &&
                 r.farewell.find("File: C:" + std::string(GetParam().file)) != std::string::npos;
    if (!named) fprintf(stderr, "farewell: %s\n", r.farewell.c_str());
    return r.exitCode == 1 && named ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.Read("CITY.nam") + dir.Read("CITY.tms"), before);
  EXPECT_EQ(dir.Read("CITY.dat").substr(76), dat.substr(76));  // at most the stat line was being written
  chmod(dir.path().c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoringFaults,
    ::testing::Values(
        // Storing the league information needs the directory for the new name file.
        Fault{"ReadOnlyDirectory", [](TempDir& d) { chmod(d.path().c_str(), 0555); }, [] { BecomeNobody(); },
              {"6", "\x1b", "Y"}, doserr::kPermissionDenied, "CITY.nam"},
        Fault{"ReadOnlyPlayerFile", [](TempDir& d) { chmod(d.File("CITY.dat").c_str(), 0444); },
              [] { BecomeNobody(); }, {"2", PcKey(KeyName::kHome), "\r", "1", "3", "\r", "1", "\x1b", "Y", "Y"},
              doserr::kPermissionDenied, "CITY.dat"},
        // A game stored when the disk has no room: the game log, written
        // first, is what fails, and the player file is left as it was.
        Fault{"DiskFull", [](TempDir&) {},
              [] {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{};
                limit.rlim_cur = limit.rlim_max = 50;
                setrlimit(RLIMIT_FSIZE, &limit);
              },
              {"2", PcKey(KeyName::kHome), "\r", "1", "3", "\r", "1", "\x1b", "Y", "Y"}, doserr::kDiskFull, "CITY.log"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
