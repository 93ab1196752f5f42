#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

// Runs `body` in a child process and returns its exit status: faults such as
// a size limit or lost write permission must not leak into the test runner.
// `usage`, when given, receives the child's resource use (its peak memory).
inline int InChild(const std::function<int()>& body, rusage* usage = nullptr) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int code = 98;
    try {
      code = body();
    } catch (...) {
      code = 99;  // never let the child run on into the rest of the tests
    }
    _exit(code);
  }
  int status = 0;
  rusage used{};
  wait4(pid, &status, 0, &used);
  if (usage) *usage = used;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}
