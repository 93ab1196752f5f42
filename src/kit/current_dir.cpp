#include "kit/current_dir.h"

#include "host/dos.h"

void GETDRIVE(int& drive) { drive = DosCurrentDriveNumber(); }

void CURDIR(std::string& path) {
  int drive = 0;
  GETDRIVE(drive);
  std::string sub = DosCurrentSubdir(static_cast<char>('@' + drive));
  path = std::string(1, static_cast<char>('@' + drive)) + ":\\" + (sub.empty() ? "" : sub + "\\");
}
