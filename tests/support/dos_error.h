#pragma once
#include <functional>

#include "host/dos.h"

// The DOS error number `f` fails with, or 0 when it does not fail.
inline int DosErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DosError& e) {
    return e.code;
  }
  return 0;
}
