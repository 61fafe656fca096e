// Base64 texts and AES-CBC ciphertext (engine/io/crypto.h), as encrypted storage files bring them.
// Bad input is refused with CryptoException; Base64 that decodes encodes to text that decodes to
// the same bytes, and ciphertext that decrypts is what encrypting its plain text again gives. The
// first byte picks the key length (16, 24 or 32 bytes).
#include "engine/io/crypto.h"
#include "tests/fuzz/fuzz_support.h"

#include <array>
#include <string>
#include <vector>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

constexpr std::array<uint8_t, 32> kKey
    = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4, 6, 2, 6, 4, 3, 3, 8, 3, 2, 7, 9, 5};
constexpr std::array<uint8_t, engine::io::kAesBlockSize> kIv
    = {2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5, 9, 0, 4, 5};

void Base64(std::string_view text)
{
    std::vector<uint8_t> bytes;
    try {
        bytes = engine::io::Base64Decode(text);
    } catch (const engine::io::CryptoException&) {
        return;
    }
    const std::string encoded = engine::io::Base64Encode(bytes);
    try {
        if (engine::io::Base64Decode(encoded) != bytes) {
            Fail("the bytes of " + Printable(text) + " encoded as " + Printable(encoded)
                + " decode otherwise");
        }
    } catch (const engine::io::CryptoException& error) {
        Fail("the Base64 text " + Printable(encoded)
            + " written by the encoder is refused: " + error.message());
    }
}

void Aes(std::span<const uint8_t> cipher, std::span<const uint8_t> key)
{
    std::vector<uint8_t> plain;
    try {
        plain = engine::io::AesCbcDecrypt(cipher, key, kIv);
    } catch (const engine::io::CryptoException&) {
        return;
    }
    const std::vector<uint8_t> again = engine::io::AesCbcEncrypt(plain, key, kIv);
    if (!std::equal(again.begin(), again.end(), cipher.begin(), cipher.end())) {
        Fail("ciphertext of " + std::to_string(cipher.size())
            + " bytes does not encrypt back from its plain text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Base64(lanesplit::fuzz::AsText(data, size));
    if (size > 0) {
        const size_t keyLength = 16 + 8 * (data[0] % 3);
        Aes({data + 1, size - 1}, std::span(kKey).first(keyLength));
    }
    return 0;
}
