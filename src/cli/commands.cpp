/*
 * Runs the hitbook command line: CLI11 parses the arguments into one shared Options struct, the
 * subcommands it defines are kept in Commands, and the kCommands table gives each one a run
 * function and a test of whether it writes. RunCommand first catches a mistyped command name with
 * a suggestion, then parses. Dispatch works out the league's path, Run loads the league and
 * refuses any writer on a closed season, and errors become exit codes. The same definitions also
 * drive LeagueArgument, which tells a lone league argument from a command, and the bash completion
 * script built by CommandSpecs and BashCompletion.
 */
#include "cli/commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "cli/command_error.h"
#include "formats/exports.h"
#include "formats/site.h"
#include "model/league/season_names.h"
#include "formats/sqlite_export.h"
#include "formats/web_page.h"
#include "cli/league_path.h"
#include "cli/log_commands.h"
#include "formats/gamechanger_import.h"
#include "formats/retrosheet_import.h"
#include "formats/roster_import.h"
#include "cli/season_commands.h"
#include "model/league/dates.h"
#include "model/league/league_names.h"
#include "model/seasons/league_rules.h"
#include "model/seasons/seasons.h"
#include "model/batting/batting_statistics.h"
#include "host/clock.h"
#include "text/cp437.h"
#include "host/dos.h"
#include "host/pdf.h"
#include "model/reports/statistical_report.h"
#include "model/reports/team_summary.h"
#include "model/reports/teams_coaches.h"
#include "model/figures/sort_players.h"
#include "text/text.h"

