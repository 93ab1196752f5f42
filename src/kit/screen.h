#pragma once
#include <string_view>
#include <vector>

#include "pc/keys.h"
#include "pc/video.h"

// Cell primitives of the window kit: straight into the grid, cursor untouched.
void SaveRect(int top, int left, int width, int rows, std::vector<Cell>& buffer);
void RestoreRect(int top, int left, int width, int rows, const std::vector<Cell>& buffer);
// Writes from (row, col) to the right; a run past the last column goes on
// in the next row, as contiguous screen memory does.
void WriteCellRun(int row, int col, const std::vector<Cell>& cells);
std::vector<Cell> BuildFrameRow(uint8_t left, uint8_t fill, uint8_t right, int width, uint8_t attr);

