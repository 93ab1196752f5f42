/*
 * Feeds harmful or malformed inputs to the commands and library calls and requires each refusal to
 * leave the league's files unchanged. The fixture writes a three-player league; Files snapshots
 * the name, team, player and log files, or notes that one is absent, for byte comparison, and
 * LogLines splits the log for tests that copy, edit or forge its lines. Cases cover forged and
 * hand-edited log lines, entry numbers, size limits, header detection, outputs aimed at the
 * league's files, links or pipes, a full disk, control bytes on the terminal, dates, name rules
 * and the player limit.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/commands.h"
#include "formats/csv.h"
#include "model/store/league_files.h"
#include "model/log/game_log.h"
#include "model/store/record_writes.h"
#include "host/dos.h"
#include "support/child.h"
#include "support/command_test.h"
#include "support/league_fixture.h"

namespace {

// What a stranger's file, log or option can do to a league through the
// commands: every refusal leaves the league's four files byte for byte.
class Safety : public CommandTest {
 protected:
  // Three players: Smith as record 1 and Baker as record 3 on team 1, Jones as record 2 on team 2.
  void SetUp() override {
    WriteLeague(s.dir, "CITY", "City", {{"Tigers", "Jones"}, {"Bears", ""}},
                {{"SMITH", "JOHN", 1, {10, 0, 3, 4, 1, 0, 0, 0, 1, 0, 0, 0}},
                 {"JONES", "AL", 2, {8, 1, 2, 2, 0, 0, 0, 1, 0, 3, 1, 0}},
                 {"BAKER", "BO", 1, {}}});
  }
  // The league's files as they stand, to compare byte for byte.
  std::string Files() {
    // A missing file is written as (none), so creating one counts as a change.
    std::string all;
    for (const char* f : {"CITY.nam", "CITY.tms", "CITY.dat", "CITY.log"})
      all += std::string(f) + ":" + (s.dir.Exists(f) ? s.dir.Read(f) : "(none)") + "\n";
    return all;
  }
  // Splits the log on newlines; later tests copy and alter these lines.
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::istringstream in(s.dir.Read("CITY.log"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

// A box score storing entries 1 and 2, for Smith and Jones.
const char* const kTwoGames = "smith,john,4,1,2,1,0,0,1,0,1,0,0\r\njones,al,3,0,1,0,0,0,0,0,1,0,0\r\n";

struct Forgery {
  const char* name;
  // Builds the forged line from the log's existing lines.
  std::function<std::string(const std::vector<std::string>& lines)> extraLine;  // appended to the log
  // The entry number undo is asked to reverse.
  long undo;
  std::string reason;
};
void PrintTo(const Forgery& f, std::ostream* os) { *os << f.name; }

class ForgedLog : public Safety, public ::testing::WithParamInterface<Forgery> {};

// Undo writes only a state it has proved: its entry is the only one of its
// number, and what it would write is a valid record.
TEST_P(ForgedLog, UndoRefusesAndWritesNothing) {
  ASSERT_EQ(Game(kTwoGames), 0) << err.str();
  // The forged line is appended to an otherwise valid log.
  s.dir.Write("CITY.log", s.dir.Read("CITY.log") + GetParam().extraLine(LogLines()) + "\n");
  // The snapshot is taken after forging, so it includes the forged line.
  std::string before = Files();
  // Undo must fail with code 1, name the reason, and leave that snapshot as it was.
  EXPECT_EQ(Run({"undo", "@/CITY", std::to_string(GetParam().undo)}), 1);
  EXPECT_NE(err.str().find(GetParam().reason), std::string::npos) << err.str();
  EXPECT_EQ(Files(), before);
}

// Replaces only the first occurrence; when from is absent the line comes back unchanged.
std::string Replaced(std::string line, const std::string& from, const std::string& to) {
  size_t at = line.find(from);
  return at == std::string::npos ? line : line.replace(at, from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForgedLog,
    ::testing::Values(
        // Smith's entry copied with Jones's number: undo 2 must not revert Smith.
        Forgery{"CopiedWithAnotherNumber",
                [](const std::vector<std::string>& l) { return Replaced(l[0], "{\"entry\":1,", "{\"entry\":2,"); }, 2,
                "Entry 2 stands 2 times in the game log"},
        Forgery{"StateThatIsNoRecord",
                [](const std::vector<std::string>& l) {
                  // Starts from Smith's entry renumbered to 3, then spoils its before state.
                  std::string forged = Replaced(l[0], "{\"entry\":1,", "{\"entry\":3,");
                  size_t before = forged.find("\"before\":");
                  // The search starts at before:, so the team inside the saved state becomes 99.
                  size_t team = forged.find("\"team\":1", before);
                  forged.replace(team, 8, "\"team\":99");
                  // The last name becomes a JSON-escaped control sequence.
                  forged = Replaced(forged, "\"last\":\"SMITH\"", "\"last\":\"\\u001b]0;PWNED\\u0007\"");
                  return forged;
                },
                3, "would write a record that is not valid"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line is linked to the one before it: `check` names a line changed,
// removed, copied or added by hand, and a player file put back from an
// older copy, however the derived files were made since.
TEST_F(Safety, CheckNamesEveryHandEditOfTheLogAndAPlayerFilePutBack) {
  // The player file before any game, used later for the put-back case.
  const std::string dat = s.dir.Read("CITY.dat");
  ASSERT_EQ(Game("smith,john,4,1,2,1,0,0,1,0,1,0,0\r\n", {"--date", "2026-05-01"}), 0) << err.str();
  // Three entries: Smith on May 1, then Smith and Jones on May 2.
  ASSERT_EQ(Game(kTwoGames, {"--date", "2026-05-02"}), 0) << err.str();
  ASSERT_EQ(Run({"check", "@/CITY"}), 0) << out.str();
  const std::string log = s.dir.Read("CITY.log"), good = s.dir.Read("CITY.dat");
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  // Each edit gives the log and player file to write and the words check must print; removing
  // entry 2 makes entry 3 the second line, whose link to the line before then breaks.
  struct Edit {
    const char* name;
    std::string log, dat, says;
  } edits[] = {
      {"a date changed", Replaced(log, "2026-05-02", "2026-05-03"), good, "line 2 (entry 2) does not follow"},
      {"a line removed", lines[0] + "\n" + lines[2] + "\n", good, "line 2 (entry 3) does not follow"},
      {"a line copied to the end", log + lines[0] + "\n", good, "line 4 (entry 1) does not follow"},
      {"a line added without its check", log + UnchainedLine(Replaced(lines[0], "{\"entry\":1,", "{\"entry\":4,")) + "\n",
       good, "line 4 (entry 4) has no check"},
      // (A copy that lacks only the last change has it finished when loaded.)
      {"the player file put back", log, dat, "record 2 (JONES, AL) holds what it held before entry 3"},
  };
  // Each round writes the edited pair and deletes the derived files before check runs.
  for (const Edit& e : edits) {
    s.dir.Write("CITY.log", e.log);
    s.dir.Write("CITY.dat", e.dat);
    std::remove(s.dir.File("CITY.sum").c_str());
    std::remove(s.dir.File("CITY.fig").c_str());
    EXPECT_EQ(Run({"check", "@/CITY"}), 1) << e.name << ": " << out.str();
    EXPECT_NE(out.str().find(e.says), std::string::npos) << e.name << ": " << out.str();
  }
  // A log of an earlier version has no checks: it is not called damaged, and
  // its chain starts with the next change.
  std::string old;
  // Strips the check from every line, giving a log with no chain at all.
  for (const std::string& l : lines) old += UnchainedLine(l) + "\n";
  s.dir.Write("CITY.log", old);
  s.dir.Write("CITY.dat", good);
  std::remove(s.dir.File("CITY.sum").c_str());
  std::remove(s.dir.File("CITY.fig").c_str());
  EXPECT_EQ(Run({"check", "@/CITY"}), 0) << out.str();
  // The new line carries a chain field, as checked below, and check still passes.
  ASSERT_EQ(Game("baker,bo,1,0,0,0,0,0,0,0,0,0,0\r\n"), 0) << err.str();
  EXPECT_EQ(Run({"check", "@/CITY"}), 0) << out.str();
  EXPECT_NE(LogLines().back().find(",\"chain\":\""), std::string::npos);
}

TEST_F(Safety, EntryNumbersCountOnFromTheHighestEvenAfterACopiedLine) {
  ASSERT_EQ(Game(kTwoGames), 0);
  // Entries 1 and 2, then a copy of entry 1 at the end.
  s.dir.Write("CITY.log", s.dir.Read("CITY.log") + LogLines()[0] + "\n");  // entry 1 again, at the end
  ASSERT_EQ(Game("baker,bo,1,0,0,0,0,0,0,0,0,0,0\r\n"), 0);
  ASSERT_EQ(Run({"log", "@/CITY", "--format", "json"}), 0);
  auto log = nlohmann::json::parse(out.str());
  // The listing keeps the copied line, so there are four entries.
  ASSERT_EQ(log.size(), 4u);
  // Baker's new entry gets 3, counted from the highest number rather than from the last line's 1.
  EXPECT_EQ(log[3]["entry"], 3);
  EXPECT_EQ(log[3]["player"], "BAKER, BO");
}

TEST_F(Safety, AnEntryNumberPastTwoToTheFiftyThirdIsADamagedLine) {
  ASSERT_EQ(Game(kTwoGames), 0);
  // 9223372036854775807 is the largest signed 64-bit value, far past 2 to the 53rd, beyond which a
  // JSON double cannot hold every integer.
  s.dir.Write("CITY.log", s.dir.Read("CITY.log") + Replaced(LogLines()[0], "{\"entry\":1,", "{\"entry\":9223372036854775807,") + "\n");
  ASSERT_EQ(Game("baker,bo,1,0,0,0,0,0,0,0,0,0,0\r\n"), 0);
  ASSERT_EQ(Run({"log", "@/CITY", "--format", "json"}), 0);
  auto log = nlohmann::json::parse(out.str());
  // The damaged line is left out of the listing and does not raise the next number, so Baker still
  // gets 3.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2]["entry"], 3);
}

TEST_F(Safety, ABoxScorePastItsLimitIsRefusedWholeNotCut) {
  // 16 MiB.
  constexpr size_t kLimit = 16u << 20;
  std::string line = "smith,john,4,0,1,0,0,0,0,0,0,0,12\r\n";
  std::string before = Files();
  // The line is 35 bytes, so kLimit - 34 newlines plus the line make kLimit + 1 bytes.
  EXPECT_EQ(Game(std::string(kLimit - 34, '\n') + line), 1);  // one byte past
  EXPECT_EQ(err.str(), "hitbook: " + s.dir.File("box.csv") + ": larger than 16 MB; nothing was stored\n");
  // The size is judged on the whole file, so no line of it is stored.
  EXPECT_EQ(Files(), before);
}

// A player whose last name is Last is a player, not a header.
TEST_F(Safety, AFirstRowIsAHeaderOnlyWhenEveryCellNamesItsColumn) {
  // Last, Ann, team 1: a first row whose cells do not all name columns.
  s.dir.Write("roster.csv", "Last,Ann,1\r\n");
  ASSERT_EQ(Run({"import", "@/CITY", "@/roster.csv"}), 0) << err.str();
  EXPECT_EQ(out.str(), "Added 1 players to " + s.dir.File("CITY") + ".\n");
  // In a box score too, Last in the first cell alone does not make a header.
  ASSERT_EQ(Game("Last,Ann,4,0,2,0,0,0,0,0,0,0,0\r\n"), 0) << err.str();
  EXPECT_EQ(out.str(), "Stored the game of 1 players.\n");
  // A row whose every cell names its column is a header, and the next row is the player.
  ASSERT_EQ(Game("LAST,FIRST,AB,R,H,2B,3B,HR,RBI,BB,SO,SB,E\r\nLast,Ann,1,0,0,0,0,0,0,0,0,0,0\r\n"), 0) << err.str();
  EXPECT_EQ(out.str(), "Stored the game of 1 players.\n");
}

TEST_F(Safety, OutputsRefuseTheLeaguesOwnFilesLinksAndPipes) {
  ASSERT_EQ(Game(kTwoGames), 0);
  std::string before = Files();
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  s.dir.Write("other.txt", "someone else's");
  // A link to a file outside the league, and a named pipe, which an open for writing could block
  // on without a reader.
  symlink(s.dir.File("other.txt").c_str(), s.dir.File("link.csv").c_str());
  mkfifo(s.dir.File("fifo.csv").c_str(), 0600);
  auto started = std::chrono::steady_clock::now();
  // Each output names a league file in any case, a derived file, the link or the pipe.
  for (const Case& c : {Case{{"export", "@/CITY", "--output", "@/CITY.dat"}, "one of the league's own files"},
                        Case{{"export", "@/CITY", "--output", "@/city.LOG"}, "one of the league's own files"},
                        Case{{"print", "@/CITY", "--report", "players", "--pdf", "@/CITY.nam"}, "one of the league's own files"},
                        Case{{"export", "@/CITY", "--output", "@/CITY.sum"}, "one of the league's own files"},
                        Case{{"print", "@/CITY", "--report", "players", "--pdf", "@/city.FIG"}, "one of the league's own files"},
                        Case{{"export", "@/CITY", "--output", "@/link.csv"}, "A link the program will not write through"},
                        Case{{"export", "@/CITY", "--output", "@/fifo.csv"}, "Not a regular file"}}) {
    // The derived files may not exist yet; when they do, they must stay unchanged too.
    const std::string sum = s.dir.Read("CITY.sum"), fig = s.dir.Read("CITY.fig");
    EXPECT_EQ(Run(c.args), 1) << c.args[3];
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << c.args[3] << ": " << err.str();
    EXPECT_EQ(Files(), before) << c.args[3];
    if (!sum.empty()) {
      EXPECT_EQ(s.dir.Read("CITY.sum"), sum) << c.args.back();
    }
    if (!fig.empty()) {
      EXPECT_EQ(s.dir.Read("CITY.fig"), fig) << c.args.back();
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));  // no open blocked
  // Writing through the link would have replaced the target's text.
  EXPECT_EQ(s.dir.Read("other.txt"), "someone else's");
}

// Nor the rules, nor a closed season's files or anything kept beside them,
// however they are named; and a site never goes into the league's folder
// or its seasons, nor believes a planted list of its pages.
TEST_F(Safety, OutputsNeverTouchTheRulesTheSeasonsOrTheLeaguesFolder) {
  ASSERT_EQ(Game(kTwoGames), 0);
  s.dir.Write("CITY.rules", "ties = \"half\"\n");
  // Closes a season named 2025 into CITY.seasons.
  ASSERT_EQ(Run({"season", "new", "@/CITY", "--name", "2025"}), 0) << err.str();
  s.dir.Write("CITY.seasons/2025.players", "a cache");
  // Lists every regular file under the folder with its size, so any new file or changed size
  // shows.
  auto tree = [&] {
    std::string all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(s.dir.path()))
      if (e.is_regular_file()) all += e.path().string() + ":" + std::to_string(e.file_size()) + "\n";
    return all;
  };
  ASSERT_EQ(Run({"export", "@/CITY"}), 0);  // the derived files are made
  const std::string before = tree();
  // The closed season's league, reached by its path.
  const std::string season = "@/CITY.seasons/2025/CITY";
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"export", "@/CITY", "--output", "@/CITY.rules"},
           {"print", "@/CITY", "--report", "players", "--pdf", "@/city.RULES"},
           {"export", "@/CITY", "--output", "@/CITY.seasons/2025/CITY.log"},
           {"export", "@/CITY", "--output", "@/CITY.seasons/2025/CITY.dat"},
           {"export", "@/CITY", "--output", "@/CITY.seasons/2025/other.csv"},
           {"export", "@/CITY", "--output", "@/CITY.seasons/2025.players"},
           {"export", season, "--output", "@/CITY.dat"},
           {"export", season, "--output", "@/CITY.seasons/2025/page.csv"},
           {"export", "@/CITY", "--format", "site", "--output", "@/."},
           {"export", "@/CITY", "--format", "site", "--output", "@/CITY.seasons"},
           {"export", "@/CITY", "--format", "site", "--output", "@/CITY.seasons/2025"},
           {"export", season, "--format", "site", "--output", "@/."}}) {
    // Every attempt must fail and leave the tree as it was.
    EXPECT_EQ(Run(args), 1) << args.back() << " of " << args[1];
    EXPECT_EQ(tree(), before) << args.back() << " of " << args[1];
  }
  // A list planted in a folder of its own names a league's file as a page.
  std::filesystem::create_directory(s.dir.File("site"));
  // A page list naming CITY.dat, planted in a new folder beside a file of that name.
  s.dir.Write("site/.hitbook-site", "CITY.dat\nindex.html\n");
  s.dir.Write("site/CITY.dat", "not mine");
  // Export refuses because the list names a file that is no page of a site, and the planted file
  // keeps its text.
  EXPECT_EQ(Run({"export", "@/CITY", "--format", "site", "--output", "@/site"}), 1);
  EXPECT_NE(err.str().find("no page of a site"), std::string::npos) << err.str();
  EXPECT_EQ(s.dir.Read("site/CITY.dat"), "not mine");
}

// A disk that fills while the page is written leaves the old page whole.
TEST_F(Safety, AnOutputThatCannotBeWrittenLeavesTheOldFile) {
  s.dir.Write("page.html", "the old page");
  std::string dir = s.dir.path();
  // Runs in a child process so the file-size limit applies only there; with SIGXFSZ ignored, a
  // write past 4096 bytes fails instead of ending the process.
  int code = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::ostringstream o, e;
    return RunCommand({"export", dir + "/CITY", "--format", "html", "--output", dir + "/page.html"}, o, e);
  });
  // The export fails with code 1 once its output passes the limit.
  EXPECT_EQ(code, 1);
  EXPECT_EQ(s.dir.Read("page.html"), "the old page");
  // No file named page.html. plus a suffix is left in the folder.
  for (const std::string& name : s.dir.List()) EXPECT_EQ(name.find("page.html."), std::string::npos) << name;
}

TEST_F(Safety, CheckReportsALoggedRecordThePlayerFileLost) {
  ASSERT_EQ(Game("baker,bo,1,0,0,0,0,0,0,0,0,0,0\r\n"), 0);
  // Cuts the player file to the length of two records, dropping Baker's record 3, which entry 1
  // changed.
  s.dir.Write("CITY.dat", s.dir.Read("CITY.dat").substr(0, 2 * 237));
  EXPECT_EQ(Run({"check", "@/CITY"}), 1);
  EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1),
            "record 3 (BAKER, BO) is missing: the player file holds 2 records, and entry 1 changed it\n");
}

TEST_F(Safety, ReadingCommandsCreateNoFile) {
  TempDir only;
  // A league with only its name file.
  only.Write("NAMES.nam", "Names Only\r\n");
  for (std::vector<std::string> args : {std::vector<std::string>{"export", only.File("NAMES")},
                                        {"log", only.File("NAMES")}, {"check", only.File("NAMES")},
                                        {"print", only.File("NAMES"), "--report", "coaches"}}) {
    std::ostringstream o, e;
    EXPECT_EQ(RunCommand(args, o, e), 0) << args[0] << ": " << e.str();
    // Each reading command succeeds and leaves that one file alone.
    EXPECT_EQ(only.List(), std::vector<std::string>{"NAMES.nam"}) << args[0];
  }
}

TEST_F(Safety, TheLogIsSpelledAsTheLeaguesFilesAndTwinsClash) {
  // A missing box score fails before any file is made, even with a lower-case league name.
  ASSERT_EQ(Run({"game", "@/city", "@/none.csv", "--dry-run"}), 1);  // no box score: nothing at all
  s.dir.Write("box.csv", "baker,bo,1,0,0,0,0,0,0,0,0,0,0\r\n");
  // The lower-case name finds the league, and its log takes the spelling of the existing files,
  // CITY.log.
  ASSERT_EQ(Run({"game", "@/city", "@/box.csv"}), 0) << err.str();
  EXPECT_TRUE(s.dir.Exists("CITY.log"));
  EXPECT_FALSE(s.dir.Exists("city.log"));
  // A second log differing only in case.
  s.dir.Write("city.log", s.dir.Read("CITY.log"));
  std::string before = Files();
  EXPECT_EQ(Run({"undo", "@/CITY", "1"}), 1);
  EXPECT_NE(err.str().find("two leagues clash in the name CITY"), std::string::npos) << err.str();
  EXPECT_EQ(Files(), before);
}

TEST_F(Safety, DatesAreRealCalendarDates) {
  std::string before = Files();
  // Each is refused: days a month lacks, a sign or space before a digit, February 29 in 2027,
  // month 13, 1900 which is no leap year, a one-digit month, and trailing text.
  for (const char* bad : {"02-30-2026", "04-31-2026", "+2-03-2026", " 2-03-2026", "02-29-2027", "13-01-2026",
                          "2026-02-30", "1900-02-29", "2026-5-09", "2026-05-09T"}) {
    EXPECT_EQ(Game(kTwoGames, {"--date", bad, "--dry-run"}), 2) << bad;
    EXPECT_NE(err.str().find("expected a real date, YYYY-MM-DD or MM-DD-YYYY"), std::string::npos) << err.str();
    EXPECT_EQ(Files(), before);
  }
  // 2028 and 2000 are leap years, 2000 because it divides by 400, so February 29 stands.
  for (const char* good : {"02-29-2028", "2028-02-29", "2000-02-29"})
    EXPECT_EQ(Game(kTwoGames, {"--date", good, "--dry-run"}), 0) << good << err.str();
}

TEST_F(Safety, NoControlByteReachesTheTerminalAndLongNamesAreCut) {
  std::string before = Files();
  // The first name holds an escape byte and a bell byte; the second line's last name is 10 MiB of
  // A.
  EXPECT_EQ(Game("\x1b]0;PWNED\x07,john,1,0,0,0,0,0,0,0,0,0,0\r\n" + std::string(10 << 20, 'A') + ",x,1,0,0,0,0,0,0,0,0,0,0\r\n"), 1);
  // Control bytes become ? in the message, and the long name is cut so the whole error stays under
  // 1000 bytes.
  EXPECT_EQ(err.str().find('\x1b'), std::string::npos);
  EXPECT_LT(err.str().size(), 1000u);
  EXPECT_NE(err.str().find("no player named ?]0;PWNED?, john"), std::string::npos) << err.str();
  EXPECT_EQ(Files(), before);

  ASSERT_EQ(Game(kTwoGames), 0);
  // Puts JSON-escaped control bytes into a player name and a time, so parsing turns them into raw
  // bytes.
  s.dir.Write("CITY.log", Replaced(Replaced(s.dir.Read("CITY.log"), "\"player\":\"SMITH, JOHN\"",
                                            "\"player\":\"\\u001b[2J\\u001b]0;x\\u0007\""),
                                   "\"time\":\"", "\"time\":\"\\u001b[31m"));
  // The text, CSV and JSON listings all keep those bytes off the output.
  for (const char* format : {"text", "csv", "json"}) {
    ASSERT_EQ(Run({"log", "@/CITY", "--format", format}), 0) << err.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << format;
  }
}

TEST_F(Safety, ALastNameMayNotBeginWithAStar) {
  // A leading * is the deletion mark, as UndoKeepsADeletionMark sets it.
  s.dir.Write("roster.csv", "*Star,Al,1\r\n");
  std::string before = Files();
  EXPECT_EQ(Run({"import", "@/CITY", "@/roster.csv"}), 1);
  EXPECT_NE(err.str().find("roster.csv:1: a last name may not begin with *"), std::string::npos) << err.str();
  EXPECT_EQ(Files(), before);
  // Loads the league in this process so ChangePlayer can be called directly, without a command.
  LoadCurrent("CITY");
  // Renaming record 1 to a starred name is refused as invalid, and no file changes.
  WriteResult renamed = ChangePlayer(CurrentLeague(), 1, "*SMITH", "JOHN", 1);
  EXPECT_EQ(renamed.refusal, Refusal::kInvalid);
  EXPECT_EQ(Files(), before);
}

// The 250-player limit is counted in the file, under the lock, on every path.
TEST_F(Safety, TwoHundredFiftyPlayersAndNotOneMore) {
  std::string roster;
  // 246 new players join the fixture's 3, making 249.
  for (int i = 0; i < 246; ++i) roster += "P" + std::to_string(i) + ",X,1\r\n";
  s.dir.Write("roster.csv", roster);
  ASSERT_EQ(Run({"import", "@/CITY", "@/roster.csv"}), 0) << err.str();  // 249 now
  LoadCurrent("CITY");
  // A copy taken at 249 players.
  League mine = CurrentLeague();
  s.dir.Write("one.csv", "OTHER,COPY,1\r\n");
  ASSERT_EQ(Run({"import", "@/CITY", "@/one.csv"}), 0) << err.str();  // exactly 250, by another copy
  std::string before = Files();
  // The stale copy would allow one more, but the count read from the file already stands at 250.
  WriteResult added = AddPlayers(mine, {{"LATE", "LOU", 1}});
  EXPECT_EQ(added.refusal, Refusal::kLeagueFull);
  EXPECT_EQ(Files(), before);
  // The command is refused in the same way.
  EXPECT_EQ(Run({"import", "@/CITY", "@/one.csv"}), 1);
  EXPECT_EQ(Files(), before);
}

// Undoing a game of a player marked for deletion keeps the mark.
TEST_F(Safety, UndoKeepsADeletionMark) {
  ASSERT_EQ(Game(kTwoGames), 0);
  LoadCurrent("CITY");
  League league = CurrentLeague();
  // Marks Smith's record in memory and counts one mark.
  league.playerLines[0][0] = '*';
  league.deletionMarks = 1;
  // Undoing entry 1 rebuilds Smith's record and must keep its leading *.
  WriteResult undone = UndoEntry(league, 1);
  ASSERT_TRUE(undone.ok()) << undone.why;
  EXPECT_EQ(undone.league.playerLines[0][0], '*');
  WriteResult deleted = DeleteMarkedPlayers(undone.league);
  ASSERT_TRUE(deleted.ok());
  EXPECT_EQ(s.dir.Read("CITY.dat")[0], '*');
}

TEST(Csv, EveryFormulaOpeningIsDefused) {
  // A cell opening with =, +, - or @ gets a leading apostrophe, so a spreadsheet shows it as text.
  for (const char* cell : {"=1+1", "+1", "-1", "@SUM(A1)"}) EXPECT_EQ(CsvCell(cell), std::string("'") + cell);
  EXPECT_EQ(CsvCell("a\x1b" "b"), "a\x1b" "b");  // CSV keeps bytes; the log's text is cleaned before
}

}  // namespace