namespace {

// The version text is joined to the build's version macro at compile time and printed for
// --version.
const char* const kVersion = "hitbook " HITBOOK_VERSION;

// A choice among words, whatever their case: the value becomes the word.
// What the completion and the manual are made from: each option of a
// command that takes one of some words.
struct CommandWords {
  // The key is the command's name, a space and the option's name as CLI11 gives it (for example
  // "export --sort"), and CommandSpecs looks it up with the same key.
  std::map<std::string, std::vector<std::string>> choices;  // "command --option" -> its words
};

// An option that takes one of `words` (any case), kept for the completion.
CLI::Option* OneOf(CLI::App* cmd, CLI::Option* option, const std::vector<std::string>& words, CommandWords& kept) {
  // Because the transform replaces what was typed with the listed word, "DESC" arrives as "desc",
  // and later code compares the options against lowercase literals only.
  kept.choices[cmd->get_name() + " " + option->get_name()] = words;
  return option->transform(CLI::IsMember(words, CLI::ignore_case));
}

// An empty key or order means the option was not given.
struct SortChoice {
  std::string key, order;
};

void AddSortOptions(CLI::App* cmd, SortChoice& sort, CommandWords& kept) {
  std::vector<std::string> keys;
  // The sort keys offered are exactly the codes of SortStatistics, which is what lets ApplySort
  // look one up without a failure case.
  for (const BattingStatistic& s : SortStatistics()) keys.push_back(s.code);
  OneOf(cmd, cmd->add_option("--sort", sort.key, "Order the players by a statistic, as the sort menu does"), keys, kept);
  OneOf(cmd, cmd->add_option("--order", sort.order, "asc or desc (default: desc for figures, asc for name and team)"),
        {"asc", "desc"}, kept);
}

void ApplySort(League& league, const SortChoice& sort) {
  if (sort.key.empty()) return;
  // sort.key can only be one of the SortStatistics codes that OneOf allowed, so the lookup finds a
  // statistic.
  int key = StatisticByCode(sort.key)->key;
  // Without --order, a key of 2 or less sorts ascending and any greater key descending, matching
  // the option's help for name and team against figures.
  bool descending = sort.order.empty() ? key > 2 : sort.order == "desc";
  SortPlayers(league, key, descending ? SortOrder::kDescending : SortOrder::kAscending, ExtraFiguresOf(league));
}

// 16L << 20 is 16,777,216 bytes; the error message shifts it back down to print 16.
constexpr long kMaxSheetBytes = 16L << 20;  // a roster or box score, far past any real one

// A roster or box score, whole or not at all.
std::string ReadSheetFile(const std::string& path) {
  // Reading one byte past the limit is how an oversized file shows itself: a 16 MB file comes back
  // whole, while a larger one comes back with 16 MB plus one byte and is refused before anything
  // is stored.
  std::string bytes = HostReadFile(path, kMaxSheetBytes + 1);
  if (static_cast<long>(bytes.size()) > kMaxSheetBytes)
    throw CommandError(1, Shown(path) + ": larger than " + std::to_string(kMaxSheetBytes >> 20) +
                              " MB; nothing was stored");
  return bytes;
}

// A path with every link in its folders resolved, the part not made yet
// kept as written.
std::string RealPath(const std::string& path) {
  // The empty path, the root and "." end the recursion; an empty path is taken as the current
  // folder.
  if (path.empty() || path == "/" || path == ".") return DosRealFolder(path.empty() ? "." : path);
  if (HostIsFolder(path)) return DosRealFolder(path);
  std::string folder = PathFolder(path);
  // For a path that is not an existing folder, the parent is resolved and the last name is added
  // as written; for "out/new/site.html" with no folder "new" yet, this recurses to the real "out"
  // and appends "/new/site.html".
  return RealPath(folder.empty() ? "." : folder) + "/" + PathFileName(path);
}

bool Within(const std::string& path, const std::string& folder) {
  // The added slash makes this a whole-folder prefix test: for a folder "/x/DEMO.seasons",
  // "/x/DEMO.seasons/a" is within it but "/x/DEMO.seasons2/a" is not.
  return path == folder || path.rfind(folder + "/", 0) == 0;
}

// The folders no output of a league's goes into: where its seasons are kept
// (and, for a closed season named by its path, its open league's).
std::vector<std::string> KeptFolders(const LeaguePath& league) {
  // Both the league's folder and the seasons folder are resolved to real paths, so they compare
  // equal to outputs written through links or other spellings.
  std::vector<std::string> kept = {RealPath(league.dir + "/" + league.base + ".seasons")};
  std::string parent = PathFolder(RealPath(league.dir));
  // A closed season lives at BASE.seasons/SEASON/, so for a league folder such as
  // "run/DEMO.seasons/spring" the parent "run/DEMO.seasons" is kept as well; the name is compared
  // ignoring case.
  if (SameIgnoringCase(PathFileName(parent), league.base + ".seasons")) kept.push_back(parent);
  return kept;
}

// Whether an output path would land on a league's file: one of this
// league's (existing or still to come: its log, derived files and rules)
// or of any league of the same name beside it, or anything where its
// seasons are kept; whatever the case of the name.
bool IsLeagueFile(const LeaguePath& league, const std::string& path) {
  std::string dir = PathFolder(path), name = PathFileName(path);
  // A bare file name lands in the current folder.
  if (dir.empty()) dir = ".";
  // True when the target folder holds a league with the same base name, whose files this output
  // could also overwrite.
  const bool aLeagueThere = HostIsFolder(dir) && DosFileExists(dir + "/" + league.base + ".nam");
  for (const char* ext : kSeasonFileKinds) {
    // A name such as base plus a season-file extension, in any case, is refused in the league's
    // own folder or beside a league of that name, even when the file does not exist yet.
    if (SameIgnoringCase(name, league.base + ext) && (aLeagueThere || HostSameFile(dir, league.dir))) return true;
    // This catches the league's own file reached through a different path.
    if (HostSameFile(path, league.dir + "/" + league.base + ext)) return true;
  }
  // The output is resolved to its real path first, so any route into a kept folder is refused,
  // even one through a link.
  const std::string real = RealPath(path);
  for (const std::string& kept : KeptFolders(league))
    if (Within(real, kept)) return true;
  return false;
}

// Whether a site's folder would be the league's own or where its seasons are.
bool IsLeagueFolder(const LeaguePath& league, const std::string& dir) {
  const std::string real = RealPath(dir);
  if (real == RealPath(league.dir)) return true;
  for (const std::string& kept : KeptFolders(league))
    if (Within(real, kept) || real == PathFolder(kept)) return true;
  return false;
}

// Writes to the file, or to standard output when there is none.
void Deliver(const LeaguePath& league, const std::string& bytes, const std::string& path, std::ostream& out) {
  // With no file named, the bytes go to the stream, and no check is needed.
  if (path.empty()) {
    out << bytes;
    return;
  }
  // The check comes before any write, so a refused path leaves whatever was there untouched.
  if (IsLeagueFile(league, path))
    throw CommandError(1, Shown(path) + ": this is one of the league's own files; choose another name");
  HostReplaceFile(path, bytes);
}

// The report name arrives already lowercased, so "By-Team" matches "by-team".
std::string ReportBytes(const League& league, const std::string& report) {
  PlayerExtras extras = ExtraFiguresOf(league);
  if (report == "players") return AllPlayersReport(league, extras);
  if (report == "by-team") return PlayersByTeamReport(league, extras);
  if (report == "summary") return TeamSummaryReport(league, ComputeTeamTotals(league, extras));
  if (report == "coaches") return TeamsAndCoachesReport(league);
  if (report.rfind("team:", 0) == 0) {
    std::string n = report.substr(5);
    // At most two digits keeps stoi in range: "team:3" gives 3, while "team:", "team:x" and
    // "team:123" give 0 and fall to the usage error below.
    bool digits = !n.empty() && n.size() <= 2 && n.find_first_not_of("0123456789") == std::string::npos;
    int team = digits ? std::stoi(n) : 0;
    // Exit code 2 marks a usage error, so both a team out of range and an unknown report name are
    // reported as bad arguments.
    if (team < 1 || team > league.teamCount)
      throw CommandError(2, "--report " + report + ": the league has teams 1 to " + std::to_string(league.teamCount));
    return TeamReport(league, team, extras);
  }
  throw CommandError(2, "--report " + report + ": expected players, by-team, team:N, summary or coaches");
}

// "YYYY-MM-DD" or "MM-DD-YYYY" as "YYYY-MM-DD"; "" stays "".
std::string DateOption(const std::string& date) {
  // An empty date passes through so a game without --date can still be stored.
  if (date.empty()) return "";
  std::optional<CalendarDate> d = ParseDate(date);
  if (!d) throw CommandError(2, "--date " + Shown(date, 20) + ": expected a real date, YYYY-MM-DD or MM-DD-YYYY");
  return IsoDate(*d);
}

// Every option of every command, filled in by parsing.
struct Options {
  // Defaults here are what a command sees when an option is left out, since CLI11 writes into
  // these fields only when the option is given.
  std::string leagueArg, format = "csv", output, pdf, paper = "letter", report, roster;
  std::string player, logFormat = "text", box, date, score, standingsFormat = "text";
  std::string season, seasonName, seasonsFormat = "text", recordsFormat = "text";
  CareerOptions career;
  bool initRules = false;
  // minAb starts at -1 so Export can tell "not given" from an explicit 0.
  int minAb = -1, team = 0, opponent = 0;
  bool dryRun = false, allowDuplicates = false, bom = false, again = false, force = false, repair = false, replace = false;
  std::string importFormat = "roster";
  std::vector<std::string> importTeams, rosterFiles;
  bool outIsTerminal = false;  // not an option: where standard output goes
  long record = 0, entry = 0;
  SortChoice sort;
  CommandWords words;  // not options: what the definitions say of them
};

struct Commands {
  // Every pointer starts null (DefineCommands value-initialises the struct) and is set as each
  // command is defined.
  CLI::App *exportCmd, *printCmd, *importCmd, *logCmd, *undoCmd, *gameCmd, *checkCmd, *standingsCmd;
  CLI::App *seasonCmd, *seasonNewCmd, *seasonsCmd, *careerCmd, *rulesCmd, *recordsCmd;
  // Only top-level commands are listed, so "season new" is reached through season; the list feeds
  // the unknown-command check, the help after a parse error and CommandSpecs.
  std::vector<CLI::App*> All() const {
    return {exportCmd, printCmd, importCmd, logCmd, undoCmd, gameCmd, checkCmd, standingsCmd, seasonCmd, seasonsCmd, careerCmd, rulesCmd, recordsCmd};
  }
};

// A command as it runs: on its league, loaded; whether it writes the
// league's files is its own to say (a closed season refuses every writer
// before it reads a box score or a roster).
using CommandRun = int (*)(League& league, const LeaguePath& path, Options& o, std::ostream& out, std::ostream& err);
struct Command {
  // A pointer to a Commands member lets this constant table name commands before any Commands
  // exists; Run reads it with c.*(k.app).
  CLI::App* Commands::*app;  // its definition among those made ("season new" is season's)
  CommandRun run;
  // Whether a command writes can depend on its options, as it does for check --repair and rules
  // --init.
  bool (*writes)(const Options& o);
};

// A whole number from 1 up, said plainly when it is not one.
CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](std::string& text) {
        // Fifteen digits at most keeps stoll from overflowing; "0", "-1", "+5" and "" are all
        // refused.
        bool digits = !text.empty() && text.size() <= 15 && text.find_first_not_of("0123456789") == std::string::npos;
        // An empty string tells CLI11 the value is good; the echoed text is cut to 20 characters.
        return digits && std::stoll(text) > 0 ? std::string() : "expected a whole number from 1, not " + text.substr(0, 20);
      },
      "NUMBER");
}

