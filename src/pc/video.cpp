/*
 * Owns the single grid and cursor that every video call reads and writes.
 */
#include "pc/video.h"

#include <string>


namespace {
Grid grid;
CursorState cursor;
Cell scratch;
}  // namespace

Grid& VideoGrid() { return grid; }
CursorState& VideoCursor() { return cursor; }

// Each out-of-range call gets the scratch cell freshly cleared, so writes there vanish and reads
// see a default cell.
Cell& VideoCellAt(int offset) {
  if (offset < 0 || offset >= kScreenRows * kScreenCols) {
    scratch = Cell{};
    return scratch;
  }
  return grid[offset];
}

// Example: row 1, column 81 gives offset 80, the first cell of row 2.
Cell& VideoCell(int row, int col) { return VideoCellAt((row - 1) * kScreenCols + (col - 1)); }

void VideoFill(uint8_t ch, uint8_t attr) { grid.fill(Cell{ch, attr}); }

void ResetVideo() {
  grid.fill(Cell{});
  cursor = CursorState{};
}
