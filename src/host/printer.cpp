#include "host/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/dos.h"
#include "host/drives.h"
#include "host/pdf.h"
#include "text/text.h"
#include "host/signals.h"

namespace {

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

// The first line the command wrote on its standard error, if any.
std::string FirstLine(int fd) {
  char buf[256];
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return "";
  std::string text(buf, static_cast<size_t>(n));
  text = text.substr(0, text.find_first_of("\r\n"));
  for (auto& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

void SendToCommand(const std::string& dest, const std::string& bytes) {
  // The command is the user's own setting, run as they wrote it. Its own
  // messages are collected, never let onto the screen.
  FILE* errors = std::tmpfile();
  int in[2];
  if (!errors || pipe2(in, O_CLOEXEC) != 0) {
    if (errors) std::fclose(errors);
    Fault(dest, "Printer command could not be started");
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(fileno(errors), 2);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 1);
    execl("/bin/sh", "sh", "-c", dest.c_str() + 1, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  IgnoringSigpipe quiet;
  size_t done = 0;
  while (pid > 0 && done < bytes.size()) {
    ssize_t n = write(in[1], bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(in[1]);
  int status = -1;
  while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::string said = FirstLine(fileno(errors));
  std::fclose(errors);
  auto with = [&](std::string cause) { return said.empty() ? cause : cause + ": " + said; };
  if (pid < 0) Fault(dest, "Printer command could not be started");
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) Fault(dest, "Printer command not found");
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    Fault(dest, with("Printer command failed (exit " + std::to_string(WEXITSTATUS(status)) + ")"));
  if (WIFSIGNALED(status)) Fault(dest, with("Printer command was killed"));
  if (done != bytes.size()) Fault(dest, with("Printer command stopped reading"));
}

// Whether a name is one of a league's files, by its extension.
bool IsLeaguesFile(const std::string& dest) {
  size_t dot = dest.rfind('.');
  if (dot == std::string::npos || dest.find('/', dot) != std::string::npos) return false;
  std::string ext = dest.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* own : {".nam", ".tms", ".dat", ".log", ".sum", ".fig", ".rules", ".players"})
    if (ext == own) return true;
  return false;
}

// Opens the destination without waiting: a pipe nobody reads is a printer
// that is not ready, and the user is asked whether to try again. -1 when
// the user gives up.
int OpenDestination(const std::string& dest, const Drives& drives) {
  for (;;) {
    if (IsLeaguesFile(dest)) {
      // Reports appended to a league's own file would ruin it: never.
      if (!drives.AskRetry("Printer not Ready: the printer file is a league's file. Try Again? (Y/N)")) return -1;
      continue;
    }
    int fd = open(dest.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd >= 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    int e = errno;
    std::string cause = e == ENXIO ? "" : FileCause(e);
    if (e == ENXIO || e == ENOENT || e == ENOTDIR || e == EACCES || e == EPERM || e == EROFS || e == EISDIR) {
      // Not ready, or set to a place that cannot be written: the user may
      // mend it (plug it in, make the folder) and try again.
      if (!drives.AskRetry("Printer not Ready" + (cause.empty() ? "" : ": " + cause) + ". Try Again? (Y/N)")) return -1;
      continue;
    }
    Fault(dest, cause);
  }
}

}  // namespace

void PrinterSetDestination(const std::string& dest) { overrideDest = dest; }

std::string PrinterDestination(const Drives& drives) {
  if (!overrideDest.empty()) return overrideDest;
  if (const char* v = std::getenv("HITBOOK_PRINTER"); v && *v) return v;
  return drives.StartDir() + "/hitbook.prn";
}

std::string PrinterSend(const std::string& bytes, const Drives& drives) {
  std::string dest = PrinterDestination(drives);
  if (dest[0] == '|') {
    SendToCommand(dest, bytes);
    return "the command " + dest.substr(1);
  }
  if (dest.size() > 4 && SameIgnoringCase(std::string_view(dest).substr(dest.size() - 4), ".pdf")) {
    // Each report its own PDF, beside the others: NAME.pdf, NAME-2.pdf ...
    std::string pdf = ReportPdf(bytes, Paper::kLetter);
    for (;;) {
      try {
        return DosWriteNewFile(dest, pdf);
      } catch (const DosError& e) {
        if (!drives.AskRetry("Printer not Ready: " + e.cause + ". Try Again? (Y/N)")) return "";
      }
    }
  }
  int fd = OpenDestination(dest, drives);
  if (fd < 0) return "";
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int e = n < 0 ? errno : EIO;
      close(fd);
      Fault(dest, FileCause(e));
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) Fault(dest, FileCause(errno));
  return dest;
}