CLI::App* AddLeagueCommand(CLI::App& app, const char* name, const char* what, Options& o) {
  CLI::App* cmd = app.add_subcommand(name, what);
  // Every command binds its LEAGUE to the same field, which works because the app requires exactly
  // one subcommand to be parsed.
  cmd->add_option("LEAGUE", o.leagueArg, "Path to the league's base name, e.g. run/DEMO")->required();
  return cmd;
}

// A reading command may read a closed season instead of the open one.
void AddSeasonOption(CLI::App* cmd, Options& o) {
  cmd->add_option("--season", o.season, "Read this closed season, kept beside the league, instead of the open one");
}

void DefineSeasonCommands(CLI::App& app, Commands& c, Options& o) {
  c.seasonCmd = app.add_subcommand("season", "Close the open season and start the next");
  // With exactly one subcommand required, "season" alone is a parse error and "season new" is the
  // only form.
  c.seasonCmd->require_subcommand(1);
  c.seasonNewCmd = AddLeagueCommand(*c.seasonCmd, "new",
                                    "Keep the season whole in BASE.seasons/SEASON/ and start the next: the same teams "
                                    "and players, every figure nought, a new log", o);
  c.seasonNewCmd->add_option("--name", o.seasonName, "The closed season's name (default: the year of its last game)");
  c.seasonsCmd = AddLeagueCommand(app, "seasons", "Each season: its first and last game, games and players", o);
  OneOf(c.seasonsCmd, c.seasonsCmd->add_option("--format", o.seasonsFormat, "text (default), csv or json"), {"text", "csv", "json"}, o.words);
  // The readers must already be defined when this runs, so DefineCommands calls this last; an
  // earlier call would read null pointers.
  for (CLI::App* reader : {c.exportCmd, c.printCmd, c.logCmd, c.standingsCmd, c.checkCmd}) AddSeasonOption(reader, o);

  c.careerCmd = AddLeagueCommand(app, "career", "Every player's seasons added up, the rates worked out from the sums", o);
  c.careerCmd->add_option("--player", o.career.player, "One player's seasons and career, as \"LAST, FIRST\"");
  OneOf(c.careerCmd, c.careerCmd->add_option("--format", o.career.format, "text (default), csv or json"), {"text", "csv", "json"}, o.words);
  // Career sorting offers name and these career figures first, then every SortStatistics code not
  // already listed, except team.
  std::vector<std::string> keys = {"name", "g", "pa", "hbp", "sf", "sh", "ops"};
  for (const BattingStatistic& s : SortStatistics())
    if (std::find(keys.begin(), keys.end(), s.code) == keys.end() && std::string(s.code) != "team") keys.push_back(s.code);
  OneOf(c.careerCmd, c.careerCmd->add_option("--sort", o.career.sort, "Order the careers by a figure or by name"), keys, o.words);
  OneOf(c.careerCmd, c.careerCmd->add_option("--order", o.career.order, "asc or desc (default: desc for figures, asc for name)"), {"asc", "desc"}, o.words);
  c.recordsCmd = AddLeagueCommand(app, "records", "The five best seasons and careers of each statistic", o);
  OneOf(c.recordsCmd, c.recordsCmd->add_option("--format", o.recordsFormat, "text (default), csv or json"), {"text", "csv", "json"}, o.words);
  c.rulesCmd = AddLeagueCommand(app, "rules", "The league's rules in force, from NAME.rules or the defaults", o);
  c.rulesCmd->add_flag("--init", o.initRules, "Write NAME.rules with the defaults, a comment on each key");
  c.careerCmd->add_option("--min-pa", o.career.minPa, "Plate appearances a career needs to be listed (default 0)")
      ->check(CLI::NonNegativeNumber);
}

