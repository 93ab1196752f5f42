/*
 * Runs the real program inside a tmux server of its own. The constructor starts a detached 80 by
 * 25 session that runs the command in the given folder. Keys sends input, Capture reads the pane,
 * and WaitFor polls until text appears or a deadline passes. Every call goes through Tmux, which
 * adds the private socket name, and CommandOutput, which collects the shell's output. The
 * destructor kills that server.
 */
#include "support/tmux.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  // Wraps the string in single quotes and turns each quote inside into '\'' (close, escaped quote,
  // reopen), so it's gives 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

TmuxSession::TmuxSession(const std::string& dir, const std::string& command, const std::string& term) {
  // The process id and the object's address make the socket name, so parallel test processes or
  // several sessions in one test never share a server.
  socket_ = "hitbook-test-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this));
  std::string inner = "cd " + ShellQuote(dir) + " && " + command;
  // Quoted twice: the inner line for sh -c, then the whole env command once more as tmux's single
  // command argument.
  Tmux("new-session -d -s main -x 80 -y 25 " + ShellQuote("env TERM=" + term + " sh -c " + ShellQuote(inner)));
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

bool TmuxSession::Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string TmuxSession::Tmux(const std::string& args) {
  // tmux's error output is discarded, so a failing call yields only whatever it wrote to standard
  // output, often nothing.
  return CommandOutput("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
  }
  return out;
}

bool HaveProgram(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

void CopyDemo(const std::string& dir) {
  for (const char* f : {"DEMO.nam", "DEMO.tms", "DEMO.dat"}) {
    std::string src = std::string(HITBOOK_SOURCE_DIR) + "/demo/" + f;
    // A non-zero exit status from cp throws, so a test never starts without the demo league.
    if (std::system(("cp " + ShellQuote(src) + " " + ShellQuote(dir + "/" + f)).c_str()) != 0)
      throw std::runtime_error("could not copy the demo league");
  }
}

std::string TermTestName(const std::string& term) {
  std::string n = term;
  for (auto& c : n)
    if (c == '-') c = '_';
  return n;
}

void TmuxSession::Keys(const std::string& tmuxKeys) { Tmux("send-keys -t main " + tmuxKeys); }
void TmuxSession::Resize(int cols, int rows) {
  Tmux("resize-window -t main -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

std::string TmuxSession::Capture() { return Tmux("capture-pane -p -t main"); }
std::string TmuxSession::CaptureWithAttributes() { return Tmux("capture-pane -e -p -t main"); }

bool TmuxSession::WaitFor(const std::string& text) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls every 50 ms for up to 20 seconds. The capture is the plain pane text, so attributes
  // never affect the match.
  while (std::chrono::steady_clock::now() < deadline) {
    if (Capture().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxSession::WaitForFormat(const std::string& format, const std::string& value) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // display-message prints the expanded format followed by a newline, hence the comparison with
    // value + "\n".
    if (Tmux("display-message -p -t main " + ShellQuote(format)) == value + "\n") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
