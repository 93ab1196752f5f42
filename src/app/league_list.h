#pragma once

// Main menu item 1: list the leagues on the data drive, load one or create one.
void LoadOrCreateLeague();
