#pragma once

void ReportsMenu();
