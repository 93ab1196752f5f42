#pragma once
#include <cstdint>

// The resident background-image driver. It watches every character written
// through the BIOS video service and, on a complete command, paints the
// named image from its library:
//   "~x:l=" library "/"   load a library ("hitbook4" is the one built in)
//   "~x:s=" screen "/"    show a screen
//   "~X:S=" screen "/"    show a screen (the form variant)
// BIOS write character and attribute at the cursor, cursor not moved; the
// driver sees the character.
void VideoBiosWriteChar(uint8_t ch, uint8_t attr);
void ResetScreenDriver();
