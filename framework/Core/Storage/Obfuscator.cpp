/*
 * Joins a fresh random vector and the ciphertext into one buffer when encrypting, and splits that
 * buffer again when decrypting, so nothing but the key has to be kept apart. The asynchronous
 * forms run these same two functions on another thread.
 */
#include "framework/Core/Storage/Obfuscator.h"

#include "engine/io/crypto.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace Zarvo {

std::vector<uint8_t> Obfuscator::Encrypt(std::span<const uint8_t> data, std::string_view key)
{
    const std::vector<uint8_t> vector = engine::io::RandomBytes(engine::io::kAesBlockSize);
    const std::vector<uint8_t> cipher = engine::io::AesCbcEncrypt(data, engine::io::AsBytes(key), vector);
    std::vector<uint8_t> out;
    // For 20 bytes of data this is 16 for the vector plus 32 of padded ciphertext, 48 in all.
    out.reserve(vector.size() + cipher.size());
    out.insert(out.end(), vector.begin(), vector.end());
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
}

std::vector<uint8_t> Obfuscator::Decrypt(std::span<const uint8_t> data, std::string_view key)
{
    std::array<uint8_t, engine::io::kAesBlockSize> vector{};
    // The clamp keeps the copy and the subspan in range: 10 bytes of input give a prefix of 10 and
    // an empty ciphertext.
    const size_t prefix = std::min(data.size(), vector.size());
    std::copy_n(data.begin(), prefix, vector.begin());
    return engine::io::AesCbcDecrypt(data.subspan(prefix), engine::io::AsBytes(key), vector);
}

std::future<std::vector<uint8_t>> Obfuscator::EncryptAsync(
    std::span<const uint8_t> data, std::string_view key)
{
    // The lambda owns its copies because the caller's span and view may be gone before the thread
    // runs. Destroying the returned future without get() waits for the work to end.
    return std::async(std::launch::async,
        [bytes = std::vector<uint8_t>(data.begin(), data.end()), text = std::string(key)] {
            return Encrypt(bytes, text);
        });
}

std::future<std::vector<uint8_t>> Obfuscator::DecryptAsync(
    std::span<const uint8_t> data, std::string_view key)
{
    return std::async(std::launch::async,
        [bytes = std::vector<uint8_t>(data.begin(), data.end()), text = std::string(key)] {
            return Decrypt(bytes, text);
        });
}

} // namespace Zarvo
