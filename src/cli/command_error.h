#pragma once
#include <stdexcept>
#include <string>

// A command that cannot go on: its one-line message and its exit code
// (2 for a usage error, 1 for a failure).
struct CommandError : std::runtime_error {
  CommandError(int exitCode, const std::string& message) : std::runtime_error(message), code(exitCode) {}
  int code;
};
