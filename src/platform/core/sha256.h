#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelk::core {

// SHA-256 (FIPS 180-4), its HMAC (RFC 2104) and PBKDF2 over that HMAC (RFC 8018): enough to keep
// a secret as a salted, slow hash without a cryptography library for one file.
using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);
Sha256Digest hmacSha256(std::string_view key, std::string_view message);
// `length` bytes derived from the password and salt in `iterations` rounds.
std::string pbkdf2HmacSha256(std::string_view password, std::string_view salt, std::uint32_t iterations,
                             std::size_t length);

}  // namespace pelk::core
