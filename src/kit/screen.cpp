/*
 * Copies rectangles of cells between the video buffer and a caller's vector, row by row. It also
 * builds frame rows and writes runs of cells. Rows and columns are 1-based.
 */
#include "kit/screen.h"

#include "text/text.h"

namespace {
// Row-major index: row 2, column 1 gives kScreenCols.
int Offset(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }
}  // namespace

void SaveRect(int top, int left, int width, int rows, std::vector<Cell>& buffer) {
  buffer.clear();
  buffer.reserve(static_cast<size_t>(width * rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < width; ++c) buffer.push_back(VideoCell(top + r, left + c));
}

// Reads the buffer in the same row-major order SaveRect filled it; a short buffer stops early and
// leaves the remaining cells as they were.
void RestoreRect(int top, int left, int width, int rows, const std::vector<Cell>& buffer) {
  size_t i = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < width && i < buffer.size(); ++c) VideoCell(top + r, left + c) = buffer[i++];
}

void WriteCellRun(int row, int col, const std::vector<Cell>& cells) {
  int at = Offset(row, col);
  // The offset is linear, so a run longer than the row carries on at the start of the next screen
  // row.
  for (auto& cell : cells) VideoCellAt(at++) = cell;
}

// Width w gives the left cell, w - 2 fill cells and the right cell; below 2 it still gives both
// ends.
std::vector<Cell> BuildFrameRow(uint8_t left, uint8_t fill, uint8_t right, int width, uint8_t attr) {
  std::vector<Cell> row;
  row.reserve(static_cast<size_t>(width));
  row.push_back(Cell{left, attr});
  for (int i = 0; i < width - 2; ++i) row.push_back(Cell{fill, attr});
  row.push_back(Cell{right, attr});
  return row;
}