void DefineImportCommand(CLI::App& app, Commands& c, Options& o) {
  c.importCmd = AddLeagueCommand(app, "import", 
                                "Add players from a roster spreadsheet (last,first,team), games from a Retrosheet "
                                "box-score file, or a team's season from the scoring app's sheet", o);
  // The one required FILE is read by whichever format --format names.
  c.importCmd->add_option("FILE", o.roster, "The file: a roster CSV, a box-score event file or a season-stats CSV")->required();
  OneOf(c.importCmd, c.importCmd->add_option("--format", o.importFormat, "roster (default), retrosheet or gamechanger"), {"roster", "retrosheet", "gamechanger"}, o.words);
  // --team can be repeated; the values are kept in order and interpreted by the chosen format.
  c.importCmd->add_option("--team", o.importTeams,
                          "Retrosheet: a team code and the league team it is, CODE=N (again for each team); "
                          "gamechanger: the league team N the sheet is of");
  c.importCmd->add_flag("--replace", o.replace, "gamechanger: set the totals even though the team has games entered");
  c.importCmd->add_option("--roster", o.rosterFiles, "Retrosheet: a roster file (id,last,first,...) naming players (again for each)");
  c.importCmd->add_flag("--dry-run", o.dryRun, "Check and report, write nothing");
  c.importCmd->add_flag("--allow-duplicates", o.allowDuplicates, "Add a player even when one of that name is on the team");
}

Commands DefineCommands(CLI::App& app, Options& o) {
  // Value-initialising the struct sets every command pointer to null until it is defined.
  Commands c{};
  c.exportCmd = AddLeagueCommand(app, "export", "The league's players as a spreadsheet, JSON or a web page", o);
  OneOf(c.exportCmd, c.exportCmd->add_option("--format", o.format, "csv (default), json, html, site (a folder of pages) or sqlite (every season)"), {"csv", "json", "html", "site", "sqlite"}, o.words);
  c.exportCmd->add_option("--output", o.output, "File to write (default: standard output); for a site, its folder");
  c.exportCmd
      ->add_option("--min-ab", o.minAb,
                   "At-bats a player needs: to be listed in csv and json (default 0), to lead a rate "
                   "on the page (default: the league's rules once team games with a score are entered, "
                   "else half the league's average at-bats)")
      ->check(CLI::NonNegativeNumber);
  c.exportCmd->add_flag("--bom", o.bom, "Begin a CSV with a byte-order mark, for spreadsheets that want one");
  AddSortOptions(c.exportCmd, o.sort, o.words);

  c.printCmd = AddLeagueCommand(app, "print", "A printed report's bytes, to a file or as a PDF", o);
  // --report is not limited with OneOf, because team:N is open-ended; ReportBytes checks it when
  // the command runs.
  CLI::Option* report = c.printCmd->add_option("--report", o.report, "players, by-team, team:N, summary or coaches")->required();
  // The completion offers team:1 as the example of the team form.
  o.words.choices["print " + report->get_name()] = {"players", "by-team", "team:1", "summary", "coaches"};  // checked when run
  c.printCmd->add_option("--output", o.output, "File to write the printer bytes to (default: standard output)");
  c.printCmd->add_option("--pdf", o.pdf, "Write the report as a PDF file, a page per printed page");
  OneOf(c.printCmd, c.printCmd->add_option("--paper", o.paper, "letter (default) or a4"), {"letter", "a4"}, o.words);
  AddSortOptions(c.printCmd, o.sort, o.words);

  DefineImportCommand(app, c, o);

  c.logCmd = AddLeagueCommand(app, "log", "The game log's entries, oldest first", o);
  auto* byPlayer = c.logCmd->add_option("--player", o.player, "Only this player's entries, as \"LAST, FIRST\"");
  // --record and --player cannot be given together, and WholeNumber rules out record 0.
  c.logCmd->add_option("--record", o.record, "Only this record's entries")->check(WholeNumber())->excludes(byPlayer);
  OneOf(c.logCmd, c.logCmd->add_option("--format", o.logFormat, "text (default), csv, json, or jsonl (an entry a line)"), {"text", "csv", "json", "jsonl"}, o.words);

  c.undoCmd = AddLeagueCommand(app, "undo", "Take back one entry of the game log; a line of a team game takes back the whole game", o);
  c.undoCmd->add_option("ENTRY", o.entry, "The entry's running number")->required()->check(WholeNumber());

  c.gameCmd = AddLeagueCommand(app, "game", "One game for many players from a box score", o);
  c.gameCmd->add_option("BOX", o.box, "The box score, a CSV file: last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e")->required();
  c.gameCmd->add_option("--date", o.date, "The game's date, YYYY-MM-DD or MM-DD-YYYY (needed with --team)");
  c.gameCmd->add_flag("--dry-run", o.dryRun, "Check and report, write nothing");
  auto* team = c.gameCmd->add_option("--team", o.team, "The team whose game it is: logs the game itself too")->check(WholeNumber());
  // --opponent, --score, --again and --force are accepted only alongside --team, as they describe
  // a team's game.
  c.gameCmd->add_option("--opponent", o.opponent, "The other team's number (none: a team from outside the league)")
      ->check(WholeNumber())->needs(team);
  c.gameCmd->add_option("--score", o.score, "The final score, RUNS-AGAINST, e.g. 7-4")->needs(team);
  c.gameCmd->add_flag("--again", o.again, "Store a second game of the same day, opponent and score (a double-header)")->needs(team);
  c.gameCmd->add_flag("--force", o.force,
                      "Store a team game whose players' runs do not add up to its score, or with more RBI than runs")
      ->needs(team);

  c.standingsCmd = AddLeagueCommand(app, "standings", "Won, lost and tied from the team games with a score", o);
  OneOf(c.standingsCmd, c.standingsCmd->add_option("--format", o.standingsFormat, "text (default), csv or json"), {"text", "csv", "json"}, o.words);

  c.checkCmd = AddLeagueCommand(
      app, "check", "Report records changed outside the program, and derived files that differ from the whole log", o);
  c.checkCmd->add_flag("--repair", o.repair, "Make NAME.sum and NAME.fig again from the log (never the player file)");
  // The season commands go last because they add --season to commands defined above.
  DefineSeasonCommands(app, c, o);
  return c;
}

