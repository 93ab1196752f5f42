#pragma once
#include <string>

// The real program in a real terminal: a tmux session of its own, 80 x 25.
class TmuxSession {
 public:
  // Runs `command` (a shell command line) in `dir` with `env` prefixed.
  TmuxSession(const std::string& dir, const std::string& command, const std::string& term = "xterm-256color");
  ~TmuxSession();
  static bool Available();
  void Keys(const std::string& tmuxKeys);  // tmux send-keys arguments, e.g. "y" or "Down"
  std::string Capture();
  // The screen with its attributes as escape sequences (capture-pane -e).
  std::string CaptureWithAttributes();
  void Resize(int cols, int rows);
  // Waits until the screen shows `text`; false after a generous deadline.
  bool WaitFor(const std::string& text);
  // Waits until tmux's format (e.g. "#{cursor_flag}") expands to `value`.
  bool WaitForFormat(const std::string& format, const std::string& value);

 private:
  std::string socket_;
  std::string Tmux(const std::string& args);
};

std::string ShellQuote(const std::string& s);
// What a shell command writes on its standard output.
std::string CommandOutput(const std::string& command);
// Whether a program is on the PATH.
bool HaveProgram(const std::string& name);
// A working directory holding a copy of the demo league.
void CopyDemo(const std::string& dir);
// A terminal type as a test's name: "tmux-256color" as "tmux_256color".
std::string TermTestName(const std::string& term);
