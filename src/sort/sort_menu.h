/*
 * Declares SortMenu, whose shown definition returns at once and does nothing.
 */
#pragma once

void SortMenu();
