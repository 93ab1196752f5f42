/*
 * Runs the command-line front end in-process against leagues written into a temporary folder, and
 * compares its exit code, standard output and standard error with exact expectations. Commands
 * builds two leagues in SetUp, and its Run helper rewrites "@/" paths into that folder before
 * calling RunCommand. Exports and Errors are tables of cases fed through gtest's value parameters.
 * Other tests check terminal versus pipe output, the completion and manual against CommandSpecs,
 * the web page's leader boards, and printed reports.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/commands.h"
#include "formats/exports.h"
#include "formats/web_page.h"
#include "model/store/league_files.h"
#include "support/league_fixture.h"

namespace {

// What one RunCommand call gave back: its exit code and everything it wrote to each stream.
struct Outcome {
  int code;
  std::string out, err;
};

// A command run in-process, with the scripted clock's date (2026-12-12).
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    // CITY holds a team whose name begins with '=', a coach name with a comma, a deleted player, a
    // name beginning with '-', a first name with a comma, and a team-0 player whose names use
    // bytes above 127. The numbers appear to run ab, r, h, tb, then the rest, which is how SMITH's
    // fourth value 4 comes out as tb 4 in the expected CSV.
    WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"=Bears", "Smith, Jr."}},
                {{"SMITH", "JOHN", 1, {10, 2, 3, 4, 1, 0, 0, 1, 2, 1, 0, 0}},
                 {"BAKER", "TOM", 1, {16, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
                 {"GONE", "GUS", 1, {}, true},
                 {"-DASH", "AL,X", 2, {}},
                 {"M\x81LLER", "JOS\x90", 0, {}}});
    // A name file with no player file beside it; its ".dat" is made a folder, so a load meets a
    // folder where a file should be.
    s.dir.Write("ODD.nam", "Odd\r\n");
    mkdir(s.dir.File("ODD.dat").c_str(), 0755);
    // A one-player league, small enough for the JSON case to list whole.
    WriteLeague(s.dir, "ONE", "One", {{"Owls", "Ng"}}, {{"BAKER", "TOM", 1, {16, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0}}});
  }
  // "@/CITY" becomes the temporary folder's path followed by "/CITY": substr(1) keeps the slash.
  // Arguments without that prefix pass unchanged.
  Outcome Run(std::vector<std::string> args) {
    for (auto& a : args)
      if (a.rfind("@/", 0) == 0) a = s.dir.path() + a.substr(1);
    std::ostringstream out, err;
    int code = RunCommand(args, out, err);
    return {code, out.str(), err.str()};
  }
  Session s;
};

// The CSV header every export case expects, ending in CRLF like each data row.
const char* const kHeader = "last,first,team,team_name,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e,tb,avg,slg,obp,ops,g,pa,hbp,sf,sh\r\n";

struct ExportCase {
  const char* name;
  std::vector<std::string> args;
  std::string expected;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class Exports : public Commands, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(Exports, GiveExactlyThisText) {
  Outcome o = Run(GetParam().args);
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out, GetParam().expected);
}

// Worked numbers for SMITH: avg 3/10 = .300, slg 4/10 = .400, obp (3 + 2) / (10 + 2) = .417, and
// OPS 5/12 + 4/10 = .81667, so .817. BAKER shows why OPS uses exact fractions: 5/16 = .3125 prints
// as .313, but OPS is 2 × .3125 = .625, not .313 + .313 = .626. The lambda names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Table, Exports,
    ::testing::Values(
        // Entry order, deleted players left out, names in UTF-8, formulas defused, OPS from exact fractions.
        ExportCase{"CsvInEntryOrder",
                   {"export", "@/CITY"},
                   std::string(kHeader) +
                       "SMITH,JOHN,1,Tigers,10,2,3,1,0,0,1,2,1,0,0,4,0.300,0.400,0.417,0.817,0,12,0,0,0\r\n"
                       "BAKER,TOM,1,Tigers,16,0,5,0,0,0,0,0,0,0,0,5,0.313,0.313,0.313,0.625,0,16,0,0,0\r\n"
                       "'-DASH,\"AL,X\",2,'=Bears,0,0,0,0,0,0,0,0,0,0,0,0,0.000,0.000,0.000,0.000,0,0,0,0,0\r\n"
                       "M\xC3\xBCLLER,JOS\xC3\x89,0,,0,0,0,0,0,0,0,0,0,0,0,0,0.000,0.000,0.000,0.000,0,0,0,0,0\r\n"},
        // Teams (a text key) go from low to high unless --order says otherwise.
        ExportCase{"CsvSortedByTeam",
                   {"export", "@/CITY", "--sort", "team"},
                   std::string(kHeader) +
                       "M\xC3\xBCLLER,JOS\xC3\x89,0,,0,0,0,0,0,0,0,0,0,0,0,0,0.000,0.000,0.000,0.000,0,0,0,0,0\r\n"
                       "BAKER,TOM,1,Tigers,16,0,5,0,0,0,0,0,0,0,0,5,0.313,0.313,0.313,0.625,0,16,0,0,0\r\n"
                       "SMITH,JOHN,1,Tigers,10,2,3,1,0,0,1,2,1,0,0,4,0.300,0.400,0.417,0.817,0,12,0,0,0\r\n"
                       "'-DASH,\"AL,X\",2,'=Bears,0,0,0,0,0,0,0,0,0,0,0,0,0.000,0.000,0.000,0.000,0,0,0,0,0\r\n"},
        ExportCase{"CsvSortedByAverageWithAQualifier",
                   {"export", "@/city.dat", "--sort", "avg", "--min-ab", "1"},
                   std::string(kHeader) +
                       "BAKER,TOM,1,Tigers,16,0,5,0,0,0,0,0,0,0,0,5,0.313,0.313,0.313,0.625,0,16,0,0,0\r\n"
                       "SMITH,JOHN,1,Tigers,10,2,3,1,0,0,1,2,1,0,0,4,0.300,0.400,0.417,0.817,0,12,0,0,0\r\n"},
        ExportCase{"CsvSortedAscending",
                   {"export", "@/CITY", "--sort", "ab", "--order", "asc", "--min-ab", "10"},
                   std::string(kHeader) +
                       "SMITH,JOHN,1,Tigers,10,2,3,1,0,0,1,2,1,0,0,4,0.300,0.400,0.417,0.817,0,12,0,0,0\r\n"
                       "BAKER,TOM,1,Tigers,16,0,5,0,0,0,0,0,0,0,0,5,0.313,0.313,0.313,0.625,0,16,0,0,0\r\n"},
        ExportCase{"Json",
                   {"export", "@/ONE", "--format", "json"},
                   R"({
  "league": "One",
  "date": "2026-12-12",
  "teams": [
    {
      "number": 1,
      "name": "Owls",
      "coach": "Ng"
    }
  ],
  "players": [
    {
      "record": 1,
      "last": "BAKER",
      "first": "TOM",
      "team": 1,
      "ab": 16,
      "r": 0,
      "h": 5,
      "2b": 0,
      "3b": 0,
      "hr": 0,
      "rbi": 0,
      "bb": 0,
      "so": 0,
      "sb": 0,
      "e": 0,
      "tb": 5,
      "avg": 0.313,
      "slg": 0.313,
      "obp": 0.313,
      "ops": 0.625,
      "g": 0,
      "pa": 16,
      "hbp": 0,
      "sf": 0,
      "sh": 0
    }
  ]
}
)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A usage or file error: its expected exit code and a part of its message, where the first '@'
// stands for the temporary folder.
struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  int code;
  std::string message;  // the one line on standard error
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class Errors : public Commands, public ::testing::WithParamInterface<ErrorCase> {};

// Exit code 2 goes with the usage mistakes in the table and 1 with failed files; in every case
// nothing reaches standard output and exactly one line reaches standard error.
TEST_P(Errors, AreOneLineWithTheirExitCode) {
  Outcome o = Run(GetParam().args);
  EXPECT_EQ(o.code, GetParam().code);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  std::string expected = GetParam().message;
  // Only the first '@' is replaced, which is enough because each message in the table has at most
  // one.
  if (auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, s.dir.path());
  EXPECT_NE(o.err.find(expected), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Errors,
    ::testing::Values(
        ErrorCase{"NoSuchLeague", {"export", "@/NOPE"}, 1, "@/NOPE: no such league"},
        ErrorCase{"UnknownSortKey", {"export", "@/CITY", "--sort", "speed"}, 2, "--sort: speed not in"},
        ErrorCase{"UnknownFormat", {"export", "@/CITY", "--format", "xls"}, 2, "--format: xls not in"},
        ErrorCase{"UnknownOption", {"export", "@/CITY", "--colour"}, 2, "hitbook: "},
        ErrorCase{"NoCommand", {"@/CITY"}, 2, "hitbook: "},
        ErrorCase{"NotABaseName", {"export", "@/CITY.txt"}, 2, "a league is named by its base name"},
        ErrorCase{"NoSuchTeam", {"print", "@/CITY", "--report", "team:3"}, 2, "the league has teams 1 to 2"},
        ErrorCase{"UnwritableOutput", {"export", "@/CITY", "--output", "@/no/dir/out.csv"}, 1, "@/no/dir/out.csv: No such folder"},
        ErrorCase{"UnreadableRoster", {"import", "@/CITY", "@/none.csv"}, 1, "@/none.csv: "},
        ErrorCase{"PlayerFileIsAFolder", {"export", "@/ODD"}, 1, "@/ODD.dat: A folder has this name"},
        ErrorCase{"MisspeltCommand", {"exprot", "@/CITY"}, 2, "hitbook: unknown command exprot; did you mean export?"},
        ErrorCase{"EntryNotANumber", {"undo", "@/CITY", "abc"}, 2, "expected a whole number from 1, not abc (see"}),
    [](const auto& info) { return std::string(info.param.name); });

// A report printed to a terminal shows the PC's letters as UTF-8; to a file
// or a pipe it is the printer's own bytes.
TEST_F(Commands, PrintToATerminalShowsUtf8) {
  std::ostringstream toTerminal, toPipe, err;
  // The last argument is true for the terminal case and false for the pipe case; the same err
  // stream collects both runs.
  ASSERT_EQ(RunCommand({"print", s.dir.File("CITY"), "--report", "players"}, toTerminal, err, true), 0) << err.str();
  ASSERT_EQ(RunCommand({"print", s.dir.File("CITY"), "--report", "players"}, toPipe, err, false), 0) << err.str();
  EXPECT_NE(toTerminal.str().find("M\xC3\xBCLLER"), std::string::npos);
  EXPECT_NE(toPipe.str().find("M\x81LLER"), std::string::npos);
  // The pipe copy must hold none of the UTF-8 bytes, not merely the original ones.
  EXPECT_EQ(toPipe.str().find("\xC3\xBC"), std::string::npos);
}

// The completion and the manual say what the commands' own definitions say:
// every value the completion offers is taken (no usage error), and the
// manual names every command, option and value.
TEST_F(Commands, TheCompletionAndTheManualSayWhatTheDefinitionsSay) {
  // A readable CSV holding only a header, for commands whose positional arguments are files.
  s.dir.Write("some.csv", "last,first,team\r\n");
  std::ifstream in(std::string(HITBOOK_SOURCE_DIR) + "/doc/hitbook.1.scd");
  // The manual is read from the source tree through HITBOOK_SOURCE_DIR; an empty string would mean
  // the file was not found, hence the assertion.
  const std::string manual((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(manual.empty());
  const std::string completion = BashCompletion();
  for (const CommandSpec& c : CommandSpecs()) {
    // Commands and options are looked for between asterisks, as scdoc marks bold text.
    EXPECT_NE(manual.find("*" + c.name), std::string::npos) << c.name;
    EXPECT_NE(completion.find(" " + c.name), std::string::npos) << c.name;
    for (const std::string& option : c.options) {
      EXPECT_NE(manual.find("*" + option + "*"), std::string::npos) << c.name << " " << option;
      EXPECT_NE(completion.find(option), std::string::npos) << c.name << " " << option;
    }
    for (const auto& [option, words] : c.choices)
      for (const std::string& word : words) {
        EXPECT_NE(completion.find(word), std::string::npos) << c.name << " " << option << " " << word;
        // Keeps a choice up to and including its first ':', so a word such as "a:b" is looked for
        // as "a:". When there is no ':', find gives npos, npos + 1 wraps to 0, and the whole word
        // is used.
        std::string named = word.substr(0, word.find(':') + 1 == 0 ? word.size() : word.find(':') + 1);
        EXPECT_NE(manual.find(named), std::string::npos) << c.name << " " << option << " " << word;
        std::vector<std::string> args = {c.name};
        for (const std::string& sub : c.subcommands) args.push_back(sub);
        args.push_back("@/CITY");
        // undo takes an entry number, so it gets "1"; every other positional gets the CSV written
        // above.
        for (size_t i = 0; i < c.positionals.size(); ++i) args.push_back(c.name == "undo" ? "1" : "@/some.csv");
        // These additions supply what a command needs beside the option under test, so a usage
        // error can come only from the word itself.
        if (c.name == "print" && option != "--report") args.insert(args.end(), {"--report", "players"});
        if (c.name == "export" && (word == "site" || word == "sqlite")) args.insert(args.end(), {"--output", "@/out"});
        if (word == "retrosheet") args.insert(args.end(), {"--team", "TGR=1"});
        if (word == "gamechanger") args.insert(args.end(), {"--team", "1"});
        args.insert(args.end(), {option, word});
        // Only exit code 2 fails the check: a run that fails on its files, with code 1, still
        // shows the word was accepted. Run is called again just to print standard error.
        EXPECT_NE(Run(args).code, 2) << c.name << " " << option << " " << word << ": " << Run(args).err;
      }
  }
}

TEST_F(Commands, OptionValuesIgnoreCase) {
  // Values in mixed case ("Summary", "A4", "HR", "Desc") must be taken as their lower-case forms.
  Outcome upper = Run({"print", "@/CITY", "--report", "Summary", "--paper", "A4", "--pdf", "@/sum.pdf"});
  EXPECT_EQ(upper.code, 0) << upper.err;
  EXPECT_EQ(Run({"export", "@/CITY", "--format", "CSV", "--sort", "HR", "--order", "Desc"}).code, 0);
}

TEST_F(Commands, ACsvForASpreadsheetMayBeginWithAByteOrderMark) {
  Outcome o = Run({"export", "@/ONE", "--bom"});
  EXPECT_EQ(o.code, 0) << o.err;
  // Three BOM bytes, then the header's first five characters.
  EXPECT_EQ(o.out.substr(0, 3 + 5), "\xEF\xBB\xBFlast,");
  // A BOM has meaning only for CSV, so asking for one with JSON is a usage error.
  EXPECT_EQ(Run({"export", "@/ONE", "--bom", "--format", "json"}).code, 2);
}

// The page as text: names escaped, rates printed as .333, a tie at the
// cut of a leader board shown whole and marked, and no one leading with 0.
TEST(Page, EscapesNamesPrintsRatesAndMarksTies) {
  Session s;
  std::vector<FixturePlayer> players;
  for (int i = 0; i < 8; ++i)
    players.push_back({"P" + std::to_string(i), "X", 1, {10, 0, 3, 6, 0, 0, i < 2 ? 2 : i < 7 ? 1 : 0, 0, 0, 0, 0, 0}});
  players.push_back({"O'NEIL", "<B>", 1, {20, 1, 6, 15, 0, 0, 3, 4, 0, 2, 1, 0}});
  WriteLeague(s.dir, "CITY", "City <League>", {{"Tigers", "Jones"}}, players);
  LoadCurrent("CITY");
  // Worked count for the HR board: O'NEIL leads with 3, P0 and P1 tie for second, and P2 to P6 tie
  // at fourth. That gives the 1 + 2 + 5 = 8 rows expected below.
  std::string page = ExportHtml(CurrentLeague(), 5, {2026, 12, 12});
  EXPECT_NE(page.find("O&#39;NEIL, &lt;B&gt;"), std::string::npos);
  // The raw tag must not appear anywhere, proving every copy of the name was escaped.
  EXPECT_EQ(page.find("<B>"), std::string::npos);
  EXPECT_NE(page.find("City &lt;League&gt;"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"n\">.300</td>"), std::string::npos);
  EXPECT_EQ(page.find(">0.300<"), std::string::npos);
  // HR: O'NEIL 3, then P0 and P1 with 2 each, then five tied with 1 at the
  // cut: all shown; P7, with none, is not.
  size_t hr = page.find("<caption>HR</caption>");
  ASSERT_NE(hr, std::string::npos);
  std::string board = page.substr(hr, page.find("</table>", hr) - hr);
  EXPECT_NE(board.find("<td>T2</td><td>P0, X</td>"), std::string::npos) << board;
  EXPECT_NE(board.find("<td>T4</td><td>P6, X</td>"), std::string::npos) << board;
  size_t rows = 0;
  // Counts only rows that open with a data cell, so a header row is not counted.
  for (size_t at = board.find("<tr><td>"); at != std::string::npos; at = board.find("<tr><td>", at + 1)) ++rows;
  EXPECT_EQ(rows, 8u);
  EXPECT_EQ(board.find("P7"), std::string::npos) << board;
  // SB: O'NEIL alone stole a base; the eight with none lead nothing.
  size_t sb = page.find("<caption>SB</caption>");
  ASSERT_NE(sb, std::string::npos);
  board = page.substr(sb, page.find("</table>", sb) - sb);
  EXPECT_NE(board.find("<td>1</td><td>O&#39;NEIL, &lt;B&gt;</td>"), std::string::npos) << board;
  EXPECT_EQ(board.find("P0"), std::string::npos) << board;
}

TEST_F(Commands, HelpAndVersionGoToStandardOutput) {
  for (auto args : {std::vector<std::string>{"--help"}, {"export", "--help"}, {"print", "--help"}, {"--version"}}) {
    Outcome o = Run(args);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_FALSE(o.out.empty());
  }
  EXPECT_NE(Run({"export", "--help"}).out.find("--min-ab"), std::string::npos);
}

TEST_F(Commands, PrintGivesTheProgramsOwnReportBytes) {
  // Empties the league held in memory, so the report must come from the files named on the command
  // line.
  CurrentLeague() = League{};
  Outcome o = Run({"print", "@/CITY", "--report", "coaches"});
  EXPECT_EQ(o.code, 0) << o.err;
  // Six lines, each a space and CRLF, are 18 bytes.
  EXPECT_EQ(o.out.substr(0, 18), " \r\n \r\n \r\n \r\n \r\n \r\n");
  // The number is right-aligned in a field of four, and "   1. Tigers" plus 27 spaces puts the
  // coach's name at column 40.
  EXPECT_NE(o.out.find("   1. Tigers" + std::string(27, ' ') + "Jones\r\n"), std::string::npos);
  // The scripted clock's date, printed month first.
  EXPECT_NE(o.out.find("                                  12-12-2026\r\n"), std::string::npos);
  EXPECT_EQ(o.out.back(), '\f');
  Outcome sorted = Run({"print", "@/CITY", "--report", "players", "--sort", "hr"});
  EXPECT_NE(sorted.out.find("Sorted By Home Runs"), std::string::npos);
}

// Rate leaders need half the league's average at-bats among players who
// have batted: (10 + 16) / 2 = 13, half of it 6.5, so 7.
TEST_F(Commands, ThePageQualifiesRateLeadersByHalfTheAverageAtBats) {
  Outcome page = Run({"export", "@/CITY", "--format", "html"});
  EXPECT_EQ(page.code, 0) << page.err;
  EXPECT_NE(page.out.find("Rate leaders have at least 7 at-bats."), std::string::npos);
  // An explicit --min-ab replaces the computed qualifier of 7.
  page = Run({"export", "@/CITY", "--format", "html", "--min-ab", "12"});
  EXPECT_NE(page.out.find("Rate leaders have at least 12 at-bats."), std::string::npos);
}

TEST_F(Commands, PrintToAPdfWritesNothingElse) {
  Outcome o = Run({"print", "@/CITY", "--report", "summary", "--pdf", "@/summary.pdf", "--paper", "a4"});
  EXPECT_EQ(o.code, 0) << o.err;
  // With --pdf, the report goes only to the file, and standard output stays empty.
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(s.dir.Read("summary.pdf").substr(0, 5), "%PDF-");
}

}  // namespace
