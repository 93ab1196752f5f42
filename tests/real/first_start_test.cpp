#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/session.h"
#include "support/league_fixture.h"
#include "support/tmux.h"

namespace {

// After the program: its exit code and whether the terminal is back in
// cooked mode with echo, then a pause so the pane can be read.
std::string Wrapped(const std::string& env = "") {
  return env + " HITBOOK_SOUND=off " + ShellQuote(HITBOOK_BINARY) +
         "; echo EXIT=$?; stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo; echo DONE; sleep 60";
}

TEST(RealTerminal, FirstStartToTheMainMenuAndQuit) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession t(dir.path(), Wrapped());
  ASSERT_TRUE(t.WaitFor("Do You Want a Color Display? (Y/N)")) << t.Capture();
  t.Keys("y");
  ASSERT_TRUE(t.WaitFor("Press any key to continue")) << t.Capture();
  t.Keys("Space");
  ASSERT_TRUE(t.WaitFor("Main Menu")) << t.Capture();
  EXPECT_NE(t.Capture().find("No League Selected. Data Drive is C:"), std::string::npos);
  t.Keys("Down");
  t.Keys("Up");
  t.Keys("Up");  // wraps to Quit
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Do You Want to Quit? (Y/N)")) << t.Capture();
  t.Keys("y");
  ASSERT_TRUE(t.WaitFor("DONE")) << t.Capture();
  std::string screen = t.Capture();
  EXPECT_NE(screen.find("Hope Springs Eternal!"), std::string::npos) << screen;
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  EXPECT_NE(screen.find("icanon echo"), std::string::npos) << screen;
  EXPECT_EQ(dir.Read("hitbook.cfg"), "C\r\n");
}

// `hitbook LEAGUE` opens that league, its folder the data drive (where the
// display setting is kept too); HITBOOK_DATA names the folder to start in.
TEST(RealTerminal, ALeagueNamedOnTheCommandLineIsOpenAtTheMainMenu) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir here, data;
  CopyDemo(data.path());
  data.Write("hitbook.cfg", "C\r\n");
  TmuxSession t(here.path(), "HITBOOK_SOUND=off " + ShellQuote(HITBOOK_BINARY) + " " + ShellQuote(data.File("demo")) +
                                 "; echo EXIT=$?; sleep 60");
  ASSERT_TRUE(t.WaitFor("Press any key to continue")) << t.Capture();
  t.Keys("Space");
  ASSERT_TRUE(t.WaitFor("Current File: VALLEY SENIOR BASEBALL LEAGUE (Drive C)")) << t.Capture();
  t.Keys("8");
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Do You Want to Quit? (Y/N)")) << t.Capture();
  t.Keys("y");
  ASSERT_TRUE(t.WaitFor("EXIT=0")) << t.Capture();
  EXPECT_FALSE(here.Exists("hitbook.cfg"));

  TmuxSession u(here.path(), "HITBOOK_DATA=" + ShellQuote(data.path()) + " HITBOOK_SOUND=off " + ShellQuote(HITBOOK_BINARY) +
                                 "; HITBOOK_DATA=/no/such " + ShellQuote(HITBOOK_BINARY) + "; echo EXIT=$?; sleep 60");
  ASSERT_TRUE(u.WaitFor("Press any key to continue")) << u.Capture();
  u.Keys("Space");
  ASSERT_TRUE(u.WaitFor("No League Selected")) << u.Capture();
  u.Keys("1");
  ASSERT_TRUE(u.WaitFor("DEMO     Valley Senior")) << u.Capture();  // the list of HITBOOK_DATA's folder
  u.Keys("Escape");
  ASSERT_TRUE(u.WaitFor("No League Selected")) << u.Capture();
  u.Keys("8");
  u.Keys("Enter");
  ASSERT_TRUE(u.WaitFor("Do You Want to Quit? (Y/N)")) << u.Capture();
  u.Keys("y");
  ASSERT_TRUE(u.WaitFor("EXIT=1")) << u.Capture();
  EXPECT_NE(u.Capture().find("hitbook: HITBOOK_DATA=/no/such: no such folder"), std::string::npos) << u.Capture();
}

TEST(RealTerminal, ASmallTerminalShowsANoticeUntilEnlarged) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.Write("hitbook.cfg", "C\r\n");
  TmuxSession t(dir.path(), Wrapped());
  ASSERT_TRUE(t.WaitFor("Press any key to continue")) << t.Capture();
  t.Resize(60, 20);
  ASSERT_TRUE(t.WaitFor("Please enlarge this terminal to 80 x 25.")) << t.Capture();
  t.Keys("Space");  // kept while the notice is up, and taken once it is gone
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitFor("8  Quit")) << t.Capture();
}

