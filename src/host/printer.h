#pragma once
#include <string>

class Drives;

// The printer's byte stream. HITBOOK_PRINTER=<path> appends it to that file
// or device; a value beginning with '|' pipes it to that command; unset, it
// is appended to hitbook.prn in the drives' start directory. A failed write is a
// DosError (device fault) naming the destination and its cause. A pipe or
// device that nobody reads, or a file that cannot be opened, asks the user
// whether to try again, naming the cause; nothing is sent when the user
// gives up. Returns where the report went, in words ("" when nothing was sent).
std::string PrinterSend(const std::string& bytes, const Drives& drives);
std::string PrinterDestination(const Drives& drives);
void PrinterSetDestination(const std::string& dest);  // overrides the environment; "" clears
