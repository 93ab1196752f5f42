#pragma once
#include <functional>
#include <map>
#include <string>

#include "host/dos.h"

// The PC's drive letters over host folders, and whom to ask when something
// outside keeps an operation waiting (a lock held by another copy, a printer
// with no reader). One value, made at start and handed to what needs it:
// the screens, loading a league, the printer. A league keeps the folder it
// was loaded from, so the files below never see a drive letter.
class Drives {
 public:
  // C: is `startDir`, the current drive; nothing else is mapped.
  explicit Drives(std::string startDir);
  Drives() : Drives(".") {}
  // As above, and HITBOOK_DRIVE_<L> maps letter L (C too) to a directory.
  static Drives FromEnvironment(const std::string& startDir);

  void Map(char letter, const std::string& dir);
  const std::string& StartDir() const { return startDir_; }
  int CurrentDriveNumber() const { return 3; }  // 1 = A:
  // "" for the root, "A\B" below it.
  std::string CurrentSubdir(char drive) const;
  // The host folder of a drive's current directory: a DosError (naming
  // `forName`) when the letter leads nowhere or the folder is gone.
  std::string Folder(char drive, const std::string& forName = "") const;
  // The host path of a DOS name, "C:NAME" or "NAME" (drive C:); a name with
  // a path in it is refused.
  std::string PathOf(const std::string& dosName) const;
  // A host path as the screens name it: "C:NAME" when it stands in a drive's
  // current directory, else the path itself.
  std::string Shown(const std::string& path) const;
  // True to try again; without a question, the operation gives up.
  bool AskRetry(const std::string& question) const { return retry && retry(question); }

  RetryQuestion retry;

 private:
  std::string startDir_;
  std::map<char, std::string> roots_;  // letter -> host directory
  std::map<char, std::string> subdirs_;
};

// The current drive's number, as the DOS call gives it (1 = A:).
void GETDRIVE(const Drives& drives, int& drive);
