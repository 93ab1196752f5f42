/*
 * Builds and reads fixed-width player records. A record's first 118 bytes are its identity: the
 * stat line, then last and first name at 20 bytes each, then a two-byte team number. A new record
 * adds blanks and zero bytes after the identity. The name and team readers pass their input
 * through IdentityOf first, so a whole record or a short text serves as well as an identity.
 * StateProblem checks an identity against what these writers and the stat-line layout produce.
 * PlayerEntry builds a table entry whose last three digits EntryRecordNumber reads back.
 */
#include "model/league/player_record.h"

#include <cstdint>
#include <cstdio>

#include "model/batting/batting_line_layout.h"
#include "text/text.h"

namespace {

// The offsets follow from the widths: the stat line fills bytes 0 to 75, so the last name starts
// at 76, the first name at 96 and the team at 116, which ends the identity at 118.
constexpr size_t kLastAt = 76, kFirstAt = 96, kTeamAt = 116, kNameWidth = 20;

// Low byte first, in two's complement: 300 gives 0x2C then 0x01, and -1 gives two 0xFF bytes.
// IdentityTeam puts the two bytes back together in the same order.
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
  return NewRecordOf(MakeIdentity(statLine, lastName, firstName, teamNumber));
}

std::string NewRecordOf(const RecordIdentity& identity) {
  // The 118 identity bytes are followed by 28*3+3+8+12 = 107 blanks and 12 zero bytes, which makes
  // 237 bytes in all, the record length the player file uses.
  return IdentityOf(identity) + std::string(28 * 3 + 3 + 8 + 12, ' ') + std::string(12, '\0');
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
  return static_cast<int16_t>(static_cast<uint8_t>(id[kTeamAt]) | (static_cast<uint8_t>(id[kTeamAt + 1]) << 8));
}

std::string StateProblem(const RecordIdentity& identity) {
  std::string id = IdentityOf(identity);
  // Only the stat line and both names are checked, not the team bytes: team 10 is stored as byte
  // 10, which would otherwise look like a control character.
  for (size_t i = 0; i < kTeamAt; ++i) {
    auto c = static_cast<unsigned char>(id[i]);
    if (c < 32 || c == 127) return "a control character in the names";
  }
  std::string last = IdentityLastName(id), first = IdentityFirstName(id);
  if (last.empty() || first.empty() || static_cast<unsigned char>(last[0]) < 33 ||
      static_cast<unsigned char>(first[0]) < 33)
    return "a name is empty";
  // A record whose first byte is '*' is treated as deleted when the player file is loaded, so a
  // live state may not start that way.
  if (id[0] == '*' || last[0] == '*') return "a last name may not begin with *";
  int team = IdentityTeam(id);
  if (team < 0 || team > 12) return "team " + std::to_string(team) + " is not 0 to 12";
  std::string line = id.substr(0, kStatLineLength);
  auto digits = [&](StatField f, bool rate) {
    std::string_view t = FieldText(line, f);
    size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    // A rate is exactly five characters with the point second, such as " .312" or "1.000".
    if (rate) return t.size() == 5 && t[1] == '.' && (t[0] == ' ' || (t[0] >= '0' && t[0] <= '9')) &&
                     t.substr(2).find_first_not_of("0123456789") == std::string_view::npos;
    // A count may have leading blanks but needs at least one digit: "  12" passes, while an
    // all-blank field does not.
    return i < t.size() && t.substr(i).find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(kTeamField, false) || ReadField(line, kTeamField) != team) return "the team column does not match";
  for (StatField f : {kBAField, kSLGField, kOBPField})
    if (!digits(f, true)) return "a rate column is not a rate";
  for (StatField f : kCountFields)
    if (!digits(f, false)) return "a count column is not a number";
  return "";
}

std::string PlayerEntry(const std::string& statLine, long recordNumber) {
  char num[8];
  // %03ld zero-fills to three digits, so record 7 gives "007" and the entry is 76 + 3 + 3 = 82
  // characters long.
  std::snprintf(num, sizeof num, "%03ld", recordNumber % 1000);
  return Padded(statLine, kStatLineLength) + "   " + num;
}

long EntryRecordNumber(const std::string& entry) {
  // The record number stands at bytes 79 to 81, after the stat line and the three blanks.
  if (entry.size() < 82) return 0;
  return ReadNumber(std::string_view(entry).substr(79, 3));
}
