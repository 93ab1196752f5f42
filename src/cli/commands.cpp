#include "cli/commands.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <sstream>

#include "cli/command_error.h"
#include "cli/exports.h"
#include "cli/league_path.h"
#include "cli/log_commands.h"
#include "cli/roster_import.h"
#include "model/dates.h"
#include "model/statistics.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/pdf.h"
#include "model/statistical_report.h"
#include "model/team_summary.h"
#include "model/teams_coaches.h"
#include "model/sort_players.h"

namespace {

const char* const kVersion = "hitbook 2.0";

struct SortChoice {
  std::string key, order;
};

void AddSortOptions(CLI::App* cmd, SortChoice& sort) {
  std::vector<std::string> keys;
  for (const Statistic& s : Statistics()) keys.push_back(s.code);
  cmd->add_option("--sort", sort.key, "Order the players by a statistic, as the sort menu does")
      ->check(CLI::IsMember(keys));
  cmd->add_option("--order", sort.order, "asc or desc (default: desc for figures, asc for name and team)")
      ->check(CLI::IsMember({"asc", "desc"}));
}

void ApplySort(League& league, const SortChoice& sort) {
  if (sort.key.empty()) return;
  int key = StatisticByCode(sort.key)->key;
  bool descending = sort.order.empty() ? key > 2 : sort.order == "desc";
  SortPlayers(league, key, descending ? SortOrder::kDescending : SortOrder::kAscending);
}

constexpr long kMaxSheetBytes = 16L << 20;  // a roster or box score, far past any real one

// Writes to the file, or to standard output when there is none.
void Deliver(const std::string& bytes, const std::string& path, std::ostream& out) {
  if (path.empty()) out << bytes;
  else HostWriteFile(path, bytes);
}

std::string ReportBytes(const League& league, const std::string& report) {
  if (report == "players") return AllPlayersReport(league);
  if (report == "by-team") return PlayersByTeamReport(league);
  if (report == "summary") return TeamSummaryReport(league, ComputeTeamTotals(league));
  if (report == "coaches") return TeamsAndCoachesReport(league);
  if (report.rfind("team:", 0) == 0) {
    std::string n = report.substr(5);
    bool digits = !n.empty() && n.size() <= 2 && n.find_first_not_of("0123456789") == std::string::npos;
    int team = digits ? std::stoi(n) : 0;
    if (team < 1 || team > league.teamCount)
      throw CommandError(2, "--report " + report + ": the league has teams 1 to " + std::to_string(league.teamCount));
    return TeamReport(league, team);
  }
  throw CommandError(2, "--report " + report + ": expected players, by-team, team:N, summary or coaches");
}

// "MM-DD-YYYY" as "YYYY-MM-DD"; "" stays "".
std::string DateOption(const std::string& date) {
  if (date.empty()) return "";
  std::optional<CalendarDate> d = ParseUsDate(date);
  if (!d) throw CommandError(2, "--date " + date + ": expected a real date, MM-DD-YYYY");
  return IsoDate(*d);
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Baseball Hitbook: batting statistics for an amateur league.\n"
               "Without a command, the full-screen program.",
               "hitbook"};
  app.set_version_flag("--version", kVersion);
  app.require_subcommand(1);

  std::string leagueArg, format = "csv", output, pdf, paper = "letter", report, roster;
  int minAb = -1;
  bool dryRun = false;
  SortChoice sort;

  CLI::App* exportCmd = app.add_subcommand("export", "The league's players as a spreadsheet, JSON or a web page");
  exportCmd->add_option("LEAGUE", leagueArg, "Path to the league's base name, e.g. run/DEMO")->required();
  exportCmd->add_option("--format", format, "csv (default), json or html")->check(CLI::IsMember({"csv", "json", "html"}));
  exportCmd->add_option("--output", output, "File to write (default: standard output)");
  exportCmd->add_option("--min-ab", minAb,
                        "At-bats a player needs: to be listed in csv and json (default 0), to lead a rate "
                        "on the page (default half the league's average at-bats)")
      ->check(CLI::NonNegativeNumber);
  AddSortOptions(exportCmd, sort);

  CLI::App* printCmd = app.add_subcommand("print", "A printed report's bytes, to a file or as a PDF");
  printCmd->add_option("LEAGUE", leagueArg, "Path to the league's base name, e.g. run/DEMO")->required();
  printCmd->add_option("--report", report, "players, by-team, team:N, summary or coaches")->required();
  printCmd->add_option("--output", output, "File to write the printer bytes to (default: standard output)");
  printCmd->add_option("--pdf", pdf, "Write the report as a PDF file, a page per printed page");
  printCmd->add_option("--paper", paper, "letter (default) or a4")->check(CLI::IsMember({"letter", "a4"}));
  AddSortOptions(printCmd, sort);

