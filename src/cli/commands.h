#pragma once
#include <ostream>
#include <string>
#include <vector>

// `hitbook COMMAND ...`: export, print and import, with no terminal. The
// arguments without the program's name; returns the exit code (0 done,
// 1 a failure, 2 a usage error), every error one line on `err`.
// `outIsTerminal`: `out` is a person's terminal, which is shown the PC's
// letters as UTF-8 where a file or pipe gets the printer's own bytes.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool outIsTerminal = false);
