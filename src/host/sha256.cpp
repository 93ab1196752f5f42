/*
 * Hashes bytes with OpenSSL's EVP interface and formats the digest as lower-case hex. Each thread
 * keeps its own digest context and fetched SHA256 method and reuses them on every call.
 */
#include "host/sha256.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

std::string Sha256Hex(std::string_view bytes) {
  // One context a thread, kept: a log's check hashes every line.
  thread_local std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  thread_local std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> sha256(EVP_MD_fetch(nullptr, "SHA256", nullptr), &EVP_MD_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A null handle or any failing EVP step throws rather than returning a partial digest.
  if (!context || !sha256 || EVP_DigestInit_ex(context.get(), sha256.get(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
    throw std::runtime_error("SHA-256 could not be worked out");
  static const char kHex[] = "0123456789abcdef";
  std::string hex(2 * length, '0');
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first: a byte 0x3f becomes "3f".
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 15];
  }
  return hex;
}
