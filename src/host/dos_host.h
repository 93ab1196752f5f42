#pragma once
// Shared by the host's file code only: how a path becomes the file it names,
// and how a failure of the host becomes a DosError.
#include <string>
#include <vector>

#include "host/dos.h"

namespace doshost {

[[noreturn]] void Fail(int code, const std::string& name, const std::string& cause = "");
[[noreturn]] void FailErrno(int e, const std::string& name);

// Refuses a file name with a path in it (or none at all).
void CheckPlainName(const std::string& file, const std::string& name);
// The folder of "FOLDER/NAME", which must be there; NAME must be plain.
std::string FolderOf(const std::string& path);
struct Entry {
  std::string name;
  bool regular;  // a regular file, or a link to one
};
std::vector<Entry> ListDir(const std::string& dir, const std::string& name);
// The file a path names: an existing entry of its folder is found whatever its case.
std::string HostPath(const std::string& path);

}  // namespace doshost
