/*
 * Sorts the league's player lines in place by a sort-menu key. A key is built for each line, a
 * Shell sort swaps lines and keys together, and the key used is remembered in league.sortKey. Text
 * sorts always run ascending; number sorts follow the order asked for.
 */
#include "model/figures/sort_players.h"

#include <utility>

#include "model/figures/batting_figures.h"
#include "model/batting/batting_line.h"
#include "text/cp437.h"
#include "model/batting/batting_statistics.h"

namespace {

std::string Columns(const std::string& entry, int from, int to) {
  std::string padded = entry;
  // Short lines are blank-padded so that every requested column exists; `from` and `to` are
  // 1-based and inclusive.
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
      // Rows past the last exchange are already settled for this gap, so the next pass stops short
      // of them. A pass with no exchange ends the gap.
      limit = lastExchange - gap;
    } while (lastExchange != 0);
  }
}

}  // namespace

std::string TextSortKey(const std::string& entry, int key) {
  // Names by the PC set's collation (accents beside their plain letter,
  // case ignored), then by their bytes where that ties.
  if (key == 1) return Cp437Collation(Columns(entry, 1, 14)) + '\0' + Columns(entry, 1, 14);
  // The team sort compares the team columns first, then the name columns under the same collation,
  // with raw bytes breaking ties.
  return Columns(entry, 14, 15) + Cp437Collation(Columns(entry, 1, 13)) + '\0' + Columns(entry, 1, 13);
}

int NumberSortKey(const std::string& entry, int key) {
  StatField f = StatisticOfKey(key).field;
  if (StatisticOfKey(key).count < 0) {  // a rate: its digits without the point
    std::string text = Columns(entry, f.pos, f.pos + f.width - 1);
    std::string digits;
    for (char c : text)
      if (c != '.') digits += c;
    // " .357" reads as 357 and "1.000" as 1000, so rates compare as whole thousandths.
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

void SortPlayers(League& league, int key, SortOrder order, const PlayerExtras& extras) {
  auto& lines = league.playerLines;
  if (StatisticOfKey(key).rule == SortRule::kText) {
    std::vector<std::string> keys;
    for (auto& line : lines) keys.push_back(TextSortKey(line, key));
    SortText(lines, keys);
  } else {
    std::vector<int> keys;
    // Number keys come from the shown line, so OBP sorts by the official rule whenever the log has
    // HBP or SF.
    for (auto& line : lines) keys.push_back(NumberSortKey(ShownLine(line, extras), key));
    if (order == SortOrder::kDescending) SortDescending(lines, keys);
    else SortAscending(lines, keys);
  }
  league.sortKey = key;
}
