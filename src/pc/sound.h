#pragma once

// PC speaker tone: frequency in Hz, duration in clock ticks of 1/18.2 s.
void Tone(int hz, double ticks);
void Bell();  // the console bell character
