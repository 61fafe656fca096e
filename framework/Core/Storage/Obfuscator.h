#pragma once
// The vector-prefixed encryption of the ".json" storage format: a fresh random 16-byte
// initialisation vector, then the AES-CBC ciphertext of the data under it. The key text's own UTF-8
// bytes are the AES key (16, 24 or 32 of them). Two encryptions of the same data differ.

#include <cstdint>
#include <future>
#include <span>
#include <string_view>
#include <vector>

namespace Zarvo {

class Obfuscator {
public:
    // 16 + 16 * (floor(L / 16) + 1) bytes for L bytes of data. Failures throw
    // engine::io::CryptoException.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> data, std::string_view key);
    // The plain bytes. Up to 16 leading bytes are the vector (a shorter input leaves the rest of it
    // zero); failures (bad padding, a key of the wrong length) throw engine::io::CryptoException.
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> data, std::string_view key);

    // The same, computed on a worker thread; a failure is held by the future and thrown by get().
    // The data and key are copied before the call returns.
    static std::future<std::vector<uint8_t>> EncryptAsync(
        std::span<const uint8_t> data, std::string_view key);
    static std::future<std::vector<uint8_t>> DecryptAsync(
        std::span<const uint8_t> data, std::string_view key);
};

} // namespace Zarvo