// Letters to change, add or drop to turn one word into the other.
size_t Distance(const std::string& a, const std::string& b) {
  // A one-row Levenshtein table: row[j] holds the distance from the first i letters of a to the
  // first j of b; "EXPROT" and "EXPORT" are 2 apart (two changed letters).
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // diagonal carries the previous row's value at j-1, which is overwritten before it is needed.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// "" when the first word names a command or an option; else the error.
std::string UnknownCommand(const std::vector<std::string>& args, const Commands& c) {
  // Empty arguments and options are left for CLI11 to report.
  if (args.empty() || args[0].empty() || args[0][0] == '-') return "";
  std::string best;
  // Starting at 3 means only a command within two edits is suggested.
  size_t bestDistance = 3;
  for (CLI::App* cmd : c.All()) {
    // An exact name ends the search; "EXPORT" is not exact but is at distance 0 once uppercased,
    // so it draws the suggestion "did you mean export?".
    if (cmd->get_name() == args[0]) return "";
    size_t d = Distance(UpperAscii(args[0]), UpperAscii(cmd->get_name()));
    if (d < bestDistance) {
      bestDistance = d;
      best = cmd->get_name();
    }
  }
  return "unknown command " + Shown(args[0]) + (best.empty() ? "" : "; did you mean " + best + "?") +
         " (see hitbook --help)";
}

// 0 when the arguments were parsed; otherwise the exit code, with help or
// the error written.
int Parse(CLI::App& app, const Commands& c, const std::vector<std::string>& args, std::ostream& out,
          std::ostream& err) {
  // This runs before CLI11, so a mistyped command gets a suggestion instead of CLI11's own
  // message.
  std::string unknown = UnknownCommand(args, c);
  if (!unknown.empty()) {
    err << "hitbook: " << unknown << "\n";
    return 2;
  }
  // CLI11's parse of a vector takes the arguments in reverse order.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    // -1 means "done, nothing more to run"; RunCommand turns it into exit code 0.
    return -1;
  } catch (const CLI::CallForVersion&) {
    out << kVersion << "\n";
    return -1;
  } catch (const CLI::ParseError& e) {
    // The first parsed command in All() order supplies the help; when none was parsed, the
    // program's own help is shown.
    if (e.get_exit_code() == 0) {  // a command's own --help
      for (CLI::App* cmd : c.All())
        if (cmd->parsed()) {
          out << cmd->help();
          return -1;
        }
      out << app.help();
      return -1;
    }
    std::string what = e.what();
    // Newlines are flattened so the error stays on one line of standard error.
    for (auto& ch : what)
      if (ch == '\n') ch = ' ';
    err << "hitbook: " << Printable(what) << " (see hitbook --help)\n";
    return 2;
  }
  return 0;
}

int Export(League& league, const LeaguePath& path, const Options& o, std::ostream& out) {
  // The sort is applied to the loaded league in place, so every format below lists the players in
  // that order.
  ApplySort(league, o.sort);
  std::string bytes;
  // Checked before any work so a misused flag fails without writing.
  if (o.bom && o.format != "csv") throw CommandError(2, "--bom goes with --format csv");
  if (o.format == "site") {
    if (o.output.empty()) throw CommandError(2, "--format site needs --output DIR, the folder to write the pages into");
    // A site writes many files into its folder, so a folder holding the league or its seasons is
    // refused as a whole rather than file by file.
    if (IsLeagueFolder(path, o.output))
      throw CommandError(1, Shown(o.output) + ": this folder holds the league or its seasons; give the site a folder of its own");
    std::vector<SitePage> pages = LeagueSite(league, ClockToday());
    WriteSite(o.output, pages);
    out << "Wrote " << pages.size() << " pages into " << Shown(o.output, 200) << "\n";
    return 0;
  }
  if (o.format == "sqlite") {
    // A database is never sent to standard output, so sqlite needs a file.
    if (o.output.empty()) throw CommandError(2, "--format sqlite needs --output FILE.db, the database to write");
    Deliver(path, ExportSqlite(league), o.output, out);
    return 0;
  }
  // CSV and JSON treat an unset -1 as 0, while the page gets -1 itself so it can pick its own
  // default from the rules or the league's at-bats.
  if (o.format == "csv") bytes = std::string(o.bom ? "\xEF\xBB\xBF" : "") + ExportCsv(league, std::max(o.minAb, 0));
  else if (o.format == "json") bytes = ExportJson(league, std::max(o.minAb, 0), ClockToday());
  else bytes = ExportHtml(league, o.minAb, ClockToday());
  Deliver(path, bytes, o.output, out);
  return 0;
}

int Print(League& league, const LeaguePath& path, const Options& o, std::ostream& out) {
  ApplySort(league, o.sort);
  // The report is built before anything is written, so a bad --report value leaves no file behind.
  std::string bytes = ReportBytes(league, LowerAscii(o.report));
  // --pdf and --output can both be given: the PDF goes to one file and the printer bytes to the
  // other; only when neither is given do the bytes go to standard output.
  if (!o.pdf.empty()) Deliver(path, ReportPdf(bytes, o.paper == "a4" ? Paper::kA4 : Paper::kLetter), o.pdf, out);
  if (!o.output.empty()) Deliver(path, bytes, o.output, out);
  // A terminal shows the PC's letters as UTF-8; a file or a pipe gets the printer's bytes.
  else if (o.pdf.empty()) out << (o.outIsTerminal ? Cp437ToUtf8(bytes) : bytes);
  return 0;
}

