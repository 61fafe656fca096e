#pragma once
// Cryptography on bytes: AES-CBC with PKCS#7 padding, a cryptographic random source, MD5 and
// SHA-256 digests as lowercase hexadecimal, and Base64 (standard alphabet, "=" padding). Each call
// sets up its own cipher or digest context; nothing is shared between calls or threads.
//
// Every failure throws CryptoException: a key that is not 16, 24 or 32 bytes, an initialisation
// vector that is not 16 bytes, ciphertext that is empty or not a whole number of blocks, padding
// that does not check out (a wrong key or damaged data), a text that is not Base64.

#include "engine/core/exception.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::io {

class CryptoException : public Exception {
public:
    using Exception::Exception;
};

inline constexpr size_t kAesBlockSize = 16;

// The key's length picks AES-128, AES-192 or AES-256. For L input bytes the ciphertext has
// 16 * (floor(L / 16) + 1) bytes.
std::vector<uint8_t> AesCbcEncrypt(
    std::span<const uint8_t> plain, std::span<const uint8_t> key, std::span<const uint8_t> iv);
std::vector<uint8_t> AesCbcDecrypt(
    std::span<const uint8_t> cipher, std::span<const uint8_t> key, std::span<const uint8_t> iv);

std::vector<uint8_t> RandomBytes(size_t count);

// 32 and 64 lowercase hexadecimal digits.
std::string Md5Hex(std::span<const uint8_t> data);
std::string Md5Hex(std::string_view text);
std::string Sha256Hex(std::span<const uint8_t> data);
std::string Sha256Hex(std::string_view text);

std::string Base64Encode(std::span<const uint8_t> data);
// White space (space, tab, CR, LF) is skipped; the rest must be whole groups of four characters
// with at most two "=" at the end.
std::vector<uint8_t> Base64Decode(std::string_view text);

// The bytes of a text as they are (UTF-8 for the game's texts).
inline std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace engine::io
