#pragma once
#include <string>

// The printer's byte stream. HITBOOK_PRINTER=<path> appends it to that file
// or device; a value beginning with '|' pipes it to that command; unset, it
// is appended to hitbook.prn in the start directory. A failed write is a
// DosError (device fault) naming the destination and its cause. A pipe or
// device that nobody reads asks the user whether to try again; nothing is
// sent when the user gives up.
void PrinterSend(const std::string& bytes);
std::string PrinterDestination();
void PrinterSetDestination(const std::string& dest);  // overrides the environment; "" clears
