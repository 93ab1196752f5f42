#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/dos.h"

namespace {
std::string overrideDest;
}

void PrinterSetDestination(const std::string& dest) { overrideDest = dest; }

std::string PrinterDestination() {
  if (!overrideDest.empty()) return overrideDest;
  if (const char* v = std::getenv("HITBOOK_PRINTER"); v && *v) return v;
  return DosStartDir() + "/hitbook.prn";
}

void PrinterSend(const std::string& bytes) {
  std::string dest = PrinterDestination();
  if (dest[0] == '|') {
    // The command is the user's own setting, run as they wrote it.
    // A command that stops reading must give a printer failure, not kill us.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    FILE* p = popen(dest.c_str() + 1, "w");
    size_t n = p ? fwrite(bytes.data(), 1, bytes.size(), p) : 0;
    int status = p ? pclose(p) : -1;
    sigaction(SIGPIPE, &old, nullptr);
    if (n != bytes.size() || status != 0) throw DosError(doserr::kDeviceFault, dest);
    return;
  }
  int fd = open(dest.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) throw DosError(doserr::kDeviceFault, dest);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      throw DosError(doserr::kDeviceFault, dest);
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) throw DosError(doserr::kDeviceFault, dest);
}
