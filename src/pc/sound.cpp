/*
 * Passes speaker requests to the current terminal; Bell is a tone of 0 Hz.
 */
#include "pc/sound.h"

#include "pc/terminal.h"

void Tone(int hz, double ticks) { Term().Sound(hz, ticks); }
void Bell() { Term().Sound(0, 0); }
