#pragma once
#include <string>
#include <string_view>

// The SHA-256 of some bytes, as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);
