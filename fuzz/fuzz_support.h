#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/program_end.h"
#include "pc/terminal.h"
#include "support/session.h"

// Bytes to PC keys: a 0 byte takes the next byte as a scan code.
inline std::vector<std::string> KeysFrom(const uint8_t* data, size_t size) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      keys.push_back(ExtKey(data[++i]));
    } else {
      keys.emplace_back(1, static_cast<char>(data[i]));
    }
  }
  return keys;
}

// Splits the input at "@@@@" into at most `n` parts.
inline std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t n) {
  std::string all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() + 1 < n) {
    size_t at = all.find("@@@@", start);
    if (at == std::string::npos) break;
    parts.push_back(all.substr(start, at - start));
    start = at + 4;
  }
  parts.push_back(all.substr(start));
  return parts;
}

// A kit error in a flow the program itself set up is a fault worth a crash.
[[noreturn]] inline void KitFault(const ProgramEnd& end) {
  fprintf(stderr, "kit error: %s\n", end.farewell.c_str());
  __builtin_trap();
}
