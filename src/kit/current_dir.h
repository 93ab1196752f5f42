/*
 * Declares GETDRIVE, the drive-number query over a Drives.
 */
#pragma once
#include <string>

#include "host/drives.h"

void GETDRIVE(const Drives& drives, int& drive);       // 1 = A:
