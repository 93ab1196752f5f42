/*
 * Exercises the roster import command on CSV files of last name, first name and team. Each test
 * writes a fresh one-player league, runs the import and compares the stored player records, or the
 * untouched file bytes, against what the command printed. It covers folding and composing letters
 * for the PC character set, refused rows and namesakes, dry runs, the league's size limit, and
 * another process appending players under the same file lock.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <sstream>

#include "cli/commands.h"
#include "model/store/league_files.h"
#include "model/store/record_writes.h"
#include "host/dos.h"
#include "support/child.h"
#include "base/program_state.h"
#include "support/league_fixture.h"

namespace {

// The league starts with SMITH, JOHN on team 1 in record 1, so imported players begin at record 2;
// before holds the player file's bytes so that any refused run can be shown to leave it unchanged.
class Import : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}, {"Bears", ""}}, {{"SMITH", "JOHN", 1, {}}});
    before = s.dir.Read("CITY.dat");
  }
  // The streams are emptied first so each check sees only this run's messages.
  int Run(const std::string& csv, bool dryRun = false) {
    s.dir.Write("roster.csv", csv);
    std::vector<std::string> args = {"import", s.dir.File("CITY"), s.dir.File("roster.csv")};
    if (dryRun) args.push_back("--dry-run");
    out.str("");
    err.str("");
    return RunCommand(args, out, err);
  }
  // Records are 1-based and of fixed length: record n starts at (n - 1) * kPlayerRecordLength in
  // CITY.dat.
  std::string Record(int n) {
    return s.dir.Read("CITY.dat").substr(static_cast<size_t>((n - 1) * kPlayerRecordLength), kPlayerRecordLength);
  }
  Session s;
  std::string before;
  std::ostringstream out, err;
};

// Capitals the PC's set lacks become their plain letters, as typed ones do.
TEST_F(Import, LettersWithoutAPcCapitalAreFoldedToThePlainLetter) {
  // Both rows pass, and their accented capitals are stored as the plain letters the expected
  // records give.
  EXPECT_EQ(Run("Garc\xC3\xAD" "a,Mart\xC3\xAD" "n,1\r\n\xC3\x81" "guilas,\xC5\x81" "ukasz,2\r\n"), 0) << err.str();
  FixturePlayer garcia{"GARCIA", "MARTIN", 1, {}}, aguilas{"AGUILAS", "LUKASZ", 2, {}};
  EXPECT_EQ(Record(2), FixturePlayerRecord(garcia));
  EXPECT_EQ(Record(3), FixturePlayerRecord(aguilas));
}

// The same player twice is a mistake unless the league really has namesakes.
TEST_F(Import, APlayerAlreadyOnTheTeamIsRefusedUnlessNamesakesAreAllowed) {
  EXPECT_EQ(Run("Smith,John,1\r\n"), 1);
  EXPECT_NE(err.str().find("roster.csv:1: SMITH, JOHN is already on team 1 (--allow-duplicates adds a namesake anyway)"),
            std::string::npos) << err.str();
  EXPECT_EQ(Run("Smith,John,2\r\nHall,Ed,2\r\nhall,ed,2\r\n"), 1);
  EXPECT_NE(err.str().find("roster.csv:3: HALL, ED is already on team 2"), std::string::npos) << err.str();
  EXPECT_EQ(s.dir.Read("CITY.dat"), before);
  s.dir.Write("roster.csv", "Smith,John,1\r\n");
  EXPECT_EQ(RunCommand({"import", s.dir.File("CITY"), s.dir.File("roster.csv"), "--allow-duplicates"}, out, err), 0);
  // With --allow-duplicates the namesake is appended, so the file grows from one record to two.
  EXPECT_EQ(s.dir.Read("CITY.dat").size(), 2u * kPlayerRecordLength);
}

TEST_F(Import, AddsEveryRowAsTheProgramWould) {
  // The header row is not counted, a quoted cell may hold a comma, team 0 is accepted, and a bare
  // LF ends a line as CRLF does.
  EXPECT_EQ(Run("last,first,team\r\nm\xC3\xBCller,jos\xC3\xA9,2\r\n\"O'Neil, Jr\",Bob,0\n"), 0) << err.str();
  EXPECT_EQ(out.str(), "Added 2 players to " + s.dir.File("CITY") + ".\n");
  FixturePlayer muller{"M\x9aLLER", "JOS\x90", 2, {}}, oneil{"O'NEIL, JR", "BOB", 0, {}};
  EXPECT_EQ(Record(2), FixturePlayerRecord(muller));
  EXPECT_EQ(Record(3), FixturePlayerRecord(oneil));
}

// name labels the test instance; reason is the message expected after "roster.csv:2: ".
struct BadRow {
  const char* name;
  std::string row;
  std::string reason;
};

// Makes gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const BadRow& b, std::ostream* os) { *os << b.name; }

class BadRows : public Import, public ::testing::WithParamInterface<BadRow> {};

// One bad row among good ones: it is reported with its line, nothing is added.
TEST_P(BadRows, AreReportedAndNothingIsAdded) {
  EXPECT_EQ(Run("jones,al,1\r\n" + GetParam().row + "\r\nhall,ed,2\r\n"), 1);
  EXPECT_NE(err.str().find("roster.csv:2: " + GetParam().reason + "\n"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("1 row(s) refused; nothing was added"), std::string::npos);
  EXPECT_EQ(s.dir.Read("CITY.dat"), before);
}

// The team limit reads 0 to 2 because the fixture league has two teams.
INSTANTIATE_TEST_SUITE_P(
    Table, BadRows,
    ::testing::Values(BadRow{"EmptyLast", ",bob,1", "last name is empty"},
                      BadRow{"EmptyFirst", "smith, ,1", "first name is empty"},
                      BadRow{"LongLast", std::string(21, 'x') + ",bob,1", "last name is longer than 20 characters"},
                      BadRow{"TeamTooHigh", "smith,bob,3", "team must be a number from 0 to 2"},
                      BadRow{"TeamNotANumber", "smith,bob,one", "team must be a number from 0 to 2"},
                      BadRow{"NotInThePcSet", "\xE2\x82\xAC" "uro,bob,1",
                             "last name: \xE2\x82\xAC (U+20AC) is a character the PC's character set cannot hold"},
                      BadRow{"Windows1252", "Garc\xED" "a,bob,1",
                             "last name: byte 0xED is not UTF-8 text (save the file as UTF-8)"},
                      // Overlong "*", a surrogate, past U+10FFFF, cut short: none is UTF-8.
                      BadRow{"OverlongStar", "\xC0\xAA" "smith,bob,1",
                             "last name: byte 0xC0 is not UTF-8 text (save the file as UTF-8)"},
                      BadRow{"Surrogate", "sm\xED\xA0\x80ith,bob,1",
                             "last name: byte 0xED is not UTF-8 text (save the file as UTF-8)"},
                      BadRow{"PastTheLastCodePoint", "sm\xF4\x90\x80\x80ith,bob,1",
                             "last name: byte 0xF4 is not UTF-8 text (save the file as UTF-8)"},
                      BadRow{"CutShort", "smith\xC3,bob,1",
                             "last name: byte 0xC3 is not UTF-8 text (save the file as UTF-8)"},
                      BadRow{"ControlCharacter", "sm\x1bith,bob,1", "last name holds a control character"},
                      BadRow{"TwoCells", "smith,bob", "expected three cells: last, first, team"}),
    [](const auto& info) { return std::string(info.param.name); });

// The 250 rows plus the one stored player would exceed 250, so the whole import is refused rather
// than cut short.
TEST_F(Import, MoreThanTheLeagueHoldsAddsNothing) {
  std::string csv;
  for (int i = 0; i < 250; ++i) csv += "p" + std::to_string(i) + ",q,1\r\n";
  EXPECT_EQ(Run(csv), 1);
  EXPECT_NE(err.str().find("250 more players would pass 250 (it has 1); nothing was added"), std::string::npos)
      << err.str();
  EXPECT_EQ(s.dir.Read("CITY.dat"), before);
}

TEST_F(Import, ADryRunChecksAndWritesNothing) {
  EXPECT_EQ(Run("a,b,1\r\nc,d,2\r\n", true), 0);
  EXPECT_EQ(out.str(), "2 players would be added to " + s.dir.File("CITY") + "; nothing was written.\n");
  EXPECT_EQ(s.dir.Read("CITY.dat"), before);
  // What the real run refuses, the dry run refuses with the same words.
  for (const std::string csv : {"a,b,9\r\n", "\xC0\xAA" "a,b,1\r\n", "smith,john,1\r\n"}) {
    EXPECT_EQ(Run(csv, true), 1) << csv;
    const std::string dry = err.str();
    EXPECT_EQ(Run(csv), 1) << csv;
    EXPECT_EQ(err.str(), dry);
  }
  EXPECT_EQ(s.dir.Read("CITY.dat"), before);
}

// Decomposed letters are composed first: NFD "Mu\u0308ller" is MÜLLER.
TEST_F(Import, DecomposedLettersAreStoredAsTheirComposedLetter) {
  // A u followed by a combining diaeresis is composed into one letter before conversion, giving
  // the same record as a precomposed one.
  EXPECT_EQ(Run("Mu\xCC\x88ller,Jose\xCC\x81,2\r\n"), 0) << err.str();
  EXPECT_EQ(Record(2), FixturePlayerRecord({"M\x9aLLER", "JOS\x90", 2, {}}));
}

// A copy of the full-screen program adding players meanwhile loses nothing:
// both take the player file's lock.
TEST_F(Import, AnotherCopyAppendingMeanwhileLosesNothing) {
  std::string csv;
  for (int i = 0; i < 40; ++i) csv += "imp" + std::to_string(i) + ",x,1\r\n";
  s.dir.Write("roster.csv", csv);
  std::string dir = s.dir.path();
  // Buffered output is flushed so the child does not write a second copy of it.
  std::fflush(nullptr);
  pid_t other = fork();
  if (other == 0) {
    // The child gets its own Session and drives pointed at the same folder, then adds 40 players
    // one call at a time, each call returning the league it continues from.
    _exit(InChild([&] {
      Session child;
      State().drives = Drives(dir);
      std::string note;
      League league = LoadLeague(DataDriveHome(), "CITY", note);
      for (int i = 0; i < 40; ++i) {
        WriteResult added = AddPlayers(league, {{"OTHER" + std::to_string(i), "Y", 1}});
        if (!added.ok()) return 1;
        league = added.league;
      }
      return 0;
    }));
  }
  // The import runs in a child of its own while the other process is appending.
  int imported = InChild([&] {
    std::ostringstream o, e;
    return RunCommand({"import", dir + "/CITY", dir + "/roster.csv"}, o, e);
  });
  int status = 0;
  waitpid(other, &status, 0);
  EXPECT_EQ(imported, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string dat = s.dir.Read("CITY.dat");
  // 1 stored + 40 imported + 40 appended = 81; any fewer would mean one writer overwrote the
  // other's records.
  ASSERT_EQ(dat.size(), 81u * kPlayerRecordLength);
  std::set<std::string> names;
  // Every added last name is different, so the 20 bytes at offset 76 must differ across all 81
  // records.
  for (size_t r = 0; r < 81; ++r) names.insert(dat.substr(r * kPlayerRecordLength + 76, 20));
  EXPECT_EQ(names.size(), 81u);
}

}  // namespace
