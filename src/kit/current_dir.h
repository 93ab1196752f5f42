#pragma once
#include <string>

void GETDRIVE(int& drive);       // 1 = A:
void CURDIR(std::string& path);  // "C:\" or "C:\A\B\"
