#include "app/failure_stop.h"

#include <vector>

#include "pc/console.h"

namespace {

// Breaks at blanks into lines of at most `width`; a longer word is cut.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > width) {
    size_t cut = rest.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
  }
  lines.push_back(rest);
  return lines;
}

}  // namespace

RunResult FailureStop(const DosError& error, const Drives& drives) {
  std::string line1 = "The program has to stop: " + error.cause + " (error " + std::to_string(error.code) + ")";
  std::string line2 = error.file.empty() ? std::string() : "File: " + drives.Shown(error.file);
  // The bottom two rows, and more above them only when the cause needs them.
  std::vector<std::string> rows = Wrapped(line1, 78);
  rows.push_back(line2.substr(0, 78));
  int top = 26 - static_cast<int>(rows.size());
  ConsoleColor(15, 4);
  for (int row = top; row <= 25; ++row) {
    ConsoleLocate(row, 1);
    ConsolePrint(std::string(row == 25 ? 79 : 80, ' '));
    ConsoleLocate(row, 2);
    ConsolePrint(rows[static_cast<size_t>(row - top)]);
  }
  ConsoleShow();
  return {1, line1 + (line2.empty() ? "" : "\n" + line2)};
}
