/*
 * Hands back the drives' current drive number through the out parameter.
 */
#include "kit/current_dir.h"

void GETDRIVE(const Drives& drives, int& drive) { drive = drives.CurrentDriveNumber(); }