  CLI::App* importCmd = app.add_subcommand("import", "Add players from a roster spreadsheet (last,first,team)");
  importCmd->add_option("LEAGUE", leagueArg, "Path to the league's base name, e.g. run/DEMO")->required();
  importCmd->add_option("ROSTER", roster, "The roster, a CSV file")->required();
  importCmd->add_flag("--dry-run", dryRun, "Check and report, write nothing");

  std::string player, logFormat = "text", box, date;
  long record = 0, entry = 0;
  CLI::App* logCmd = app.add_subcommand("log", "The game log's entries, oldest first");
  logCmd->add_option("LEAGUE", leagueArg, "Path to the league's base name, e.g. run/DEMO")->required();
  auto* byPlayer = logCmd->add_option("--player", player, "Only this player's entries, as \"LAST, FIRST\"");
  logCmd->add_option("--record", record, "Only this record's entries")->check(CLI::PositiveNumber)->excludes(byPlayer);
  logCmd->add_option("--format", logFormat, "text (default), csv or json")->check(CLI::IsMember({"text", "csv", "json"}));

  CLI::App* undoCmd = app.add_subcommand("undo", "Take back one entry of the game log, as the program does");
  undoCmd->add_option("LEAGUE", leagueArg, "Path to the league's base name, e.g. run/DEMO")->required();
  undoCmd->add_option("ENTRY", entry, "The entry's running number")->required()->check(CLI::PositiveNumber);

  CLI::App* gameCmd = app.add_subcommand("game", "One game for many players from a box score");
  gameCmd->add_option("LEAGUE", leagueArg, "Path to the league's base name, e.g. run/DEMO")->required();
  gameCmd->add_option("BOX", box, "The box score, a CSV file: last,first,ab,r,h,2b,3b,hr,rbi,bb,so,sb,e")->required();
  gameCmd->add_option("--date", date, "The game's date, MM-DD-YYYY");
  gameCmd->add_flag("--dry-run", dryRun, "Check and report, write nothing");

  CLI::App* checkCmd = app.add_subcommand("check", "Report records changed outside the program since the log's last entry");
  checkCmd->add_option("LEAGUE", leagueArg, "Path to the league's base name, e.g. run/DEMO")->required();

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    out << kVersion << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    // A command's own --help.
    if (e.get_exit_code() == 0) {
      for (CLI::App* cmd : {exportCmd, printCmd, importCmd, logCmd, undoCmd, gameCmd, checkCmd})
        if (cmd->parsed()) {
          out << cmd->help();
          return 0;
        }
      out << app.help();
      return 0;
    }
    std::string what = e.what();
    for (auto& c : what)
      if (c == '\n') c = ' ';
    err << "hitbook: " << what << " (see hitbook --help)\n";
    return 2;
  }

  try {
    LeaguePath path = ParseLeaguePath(leagueArg);
    League league = LoadNamedLeague(path);
    if (exportCmd->parsed()) {
      ApplySort(league, sort);
      std::string bytes;
      if (format == "csv") bytes = ExportCsv(league, std::max(minAb, 0));
      else if (format == "json") bytes = ExportJson(league, std::max(minAb, 0), ClockToday());
      else bytes = ExportHtml(league, minAb >= 0 ? minAb : DefaultQualifier(league), ClockToday());
      Deliver(bytes, output, out);
      return 0;
    }
    if (printCmd->parsed()) {
      ApplySort(league, sort);
      std::string bytes = ReportBytes(league, report);
      if (!pdf.empty()) Deliver(ReportPdf(bytes, paper == "a4" ? Paper::kA4 : Paper::kLetter), pdf, out);
      if (!output.empty() || pdf.empty()) Deliver(bytes, output, out);
      return 0;
    }
    if (logCmd->parsed()) {
      ListLog(league, player, record, logFormat, out);
      return 0;
    }
    if (undoCmd->parsed()) return UndoCommand(league, entry, out, err);
    if (checkCmd->parsed()) return CheckCommand(league, out);
    if (gameCmd->parsed()) return GameCommand(league, HostReadFile(box, kMaxSheetBytes), box, DateOption(date), dryRun, out, err);
    return ImportRoster(league, path.shown, HostReadFile(roster, kMaxSheetBytes), roster, dryRun, out, err);
  } catch (const CommandError& e) {
    err << "hitbook: " << e.what() << "\n";
    return e.code;
  } catch (const DosError& e) {
    err << "hitbook: " << e.file << ": " << e.cause << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "hitbook: " << e.what() << "\n";
    return 1;
  }
}
