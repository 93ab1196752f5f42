/*
 * Checks how a league argument is split into a folder and a base name, which spellings are refused
 * with code 2, and that a load failure exits with code 1 and names the path the user gave.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli/command_error.h"
#include "cli/league_path.h"
#include "support/league_fixture.h"

namespace {

TEST(LeaguePath, ABaseNameWithOrWithoutItsExtension) {
  struct Case {
    const char* arg;
    const char* dir;
    const char* base;
  };
  // A bare name gets the folder "."; the extensions .dat, .NAM and .tms are dropped from base in
  // any case; shown keeps the argument exactly as typed.
  for (const Case& c : {Case{"run/DEMO", "run", "DEMO"}, Case{"run/demo.dat", "run", "demo"},
                        Case{"DEMO.NAM", ".", "DEMO"}, Case{"/a/b/x1.tms", "/a/b", "x1"}}) {
    LeaguePath p = ParseLeaguePath(c.arg);
    EXPECT_EQ(p.dir, c.dir) << c.arg;
    EXPECT_EQ(p.base, c.base) << c.arg;
    EXPECT_EQ(p.shown, c.arg);
  }
  // Refused: a .csv or .log extension, a nine-letter base, a hyphen, and an empty base after the
  // slash.
  for (const char* bad : {"run/DEMO.csv", "run/NINELETTR", "run/a-b", "run/", "DEMO.log"}) {
    try {
      ParseLeaguePath(bad);
      ADD_FAILURE() << bad << " was taken";
    } catch (const CommandError& e) {
      EXPECT_EQ(e.code, 2) << bad;
    }
  }
}

// A league is loaded from its own folder: a failure names the file by the
// path the user gave, and the league's files are found whatever their case.
TEST(LeaguePath, LoadsFromItsFolderAndNamesFilesByTheirPath) {
  TempDir dir;
  WriteSmallCity(dir);
  std::string note;
  // The lower-case name finds the CITY files, and fileName takes the spelling stored on disk.
  League league = LoadNamedLeague(ParseLeaguePath(dir.File("city")), note);
  EXPECT_EQ(league.fileName, "CITY");
  EXPECT_EQ(league.home.folder, dir.path());
  EXPECT_GT(league.PlayerCount(), 0);

  // The folder and name still parse, so the failure comes from reading the team file itself.
  std::remove(dir.File("CITY.tms").c_str());
  mkdir(dir.File("CITY.tms").c_str(), 0755);  // a folder where a file should be
  try {
    LoadNamedLeague(ParseLeaguePath(dir.File("CITY")), note);
    ADD_FAILURE() << "a folder was read as the team file";
  } catch (const CommandError& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(std::string(e.what()).rfind(dir.File("CITY.tms") + ": ", 0), 0u) << e.what();
  }
  try {
    // A folder that does not exist must still be named in the message.
    LoadNamedLeague(ParseLeaguePath(dir.File("gone/CITY")), note);
    ADD_FAILURE() << "a missing folder held a league";
  } catch (const CommandError& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_NE(std::string(e.what()).find(dir.File("gone")), std::string::npos) << e.what();
  }
}

}  // namespace