// A command whose own output cannot be written (a full disk) fails.
TEST(NoTerminal, ACommandWhoseOutputCannotBeWrittenFails) {
  TempDir dir;
  WriteSmallCity(dir);
  for (const char* command : {"export", "seasons", "standings"}) {
    std::string cmd = ShellQuote(HITBOOK_BINARY) + " " + command + " " + ShellQuote(dir.File("CITY")) +
                      " >/dev/full 2>" + ShellQuote(dir.File("err")) + "; echo $? >" + ShellQuote(dir.File("code"));
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(dir.Read("code"), "1\n") << command;
    EXPECT_NE(dir.Read("err").find("the output could not be written"), std::string::npos) << command;
  }
}

// Without a terminal that can place the cursor the program says so and ends.
TEST(NoTerminal, InputFromNowhereEndsAtOnceWithAMessage) {
  TempDir dir;
  std::string cmd = "cd " + ShellQuote(dir.path()) + " && " + ShellQuote(HITBOOK_BINARY) +
                    " </dev/null >/dev/null 2>err; echo $? >code";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(dir.Read("code"), "1\n");
  EXPECT_EQ(dir.Read("err"), "hitbook is a full-screen program: standard input and output must be a terminal.\n");
  EXPECT_FALSE(dir.Exists("hitbook.cfg"));
}

TEST(NoTerminal, ATerminalThatCannotPlaceTheCursorIsRefused) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession t(dir.path(), Wrapped(), "dumb");
  ASSERT_TRUE(t.WaitFor("DONE")) << t.Capture();
  EXPECT_NE(t.Capture().find("The terminal type \"dumb\" cannot place the cursor"), std::string::npos) << t.Capture();
  EXPECT_NE(t.Capture().find("EXIT=1"), std::string::npos);
}

// The terminal goes away under a running program (its window closed): the
// program ends as on a hang-up instead of spinning on a dead keyboard.
TEST(NoTerminal, TheEndOfInputEndsTheProgramLikeAHangUp) {
  TempDir dir;
  dir.Write("hitbook.cfg", "C\r\n");
  int master = -1, slave = -1;
  winsize size{25, 80, 0, 0};
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // Not the controlling terminal: no hang-up signal comes from the kernel.
    for (int fd : {0, 1, 2}) dup2(slave, fd);
    close(master);
    if (chdir(dir.path().c_str()) != 0) _exit(97);
    setenv("TERM", "xterm-256color", 1);
    setenv("HITBOOK_SOUND", "off", 1);
    execl(HITBOOK_BINARY, HITBOOK_BINARY, static_cast<char*>(nullptr));
    _exit(96);
  }
  close(slave);
  std::string seen;
  char buf[4096];
  while (seen.find("Press any key") == std::string::npos) {
    pollfd p{master, POLLIN, 0};
    ASSERT_GT(poll(&p, 1, 10000), 0) << "the title never came";
    ssize_t n = read(master, buf, sizeof buf);
    ASSERT_GT(n, 0);
    seen.append(buf, static_cast<size_t>(n));
  }
  close(master);
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 200 && ended == 0; ++i) {
    ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0) usleep(50000);
  }
  if (ended != pid) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "still running after its terminal went away";
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
}

class EndingSignal : public ::testing::TestWithParam<int> {};

// Whatever signal ends the program, the terminal is put back first and the
// program ends as that signal ends a program.
TEST_P(EndingSignal, RestoresTheTerminal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession t(dir.path(), "sh -c 'echo $$ > pid; exec " + std::string(HITBOOK_BINARY) +
                                "'; echo EXIT=$?; stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo; echo DONE; sleep 60");
  ASSERT_TRUE(t.WaitFor("Do You Want a Color Display?")) << t.Capture();
  int pid = std::stoi(dir.Read("pid"));
  ASSERT_EQ(kill(pid, GetParam()), 0);
  ASSERT_TRUE(t.WaitFor("DONE")) << t.Capture();
  EXPECT_NE(t.Capture().find("EXIT=" + std::to_string(128 + GetParam())), std::string::npos) << t.Capture();
  EXPECT_NE(t.Capture().find("icanon echo"), std::string::npos) << t.Capture();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
