/*
 * Fixed menu items and character sets, defined once here for the screens that use them. The setup
 * items keep the order whose numbers SystemSetup tests: 1 for the drive, 2 for the monitor and 4
 * for a new season.
 */
#include "base/fixed_texts.h"

const std::array<std::string, 8> kPlayerActionItems = {
    "1. Enter Game Stats", "2. Change Player Totals", "3. Change Roster Info",
    "4. Delete Player",    "5. Return to List",       "6. Main Menu",
    "7. Game Log",         "8. Team Game",
};
const std::array<std::string, 4> kSetupItems = {"Change Data Drive", "Set Monitor Type", "Main Menu", "New Season"};
const std::string kDriveLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kFileNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
const std::string kBlankLine78(78, ' ');
