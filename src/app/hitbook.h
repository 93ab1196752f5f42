#pragma once
#include "app/run_result.h"

#include "host/drives.h"

// Runs the whole program on the current terminal, over these drives.
RunResult RunHitbook(const Drives& drives);
