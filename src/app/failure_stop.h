#pragma once
#include "host/dos.h"
#include "host/drives.h"
#include "app/run_result.h"

// Shows the failure on the bottom rows and gives the way out (exit code 1);
// a file is named as the drives show it.
RunResult FailureStop(const DosError& error, const Drives& drives);
