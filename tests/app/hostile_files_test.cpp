/*
 * Runs the program's league loading, listing, saving, creating and printing against entries
 * planted under league names: devices, fifos, folders, dangling and planted links, sparse or huge
 * files, case twins, dotted names and control bytes. The HostileFiles table loads each damaged
 * league through LoadInChild, in a child process, so a hang, crash or runaway allocation stays
 * there and the child's peak memory can be compared with that of the same league undamaged. The
 * other tests drive a Session by queued keys or call the store functions directly, then check the
 * screen, the data directory and files outside it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include "model/store/record_writes.h"
#include "model/store/league_files.h"
#include "host/dos.h"
#include "app/config.h"
#include "base/program_state.h"
#include "support/child.h"
#include "support/league_fixture.h"

namespace {

// Replaces whatever entry is called name with a symbolic link to target; the unlink result is
// ignored so the helper works whether or not the entry exists, and a failed ASSERT_EQ returns only
// from this helper while still failing the test.
void Link(const TempDir& dir, const std::string& name, const std::string& target) {
  unlink(dir.File(name).c_str());
  ASSERT_EQ(symlink(target.c_str(), dir.File(name).c_str()), 0);
}

// One row of the table: arrange damages the fixture league after the baseline load; players is the
// count a successful load must report, and when it is -1 the load must throw a DosError whose
// cause equals cause exactly.
struct Hostile {
  std::string name;
  std::function<void(const TempDir&)> arrange;
  int players;        // loaded players, or -1 when loading is refused
  std::string cause;  // the refusal's cause
};

// Lets gtest print a parameter as its name in failure messages.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class HostileFiles : public ::testing::TestWithParam<Hostile> {};

// Loads BAD in a child: 0 when the outcome is the expected one.
int LoadInChild(const TempDir& dir, const Hostile& h, rusage* used) {
  // Child exit codes: 0 for the expected outcome, 1 for an unexpected refusal or a refusal that
  // names the wrong file or cause, 2 for a wrong player count, 3 for a league name left longer
  // than 43 characters; used receives the child's resource usage.
  return InChild(
      [&] {
        Session s;
        State().drives = Drives(dir.path());
        try {
          // Only DosError is caught; a refusal counts as right only if it mentions a BAD. file and
          // the table row expects a refusal.
          LoadCurrent("BAD");
        } catch (const DosError& e) {
          bool named = e.file.find("BAD.") != std::string::npos && e.cause == h.cause;
          if (!named) std::fprintf(stderr, "refused: %s\n", e.what());
          return h.players == -1 && named ? 0 : 1;
        }
        if (PlayerCount() != h.players) std::fprintf(stderr, "players: %d\n", PlayerCount());
        // A load that succeeds must also have cut the name to at most 43 characters, checked
        // before the count so a ten-megabyte name line fails here with 3.
        if (CurrentLeague().name.size() > 43) return 3;
        return PlayerCount() == h.players ? 0 : 2;
      },
      used);
}

// Whatever sits under a league's names, loading ends at once in the right
// league or a clear refusal, in the memory of a normal league.
TEST_P(HostileFiles, LoadBoundedOrRefusedNamingTheFile) {
  TempDir dir;
  // Two players, so the undamaged baseline expects exactly 2.
  WriteLeague(dir, "BAD", "Bad League", {{"Tigers", "Jones"}}, {{"Smith", "John", 1, {}}, {"Jones", "Al", 1, {}}});
  rusage normal{}, hostile{};
  // The baseline runs first in its own child; its ru_maxrss is the reference for the hostile load,
  // which must stay under 16 * 1024 KiB, that is 16 MiB, above it.
  ASSERT_EQ(LoadInChild(dir, Hostile{"normal", {}, 2, ""}, &normal), 0);
  // arrange runs in the parent on the same directory, after the baseline has read the intact
  // files.
  GetParam().arrange(dir);
  EXPECT_EQ(LoadInChild(dir, GetParam(), &hostile), 0);
  EXPECT_LT(hostile.ru_maxrss - normal.ru_maxrss, 16 * 1024) << "KiB above a normal league";
}

// Devices, fifos, a folder and a dangling link must each be refused with their own cause; a player
// file truncated out to 5LL << 30 = 5,368,709,120 bytes must load 250 players; a 10 << 20 byte
// name line must still load both players.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileFiles,
    ::testing::Values(
        Hostile{"PlayerFileIsDevZero", [](const TempDir& d) { Link(d, "BAD.dat", "/dev/zero"); }, -1,
                "Not a regular file"},
        Hostile{"TeamFileIsDevUrandom", [](const TempDir& d) { Link(d, "BAD.tms", "/dev/urandom"); }, -1,
                "Not a regular file"},
        Hostile{"PlayerFileIsAFifo",
                [](const TempDir& d) {
                  unlink(d.File("BAD.dat").c_str());
                  ASSERT_EQ(mkfifo(d.File("BAD.dat").c_str(), 0644), 0);
                },
                -1, "Not a regular file"},
        Hostile{"TeamFileIsAFifo",
                [](const TempDir& d) {
                  unlink(d.File("BAD.tms").c_str());
                  ASSERT_EQ(mkfifo(d.File("BAD.tms").c_str(), 0644), 0);
                },
                -1, "Not a regular file"},
        Hostile{"NameFileIsAFifo",
                [](const TempDir& d) {
                  unlink(d.File("BAD.nam").c_str());
                  ASSERT_EQ(mkfifo(d.File("BAD.nam").c_str(), 0644), 0);
                },
                -1, "Not a regular file"},
        Hostile{"SparseFiveGigabytePlayerFile",
                [](const TempDir& d) { ASSERT_EQ(truncate(d.File("BAD.dat").c_str(), 5LL << 30), 0); }, 250, ""},
        Hostile{"PlayerFileIsAFolder",
                [](const TempDir& d) {
                  unlink(d.File("BAD.dat").c_str());
                  ASSERT_EQ(mkdir(d.File("BAD.dat").c_str(), 0755), 0);
                },
                -1, "A folder has this name"},
        Hostile{"TeamFileIsADanglingLink", [](const TempDir& d) { Link(d, "BAD.tms", d.File("gone")); }, -1,
                "File not found"},
        Hostile{"TenMegabyteNameLine", [](const TempDir& d) { d.Write("BAD.nam", std::string(10 << 20, 'N')); }, 2,
                ""}),
    [](const auto& info) { return info.param.name; });

// Of the six leagues planted, LEAGUE123 has a nine-character base name, A.B and A\B hold a dot or
// backslash, and ABC and abc differ only by case; only LEAGUE12 and one row for the case twins may
// be listed. Typing A reports the clash, a key returns to no league selected, and Home then Down
// twice reaches list row 3 (row 1 is create, row 2 the twins), which loads LEAGUE12.
TEST(HostileNames, OnlyLoadableBaseNamesAreListedAndCaseTwinsRefuse) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "LEAGUE12", "Twelve", {{"T", "C"}}, {{"Twelve", "Tom", 1, {}}});
  WriteLeague(s.dir, "LEAGUE123", "One Two Three", {{"T", "C"}}, {});
  WriteLeague(s.dir, "ABC", "Upper", {{"T", "C"}}, {});
  WriteLeague(s.dir, "abc", "Lower", {{"T", "C"}}, {});
  s.dir.Write("A.B.nam", "Dotted\r\n");
  s.dir.Write("A\\B.nam", "Backslash\r\n");
  std::string before = s.dir.Read("ABC.dat") + s.dir.Read("abc.dat");
  s.term.Type(" 1");
  s.term.Do([] {
    EXPECT_TRUE(ScreenHas("ABC      Upper")) << Screen();
    EXPECT_TRUE(ScreenHas("LEAGUE12 Twelve"));
    for (const char* never : {"One Two Three", "Dotted", "Backslash"}) EXPECT_FALSE(ScreenHas(never)) << never;
    int abcRows = 0;
    // Counts every screen row from 1 to 25 that contains "bc " or "BC ", so the two case twins
    // must share a single row.
    for (int r = 1; r <= 25; ++r) abcRows += Row(r).find("bc ") != std::string::npos || Row(r).find("BC ") != std::string::npos;
    EXPECT_EQ(abcRows, 1);
  });
  s.term.Type("A");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("Two leagues clash in the name ABC: rename one. Hit any key.")) << Screen(); });
  s.term.Type(" ");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("No League Selected.")); });
  s.term.Type("1");
  s.term.Key(PcKey(KeyName::kHome));
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Key(PcKey(KeyName::kDown));
  s.term.Type("\r");
  s.Run();
  EXPECT_TRUE(ScreenHas("Current File: TWELVE (Drive C)")) << Screen();
  EXPECT_EQ(CurrentLeague().fileName, "LEAGUE12");
  // The refused load of the twins changed neither player file.
  EXPECT_EQ(s.dir.Read("ABC.dat") + s.dir.Read("abc.dat"), before);
}

// Links planted where the program writes: nothing outside is ever touched.
TEST(HostileNames, PlantedLinksAreNeverWrittenThrough) {
  // Two links in the data directory point at one file in another directory; renaming and saving
  // the league, then probing the drive, must leave that file reading "precious" while CITY.nam
  // gets the new name.
  Session s;
  TempDir outside;
  outside.Write("victim", "precious");
  WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}}, {{"Smith", "John", 1, {}}});
  Link(s.dir, "CITY.nam.new~", outside.File("victim"));
  Link(s.dir, "z$Gl94$", outside.File("victim"));
  CurrentLeague().fileName = "CITY";
  LoadCurrent("CITY");
  CurrentLeague().name = "Renamed";
  SaveLeagueInfo(CurrentLeague());
  EXPECT_EQ(s.dir.Read("CITY.nam"), "Renamed\r\n");
  EXPECT_TRUE(ProbeDrive());
  EXPECT_EQ(outside.Read("victim"), "precious");
  // A player file that is a link is not written through either.
  Link(s.dir, "CITY.dat", outside.File("victim"));
  // With CITY.dat itself a link to the outside file, adding a player must throw DosError instead
  // of writing through it.
  EXPECT_THROW(AddPlayers(CurrentLeague(), {{"X", "X", 0}}), DosError);
  EXPECT_EQ(outside.Read("victim"), "precious");
}

TEST(HostileNames, TheTeamFileIsReplacedWholeNeverRewrittenInPlace) {
  Session s;
  WriteLeague(s.dir, "CITY", "City", {{"Rockets", "Jones"}}, {});
  CurrentLeague().fileName = "CITY";
  LoadCurrent("CITY");
  std::string old = s.dir.Read("CITY.tms");
  // The descriptor is opened before the save: if the save rewrote CITY.tms in place, pread through
  // it would see new bytes, so reading the old bytes proves a new file replaced the old one under
  // its name.
  int held = open(s.dir.File("CITY.tms").c_str(), O_RDONLY);
  CurrentLeague().teamNames[1] = "NEWTEAM1";
  SaveLeagueInfo(CurrentLeague());
  // The file as it was stays whole for whoever still has it open.
  std::string seen(old.size(), '\0');
  EXPECT_EQ(pread(held, seen.data(), seen.size(), 0), static_cast<ssize_t>(old.size()));
  close(held);
  EXPECT_EQ(seen, old);
  // teamNames[1] lands in the file's first record: "NEWTEAM1" is 8 characters padded with 29
  // blanks to a 37-byte name field.
  EXPECT_EQ(s.dir.Read("CITY.tms").substr(0, 37), "NEWTEAM1" + std::string(29, ' '));
}

struct OddEntry {
  std::string name;
  std::function<void(const TempDir&)> arrange;
};

void PrintTo(const OddEntry& o, std::ostream* os) { *os << o.name; }

class CreatingOverOddEntries : public ::testing::TestWithParam<OddEntry> {};

// The new league's name is typed in lower case and reported in upper case as already existing;
// answering N must leave the directory listing exactly as it was, so nothing was created beside
// the odd entry.
TEST_P(CreatingOverOddEntries, TheNameIsTaken) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  TempDir outside;
  GetParam().arrange(s.dir);
  auto before = s.dir.List();
  s.term.Type(" 1YYnewlg\r");
  s.term.Do([] { EXPECT_TRUE(ScreenHas("NEWLG already exists. Do you want to try again? (Y/N)")) << Screen(); });
  s.term.Type("N");
  s.Run();
  EXPECT_EQ(s.dir.List(), before);
}

// Each entry takes the name in a different case: a lower-case newlg.tms link to a missing target,
// a NEWLG.dat folder, and a bare NewLg file with no extension.
INSTANTIATE_TEST_SUITE_P(
    Table, CreatingOverOddEntries,
    ::testing::Values(OddEntry{"DanglingLink", [](const TempDir& d) { Link(d, "newlg.tms", "/nonexistent/x"); }},
                      OddEntry{"Folder", [](const TempDir& d) { ASSERT_EQ(mkdir(d.File("NEWLG.dat").c_str(), 0755), 0); }},
                      OddEntry{"BareName", [](const TempDir& d) { d.Write("NewLg", "x"); }}),
    [](const auto& info) { return info.param.name; });

// The league, team, coach and player names carry escape, bell, form-feed, carriage-return,
// line-feed and delete bytes; the team name's literal is split so that \x1b does not swallow the
// following E.
TEST(HostileNames, PrintedReportsCarryNoControlBytesFromFiles) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City\x1b[2J\x07", {{"Ti\x1b" "E\x0c" "gers", "Jo\rnes\n\x7f"}},
              {{"Sm\x1bith", "Jo\x00hn", 1, {}}});
  s.term.Type(" 1C5Y12Y5Y");  // all players, every team, teams and coaches
  s.term.Type(std::string(1, '\x1b'));
  s.Run();
  std::string printed = s.dir.Read("printer.out");
  ASSERT_FALSE(printed.empty());
  // Among control bytes only CR, LF and FF may reach printer.out.
  for (unsigned char c : printed) {
    bool control = c < 32 || c == 127;
    EXPECT_TRUE(!control || c == '\r' || c == '\n' || c == '\f') << static_cast<int>(c);
  }
  // Worked example: "Ti", ESC, "E", FF, "gers" prints as "Ti E gers", each control byte shown as
  // one blank.
  EXPECT_NE(printed.find("Ti E gers"), std::string::npos);
}

}  // namespace