int RulesCommand(const League& league, bool init, std::ostream& out) {
  const std::string file = RulesFile(league);
  if (init) {
    // --init never overwrites an existing rules file.
    if (DosEntryExists(file)) throw CommandError(1, file + ": the league has its rules already; change or delete that file");
    DosCreateFile(file, RulesText(LeagueRules{}));
    out << "Wrote " << file << " with the default rules.\n";
    return 0;
  }
  LeagueRules rules = ReadRules(league);
  // A header line says whether the rules printed came from the file or are the defaults.
  out << (rules.fromFile ? "# The rules in force, from " + file + "\n" : "# The defaults: there is no " + file + "\n")
      << RulesText(rules);
  return 0;
}

int Retrosheet(League& league, const Options& o, std::ostream& out, std::ostream& err) {
  RetrosheetImport options;
  options.dryRun = o.dryRun;
  for (const std::string& map : o.importTeams) {
    size_t eq = map.find('=');
    // A value without '=' gets an empty code and is refused; "ABC=3" maps code ABC to team 3, and
    // a repeated code keeps its last team.
    std::string code = eq == std::string::npos ? "" : map.substr(0, eq), n = eq == std::string::npos ? "" : map.substr(eq + 1);
    // At most two digits keeps stoi in range; anything else becomes 0 and fails the range check.
    bool number = !n.empty() && n.size() <= 2 && n.find_first_not_of("0123456789") == std::string::npos;
    int team = number ? std::stoi(n) : 0;
    if (code.empty() || team < 1 || team > league.teamCount)
      throw CommandError(2, "--team " + Shown(map, 30) + ": expected CODE=N, N a team from 1 to " +
                                std::to_string(league.teamCount));
    options.teams[code] = team;
  }
  if (options.teams.empty()) throw CommandError(2, "--format retrosheet needs --team CODE=N for each team to store");
  // Every roster file is read whole before the box-score file, so an oversized roster stops the
  // import before any game is stored.
  for (const std::string& roster : o.rosterFiles) options.rosters.push_back({roster, ReadSheetFile(roster)});
  return ImportRetrosheet(league, {o.roster, ReadSheetFile(o.roster)}, options, out, err);
}

int GameChanger(League& league, const Options& o, std::ostream& out, std::ostream& err) {
  GameChangerImport options;
  options.dryRun = o.dryRun;
  options.replace = o.replace;
  // Exactly one --team value is accepted: none or two leave n empty, the team becomes 0, and the
  // usage error follows.
  const std::string n = o.importTeams.size() == 1 ? o.importTeams[0] : "";
  bool number = !n.empty() && n.size() <= 2 && n.find_first_not_of("0123456789") == std::string::npos;
  options.team = number ? std::stoi(n) : 0;
  if (options.team < 1 || options.team > league.teamCount)
    throw CommandError(2, "--format gamechanger needs --team N, N a team from 1 to " + std::to_string(league.teamCount));
  if (!o.rosterFiles.empty()) throw CommandError(2, "--roster goes with --format retrosheet");
  return ImportGameChanger(league, {o.roster, ReadSheetFile(o.roster)}, options, out, err);
}

// These wrappers adapt each command to the CommandRun signature, ignoring the path or error stream
// when the command has no use for them.
int LogRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream&) {
  ListLog(league, o.player, o.record, o.logFormat, out);
  return 0;
}

int UndoRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream& err) {
  return UndoCommand(league, o.entry, out, err);
}

int CheckRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream&) {
  return CheckCommand(league, o.repair, out);
}

int SeasonNewRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream& err) {
  return SeasonNewCommand(league, o.seasonName, out, err);
}

int CareerRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream& err) {
  return CareerCommand(league, o.career, out, err);
}

int RulesRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream&) {
  return RulesCommand(league, o.initRules, out);
}

int RecordsRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream&) {
  RecordsCommand(league, o.recordsFormat, out);
  return 0;
}

int SeasonsRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream&) {
  ListSeasonsCommand(league, o.seasonsFormat, out);
  return 0;
}

int StandingsRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream&) {
  ListStandings(league, o.standingsFormat, out);
  return 0;
}

int GameRun(League& league, const LeaguePath&, Options& o, std::ostream& out, std::ostream& err) {
  // A team game needs a date, checked before the box score is read.
  if (o.team > 0 && o.date.empty())
    throw CommandError(2, "--team needs --date: a team's game is told from another by its date");
  BoxOptions box;
  box.date = DateOption(o.date);
  box.dryRun = o.dryRun;
  box.game.team = o.team;
  box.game.opponent = o.opponent;
  box.again = o.again;
  box.force = o.force;
  // The score is parsed into the game's runs for and against only when --score was given.
  if (!o.score.empty() && !ParseScore(o.score, box.game.runsFor, box.game.runsAgainst))
    throw CommandError(2, "--score " + Shown(o.score, 20) + ": expected RUNS-AGAINST, e.g. 7-4");
  // The box score is read last, so option errors are reported before the file is opened.
  return GameCommand(league, ReadSheetFile(o.box), o.box, box, out, err);
}

int ImportRun(League& league, const LeaguePath& path, Options& o, std::ostream& out, std::ostream& err) {
  if (o.importFormat == "retrosheet") return Retrosheet(league, o, out, err);
  if (o.importFormat == "gamechanger") return GameChanger(league, o, out, err);
  // The default roster format refuses the options that only the other formats use, instead of
  // ignoring them.
  if (!o.importTeams.empty() || !o.rosterFiles.empty()) throw CommandError(2, "--team and --roster go with --format retrosheet");
  if (o.replace) throw CommandError(2, "--replace goes with --format gamechanger");
  return ImportRoster(league, path.shown, ReadSheetFile(o.roster), o.roster, {o.dryRun, o.allowDuplicates}, out, err);
}

int ExportRun(League& league, const LeaguePath& path, Options& o, std::ostream& out, std::ostream&) {
  return Export(league, path, o, out);
}

int PrintRun(League& league, const LeaguePath& path, Options& o, std::ostream& out, std::ostream&) {
  return Print(league, path, o, out);
}

