#pragma once
#include "app/run_result.h"

// Runs the whole program on the current terminal and drives (see DosInit).
RunResult RunHitbook();
