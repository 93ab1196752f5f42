#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The 80 x 25 cell grid that stands in for PC text-screen memory.
constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

using Grid = std::array<Cell, kScreenRows * kScreenCols>;

struct CursorState {
  int row = 1;  // 1-based
  int col = 1;
  bool visible = true;
  int startLine = 6;  // shape, as the BIOS knows it
  int endLine = 7;
};

Grid& VideoGrid();
CursorState& VideoCursor();
// Cell at 1-based row and column; offsets past a row run on into the next,
// as contiguous screen memory does. Positions outside the screen give a
// scratch cell, so a stray write can never leave the grid.
Cell& VideoCell(int row, int col);
Cell& VideoCellAt(int offset);  // 0-based offset into the grid
void VideoFill(uint8_t ch, uint8_t attr);
void ResetVideo();
