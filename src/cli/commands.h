#pragma once
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// `hitbook COMMAND ...`: export, print and import, with no terminal. The
// arguments without the program's name; returns the exit code (0 done,
// 1 a failure, 2 a usage error), every error one line on `err`.
// `outIsTerminal`: `out` is a person's terminal, which is shown the PC's
// letters as UTF-8 where a file or pipe gets the printer's own bytes.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool outIsTerminal = false);

// `hitbook LEAGUE`: the league a lone argument names, when it is no command
// and no option and the league's files are there: its folder and its base
// name as the files spell it.
struct LeagueToOpen {
  std::string folder, base;
};
std::optional<LeagueToOpen> LeagueArgument(const std::vector<std::string>& args);

// What each command is, as its definition says: its name, its options (a
// flag takes no value; some take one of a few words), its subcommands, and
// the arguments it takes beside the league.
struct CommandSpec {
  std::string name;
  std::vector<std::string> options, flags, subcommands, positionals;
  std::map<std::string, std::vector<std::string>> choices;
};
std::vector<CommandSpec> CommandSpecs();
// The bash completion, made from those definitions.
std::string BashCompletion();
