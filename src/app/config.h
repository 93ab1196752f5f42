#pragma once

void ReadConfiguration();
void ApplyDisplayType();
void SystemSetup();
bool ProbeDrive();
