/*
 * Sends printer bytes to one destination: the override, else HITBOOK_PRINTER, else hitbook.prn in
 * the start directory. A destination starting with '|' is run as a shell command through popen and
 * fed the bytes; any other is opened for appending. Every failure becomes a DosError device fault
 * carrying the destination and a cause in the user's words.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"

namespace {

// Set by PrinterSetDestination; empty lets the environment or the default decide.
std::string overrideDest;

[[noreturn]] void Fault(const std::string& dest, const std::string& cause) {
  throw DosError(doserr::kDeviceFault, dest, cause);
}

// What an errno means for a printer file, in the user's words.
std::string FileCause(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR: return "No such folder";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "Disk full";
    case EACCES:
    case EPERM:
    case EROFS: return "Permission denied";
    case EISDIR: return "Printer destination is a folder";
    default: return std::strerror(e);
  }
}

void SendToCommand(const std::string& dest, const std::string& bytes) {
  // The command is the user's own setting, run as they wrote it.
  // A command that stops reading must give a printer failure, not kill us.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  FILE* p = popen(dest.c_str() + 1, "w");
  size_t n = p ? fwrite(bytes.data(), 1, bytes.size(), p) : 0;
  int status = p ? pclose(p) : -1;
  sigaction(SIGPIPE, &old, nullptr);
  // The checks run in order: the command could not start, exit 127 (the shell's status for a
  // command not found), any other nonzero exit, death by a signal, and only then a short write.
  if (status == -1) Fault(dest, "Printer command could not be started");
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) Fault(dest, "Printer command not found");
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    Fault(dest, "Printer command failed (exit " + std::to_string(WEXITSTATUS(status)) + ")");
  if (WIFSIGNALED(status)) Fault(dest, "Printer command was killed");
  if (n != bytes.size()) Fault(dest, "Printer command stopped reading");
}

}  // namespace

void PrinterSetDestination(const std::string& dest) { overrideDest = dest; }

std::string PrinterDestination() {
  if (!overrideDest.empty()) return overrideDest;
  if (const char* v = std::getenv("HITBOOK_PRINTER"); v && *v) return v;
  return DosStartDir() + "/hitbook.prn";
}

void PrinterSend(const std::string& bytes) {
  std::string dest = PrinterDestination();
  // dest always has a first character, since each source is used only when non-empty and the
  // default adds a file name.
  if (dest[0] == '|') {
    SendToCommand(dest, bytes);
    return;
  }
  // O_APPEND keeps earlier printouts in the file; O_CLOEXEC keeps the descriptor out of child
  // processes.
  int fd = open(dest.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) Fault(dest, FileCause(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes would loop forever, so it is reported as EIO.
    if (n <= 0) {
      int e = n < 0 ? errno : EIO;
      close(fd);
      Fault(dest, FileCause(e));
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) Fault(dest, FileCause(errno));
}
