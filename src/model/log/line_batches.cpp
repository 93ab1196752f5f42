/*
 * Gathers a file's lines from a byte offset into batches of about 1 MB, handing each full batch to
 * `each` and then the rest at the end.
 */
#include "model/log/line_batches.h"

LineScan ForEachLineBatch(const std::string& file, long from, size_t maxLine, const std::function<void(const LineBatch&)>& each) {
  constexpr size_t kBatchBytes = 1 << 20;
  LineBatch batch;
  auto hand = [&] {
    if (batch.lines.empty()) return;
    each(batch);
    // Cleared after each hand-off, so each batch's line starts count from 0 in its own bytes.
    batch.bytes.clear();
    batch.lines.clear();
  };
  LineScan scan = DosForEachLineFrom(file, from, maxLine, [&](std::string_view line, bool tooLong, long at) {
    batch.lines.push_back({at, batch.bytes.size(), line.size(), tooLong});
    batch.bytes.append(line);
    if (batch.bytes.size() >= kBatchBytes) hand();
  });
  // The last, partly filled batch; nothing is handed on when it is empty.
  hand();
  return scan;
}
