/*
 * Builds and reads fixed-width player records. The identity is the padded stat line, the two
 * padded names and the team number, and the readers slice it back at the same offsets. Each reader
 * first passes its input through IdentityOf, so a shorter text is blank-filled to 118 bytes before
 * slicing.
 */
#include "model/player_record.h"

#include <cstdint>

#include "model/stat_line_layout.h"
#include "text/text.h"

namespace {

// The names follow the 76-byte stat line. The team's two bytes at 116 and 117 close the 118-byte
// identity.
constexpr size_t kLastAt = 76, kFirstAt = 96, kTeamAt = 116, kNameWidth = 20;

// Truncates to 16 bits and writes the low byte first: 3 gives 03 00, and -1 gives FF FF.
std::string Int16(int value) {
  auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

}  // namespace

RecordIdentity MakeIdentity(const std::string& statLine, const std::string& lastName, const std::string& firstName,
                            int teamNumber) {
  return Padded(statLine, kStatLineLength) + Padded(lastName, kNameWidth) + Padded(firstName, kNameWidth) +
         Int16(teamNumber);
}

std::string NewPlayerRecord(const std::string& statLine, const std::string& lastName,
                            const std::string& firstName, int teamNumber) {
  std::string rec = MakeIdentity(statLine, lastName, firstName, teamNumber);
  // The spare fields start as 107 blanks and then 12 zero bytes, so a new record is 237 bytes
  // long.
  rec += std::string(28 * 3 + 3 + 8 + 12, ' ');
  rec += std::string(12, '\0');
  return rec;
}

RecordIdentity IdentityOf(const std::string& record) { return Padded(record, kIdentityBytes); }

std::string IdentityLastName(const RecordIdentity& identity) {
  return RightTrim(IdentityOf(identity).substr(kLastAt, kNameWidth));
}

std::string IdentityFirstName(const RecordIdentity& identity) {
  return RightTrim(IdentityOf(identity).substr(kFirstAt, kNameWidth));
}

int IdentityTeam(const RecordIdentity& identity) {
  std::string id = IdentityOf(identity);
  // Joins the two bytes and casts through int16_t, so FF FF reads back as -1 rather than 65535.
  return static_cast<int16_t>(static_cast<uint8_t>(id[kTeamAt]) | (static_cast<uint8_t>(id[kTeamAt + 1]) << 8));
}
