/*
 * Paints a DOS error across the bottom two screen rows in colours 15 on 4. It returns exit code 1,
 * together with the same text for the restored terminal.
 */
#include "shell/failure_stop.h"

#include "platform/console.h"

RunResult FailureStop(const DosError& error) {
  std::string line1 = "The program has to stop: " + DosErrorText(error.code) + " (error " +
                      std::to_string(error.code) + ")";
  std::string line2 = error.file.empty() ? std::string() : "File: " + error.file;
  ConsoleColor(15, 4);
  for (int row : {24, 25}) {
    ConsoleLocate(row, 1);
    ConsolePrint(std::string(row == 25 ? 79 : 80, ' '));
  }
  ConsoleLocate(24, 2);
  ConsolePrint(line1.substr(0, 78));
  ConsoleLocate(25, 2);
  ConsolePrint(line2.substr(0, 78));
  ConsoleShow();
  return {1, line1 + (line2.empty() ? "" : "\n" + line2)};
}
