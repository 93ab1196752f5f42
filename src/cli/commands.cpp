#include "cli/commands.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "cli/command_error.h"
#include "cli/exports.h"
#include "cli/league_path.h"
#include "cli/roster_import.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/pdf.h"
#include "reports/statistical_report.h"
#include "reports/team_summary.h"
#include "reports/teams_coaches.h"
#include "sort/sort_players.h"

namespace {

const char* const kVersion = "hitbook 2.0";

// The program's 17 statistics, in the sort menu's order.
const std::map<std::string, int> kSortKeys = {
    {"name", 1}, {"team", 2}, {"avg", 3},  {"slg", 4},  {"obp", 5},  {"ab", 6},  {"r", 7},   {"h", 8}, {"tb", 9},
    {"2b", 10},  {"3b", 11},  {"hr", 12},  {"rbi", 13}, {"bb", 14},  {"so", 15}, {"sb", 16}, {"e", 17}};

struct SortChoice {
  std::string key, order;
};

void AddSortOptions(CLI::App* cmd, SortChoice& sort) {
  std::vector<std::string> keys;
  for (auto& [k, n] : kSortKeys) keys.push_back(k);
  cmd->add_option("--sort", sort.key, "Order the players by a statistic, as the sort menu does")
      ->check(CLI::IsMember(keys));
  cmd->add_option("--order", sort.order, "asc or desc (default: desc for figures, asc for name and team)")
      ->check(CLI::IsMember({"asc", "desc"}));
}

void ApplySort(League& league, const SortChoice& sort) {
  if (sort.key.empty()) return;
  int key = kSortKeys.at(sort.key);
  bool descending = sort.order.empty() ? key > 2 : sort.order == "desc";
  SortPlayers(league, key, descending ? SortOrder::kDescending : SortOrder::kAscending);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandError(1, path + ": " + std::strerror(errno));
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes to the file, or to standard output when there is none.
void Deliver(const std::string& bytes, const std::string& path, std::ostream& out) {
  if (path.empty()) {
    out << bytes;
    return;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw CommandError(1, path + ": " + std::strerror(errno));
  file << bytes;
  file.close();
  if (!file) throw CommandError(1, path + ": could not be written");
}

std::string ReportBytes(const League& league, const std::string& report) {
  if (report == "players") return AllPlayersReport(league);
  if (report == "by-team") {
    std::string all;
    for (int t = 1; t <= league.teamCount; ++t) all += TeamReport(league, t);
    return all;
  }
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
      for (CLI::App* cmd : {exportCmd, printCmd, importCmd})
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
    return ImportRoster(league, path.shown, ReadWhole(roster), roster, dryRun, out, err);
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
