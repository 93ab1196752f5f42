/*
 * Orders player lines by a key read from fixed columns. TextSortKey or NumberSortKey builds one
 * key per line. SortText, SortAscending and SortDescending then sort the lines and keys as
 * parallel vectors of equal length, swapping both together so each key stays beside its line.
 */
#include "sort/sort_players.h"

#include <utility>

#include "stats/stat_line.h"

namespace {

constexpr StatField kKeyFields[18] = {
    {0, 0},  {0, 0},  {0, 0},  {17, 5}, {23, 5}, {29, 5}, {35, 3}, {39, 3}, {43, 3},
    {47, 3}, {51, 2}, {54, 2}, {57, 2}, {60, 3}, {64, 3}, {68, 3}, {72, 2}, {75, 2},
};

// Columns are 1-based and inclusive. A short entry is blank-padded first, so columns past its end
// read as blanks instead of throwing.
std::string Columns(const std::string& entry, int from, int to) {
  std::string padded = entry;
  if (padded.size() < static_cast<size_t>(to)) padded.resize(static_cast<size_t>(to), ' ');
  return padded.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

// Shell sort with a shrinking gap and a pass limit that moves down to the
// last exchange: equal keys end where this exact procedure leaves them.
template <typename Key, typename OutOfOrder>
void ShellSort(std::vector<std::string>& lines, std::vector<Key>& keys, OutOfOrder outOfOrder) {
  const int n = static_cast<int>(lines.size());
  for (int gap = n / 2; gap > 0; gap /= 2) {
    int limit = n - gap;
    int lastExchange;
    do {
      lastExchange = 0;
      for (int row = 1; row <= limit; ++row) {
        auto a = static_cast<size_t>(row - 1), b = static_cast<size_t>(row - 1 + gap);
        if (outOfOrder(keys[a], keys[b])) {
          std::swap(lines[a], lines[b]);
          std::swap(keys[a], keys[b]);
          lastExchange = row;
        }
      }
      // Rows past the last exchange minus the gap are already in order at this gap, so the next
      // pass stops there. A pass with no exchange ends the gap.
      limit = lastExchange - gap;
    } while (lastExchange != 0);
  }
}

}  // namespace

std::string TextSortKey(const std::string& entry, int key) {
  if (key == 1) return Columns(entry, 1, 14);
  // Other text keys put columns 14-15 (the two-digit team number) ahead of columns 1-13, which
  // groups players by team.
  return Columns(entry, 14, 15) + Columns(entry, 1, 13);
}

int NumberSortKey(const std::string& entry, int key) {
  StatField f = kKeyFields[key];
  if (key <= 5) {
    std::string text = Columns(entry, f.pos, f.pos + f.width - 1);
    std::string digits;
    for (char c : text)
      if (c != '.') digits += c;
    return ReadNumber(digits);
  }
  return ReadField(entry, f);
}

void SortText(std::vector<std::string>& lines, std::vector<std::string>& keys) {
  ShellSort(lines, keys, [](const std::string& a, const std::string& b) { return b < a; });
}

void SortAscending(std::vector<std::string>& lines, std::vector<int>& keys) {
  ShellSort(lines, keys, [](int a, int b) { return b < a; });
}

void SortDescending(std::vector<std::string>& lines, std::vector<int>& keys) {
  ShellSort(lines, keys, [](int a, int b) { return b > a; });
}
