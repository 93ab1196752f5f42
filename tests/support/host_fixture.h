#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/dos.h"
#include "host/drives.h"
#include "support/session.h"

// The DOS error number `f` fails with, or 0 when it does not fail.
inline int DosErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DosError& e) {
    return e.code;
  }
  return 0;
}

// A session's folder as drive C:, and a file of it by name.
class HostTest : public ::testing::Test {
 protected:
  Session session;
  TempDir& dir = session.dir;
  Drives drives{dir.path()};
  std::string P(const std::string& name) const { return dir.File(name); }
};
