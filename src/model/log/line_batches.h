#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos.h"

// A file's lines a batch at a time (about 1 MB), so that the work on each
// line can be shared among the cores while the next batch waits.
struct LineBatch {
  struct Line {
    long offset;  // in the file
    size_t start, size;
    bool tooLong;
  };
  std::string bytes;
  std::vector<Line> lines;
  std::string_view Text(size_t i) const { return std::string_view(bytes).substr(lines[i].start, lines[i].size); }
};
// From byte `from` (a line's first) on; lines over `maxLine` come empty, marked too long.
LineScan ForEachLineBatch(const std::string& file, long from, size_t maxLine, const std::function<void(const LineBatch&)>& each);
