#pragma once
#include "host/dos.h"
#include "app/run_result.h"

// Shows the failure on the bottom rows and gives the way out (exit code 1).
RunResult FailureStop(const DosError& error);
