#pragma once
// Shared by the dos_*.cpp files only: how a DOS name becomes a host path,
// and how a failure of the host becomes a DosError.
#include <string>
#include <vector>

#include "host/dos.h"

namespace doshost {

[[noreturn]] void Fail(int code, const std::string& name, const std::string& cause = "");
[[noreturn]] void FailErrno(int e, const std::string& name);

struct Split {
  char drive;
  std::string file;
};
// A drive and a plain file name; anything with a path in it is refused.
Split SplitName(const std::string& name);
// The host directory of a drive's current directory.
std::string DirOf(char drive, const std::string& dosName);
struct Entry {
  std::string name;
  bool regular;  // a regular file, or a link to one
};
std::vector<Entry> ListDir(const std::string& dir, const std::string& dosName);
// Host path of a DOS name: an existing entry is found whatever its case.
std::string HostPath(const std::string& name);

}  // namespace doshost
