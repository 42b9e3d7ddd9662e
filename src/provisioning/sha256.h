#pragma once

#include <nettle/sha2.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace telvar {

// SHA-256 (FIPS 180-4), nettle's, of bytes fed in any number of pieces.
class Sha256 {
public:
    Sha256();
    void Add(std::string_view bytes);
    // The digest of everything added; the object is spent afterwards.
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> Finish();

private:
    sha256_ctx context_;
};

// The digest of bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace telvar
