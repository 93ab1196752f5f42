#pragma once
#include <string>

#include "app/run_result.h"

#include "host/drives.h"

// Runs the whole program on the current terminal, over these drives;
// with `league`, that league of the data drive is loaded from the start.
RunResult RunHitbook(const Drives& drives, const std::string& league = "");