// Never and Always serve as the write test of commands whose writing does not depend on options.
bool Never(const Options&) { return false; }
bool Always(const Options&) { return true; }

// Every command: what runs it, and whether it writes.
const Command kCommands[] = {
    {&Commands::exportCmd, ExportRun, Never},
    {&Commands::printCmd, PrintRun, Never},
    {&Commands::importCmd, ImportRun, Always},
    {&Commands::logCmd, LogRun, Never},
    {&Commands::undoCmd, UndoRun, Always},
    {&Commands::gameCmd, GameRun, Always},
    {&Commands::checkCmd, CheckRun, [](const Options& o) { return o.repair; }},
    {&Commands::standingsCmd, StandingsRun, Never},
    {&Commands::seasonNewCmd, SeasonNewRun, Always},
    {&Commands::seasonsCmd, SeasonsRun, Never},
    {&Commands::careerCmd, CareerRun, Never},
    {&Commands::rulesCmd, RulesRun, [](const Options& o) { return o.initRules; }},
    {&Commands::recordsCmd, RecordsRun, Never},
};

int Run(const Commands& c, const LeaguePath& path, Options& o, std::ostream& out, std::ostream& err) {
  const Command* command = nullptr;
  // The loop keeps the last command found parsed; a null result means no command ran.
  for (const Command& k : kCommands)
    if ((c.*(k.app))->parsed()) command = &k;
  if (command == nullptr) throw CommandError(2, "no command (see hitbook --help)");
  std::string note;
  // Any note from loading the league is shown as a warning on standard error, and the command
  // still runs.
  League league = LoadNamedLeague(path, note);
  if (!note.empty()) err << "hitbook: " << note << "\n";
  // Writers are refused on a closed season after loading but before running, so no box score or
  // roster is read for it.
  if (command->writes(o) && !league.home.closedSeason.empty()) throw CommandError(1, ClosedSeasonRefusal(league));
  return command->run(league, path, o, out, err);
}

int Dispatch(const Commands& c, Options& o, std::ostream& out, std::ostream& err) {
  LeaguePath path = ParseLeaguePath(o.leagueArg);
  // With --season, the path is turned into the closed season's path, and the rest reads that
  // season as if it were a league.
  if (!o.season.empty()) path = InSeason(path, o.season);
  try {
    return Run(c, path, o, out, err);
  } catch (const DosError& e) {
    throw CommandError(1, Shown(e.file, 200) + ": " + e.cause);
  } catch (const RulesError& e) {
    throw CommandError(1, Shown(e.what(), 300));
  }
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool outIsTerminal) {
  // Only the exact single argument --bash-completion is taken here, before CLI11 sees it, since it
  // is not one of the defined options.
  if (args == std::vector<std::string>{"--bash-completion"}) {  // for the build: the completion it installs
    out << BashCompletion();
    return 0;
  }
  CLI::App app{"Baseball Hitbook: batting statistics for an amateur league.\n"
               "Without a command, the full-screen program.",
               "hitbook"};
  app.set_version_flag("--version", kVersion);
  // One subcommand is required, so bare "hitbook" with no command is a parse error here.
  app.require_subcommand(1);
  Options o;
  o.outIsTerminal = outIsTerminal;
  Commands c = DefineCommands(app, o);
  // Parse returns 0 to go on; -1 (help or version shown) becomes exit 0, and any other code is
  // returned as is.
  if (int code = Parse(app, c, args, out, err)) return code < 0 ? 0 : code;
  try {
    return Dispatch(c, o, out, err);
  } catch (const CommandError& e) {
    err << "hitbook: " << Printable(e.what()) << "\n";
    return e.code;
  } catch (const DosError& e) {
    err << "hitbook: " << Printable(e.file) << ": " << e.cause << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "hitbook: " << Printable(e.what()) << "\n";
    return 1;
  }
}

