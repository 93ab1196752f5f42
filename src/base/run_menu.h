#pragma once

// Numbered bar menu over State().menuItems(1..menuItemCount); the result,
// 1..count or 27 for Esc, goes to State().menuChoice.
void RunMenu(int ink, int paper, int row, int col);