std::optional<LeagueToOpen> LeagueArgument(const std::vector<std::string>& args) {
  // Only a lone argument that is not an option can name a league for the full-screen program.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return std::nullopt;
  CLI::App app;
  Options o;
  // The commands are defined on a throwaway app just to learn their names, so a command name is
  // never mistaken for a league.
  DefineCommands(app, o);
  for (const CLI::App* command : app.get_subcommands({}))
    if (command->get_name() == args[0]) return std::nullopt;
  try {
    LeaguePath path = ParseLeaguePath(args[0]);
    // The first NAME.nam found is used, with its last four characters (".nam") cut off, so the
    // base name keeps the spelling found on disk.
    for (const std::string& found : DosFind(LeagueFile(path.dir, path.base, ".nam")))
      return LeagueToOpen{path.dir, found.substr(0, found.size() - 4)};
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::vector<CommandSpec> CommandSpecs() {
  // The definitions are made afresh, so the spec matches exactly what the parser accepts.
  CLI::App app;
  Options o;
  Commands c = DefineCommands(app, o);
  std::vector<CommandSpec> specs;
  for (CLI::App* cmd : c.All()) {
    CommandSpec spec;
    spec.name = cmd->get_name();
    std::vector<CLI::App*> parts = {cmd};
    // A command's subcommands are listed as words of their own, and their options are merged into
    // the command's.
    for (CLI::App* sub : cmd->get_subcommands({})) {
      spec.subcommands.push_back(sub->get_name());
      parts.push_back(sub);
    }
    for (CLI::App* part : parts)
      for (const CLI::Option* opt : part->get_options()) {
        if (opt->get_positional()) {
          // LEAGUE is left out since every command has it; the other positionals mark commands
          // that take a file.
          if (opt->get_name() != "LEAGUE") spec.positionals.push_back(opt->get_name());
          continue;
        }
        for (const std::string& name : opt->get_lnames()) {
          std::string option = "--" + name;
          // An option name already listed for this command, from itself or a subcommand, is
          // skipped.
          if (std::find(spec.options.begin(), spec.options.end(), option) != spec.options.end()) continue;
          spec.options.push_back(option);
          // An option that takes no value is a flag, which the completion never follows with
          // values.
          if (opt->get_expected_max() == 0) spec.flags.push_back(option);
          // The word lists are found under the same "command --option" key OneOf used, with the
          // part's own name, so a subcommand's options are looked up under the subcommand.
          auto words = o.words.choices.find(part->get_name() + " " + opt->get_name());
          if (words != o.words.choices.end()) spec.choices[option] = words->second;
        }
      }
    specs.push_back(spec);
  }
  return specs;
}

namespace {

// Words joined by single spaces, the form bash's compgen -W takes.
std::string Joined(const std::vector<std::string>& words) {
  std::string all;
  for (const std::string& w : words) all += (all.empty() ? "" : " ") + w;
  return all;
}

// The options whose value is a file or a folder to write or read.
bool NamesAFile(const std::string& option) { return option == "--output" || option == "--pdf" || option == "--roster"; }

}  // namespace

namespace {

// What does not depend on the commands: the leagues, the words typed so far,
// and the command among them.
const char* const kCompletionHead = R"(# bash completion for hitbook, made by the program from its own definitions of
# its commands: commands, their options and values, and leagues (the .nam
# files, named without their extension).
_hitbook_leagues() {
  local f
  compopt -o filenames 2>/dev/null
  COMPREPLY+=($(compgen -d -- "$cur"))
  for f in $(compgen -f -X '!*.[nN][aA][mM]' -- "$cur"); do
    COMPREPLY+=("${f%.*}")
  done
}

_hitbook() {
  local cur prev words cword
  _init_completion 2>/dev/null || {
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
  }
)";
// The command is the first earlier word found in $commands, which BashCompletion defines just
// before this fragment; until one is typed, the completion offers --help and --version, or the
// command names and leagues.
const char* const kCompletionCommand = R"(  local command="" i
  for ((i = 1; i < cword; i++)); do
    case " $commands " in *" ${words[i]} "*) command=${words[i]}; break ;; esac
  done
  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
      _hitbook_leagues
    fi
    return
  fi
)";

// Words joined by '|', the form a bash case pattern takes.
std::string Alternatives(const std::vector<std::string>& words) {
  std::string all;
  for (const std::string& w : words) all += (all.empty() ? "" : "|") + w;
  return all;
}

// After an option that takes a value: its words, a file's name, or nothing.
std::string CompletionOfValues(const std::vector<CommandSpec>& specs) {
  // Options with listed words are matched on command and option together, because the same option
  // name has different words in different commands.
  std::vector<std::string> valued, files;
  std::string text = "  case \"$command $prev\" in\n";
  for (const CommandSpec& c : specs) {
    for (const auto& [option, words] : c.choices)
      text += "    \"" + c.name + " " + option + "\") COMPREPLY=($(compgen -W \"" + Joined(words) + "\" -- \"$cur\")); return ;;\n";
    for (const std::string& option : c.options) {
      bool flag = std::find(c.flags.begin(), c.flags.end(), option) != c.flags.end();
      // Options that take a value but have no word list are sorted into file options and free
      // values, each listed once across all commands.
      auto& list = NamesAFile(option) ? files : valued;
      if (!flag && !c.choices.count(option) && std::find(list.begin(), list.end(), option) == list.end())
        list.push_back(option);
    }
  }
  text += "  esac\n  case $prev in\n";
  if (!files.empty())
    text += "    " + Alternatives(files) + ") compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
  // A free value gets no suggestions, so the completion offers nothing and does not fall through
  // to leagues.
  if (!valued.empty()) text += "    " + Alternatives(valued) + ") return ;;\n";
  return text + "  esac\n";
}

// A word of its own: an option of the command, a subcommand, a file or a league.
std::string CompletionOfWords(const std::vector<CommandSpec>& specs) {
  // A word starting with '-' completes to the options of the command found.
  std::string text = "  if [[ $cur == -* ]]; then\n    local options\n    case $command in\n";
  for (const CommandSpec& c : specs) text += "      " + c.name + ") options=\"" + Joined(c.options) + "\" ;;\n";
  text += "    esac\n    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n    return\n  fi\n";
  std::vector<std::string> withFiles;
  for (const CommandSpec& c : specs) {
    // Right after a command that has subcommands, only those subcommands are offered.
    if (!c.subcommands.empty())
      text += "  if [[ $command == " + c.name + " && ${words[cword-1]} == " + c.name + " ]]; then\n    COMPREPLY=($(compgen -W \"" +
              Joined(c.subcommands) + "\" -- \"$cur\"))\n    return\n  fi\n";
    // Commands taking a positional besides LEAGUE complete file names too; undo is left out
    // because its positional is an entry number, not a file.
    if (!c.positionals.empty() && c.name != "undo") withFiles.push_back(c.name);
  }
  text += "  case $command in\n";
  if (!withFiles.empty())
    text += "    " + Alternatives(withFiles) +
            ") compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\")); _hitbook_leagues ;;\n";
  // Every other word completes to league names.
  return text + "    *) _hitbook_leagues ;;\n  esac\n";
}

}  // namespace

std::string BashCompletion() {
  // The script is made from the same command definitions as the parser, so new commands and
  // options reach it without editing the script.
  const std::vector<CommandSpec> specs = CommandSpecs();
  std::vector<std::string> names;
  for (const CommandSpec& c : specs) names.push_back(c.name);
  // The command list must come between the head and the command-finding fragment, which reads
  // $commands.
  return std::string(kCompletionHead) + "  local commands=\"" + Joined(names) + "\"\n" + kCompletionCommand +
         CompletionOfValues(specs) + CompletionOfWords(specs) + "}\ncomplete -F _hitbook hitbook\n";
}
