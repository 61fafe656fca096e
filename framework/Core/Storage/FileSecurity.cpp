/*
 * Encrypts and decrypts storage data with AES-CBC in two forms, and computes an MD5 digest of
 * text. Both forms share the zero vector; they differ in how the key is prepared and how failure
 * is reported. The whole-file form fits the key through WholeFileKey in both directions, so a
 * change there makes existing files undecryptable.
 */
#include "framework/Core/Storage/FileSecurity.h"

#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/Utf8Characters.h"

#include "engine/io/crypto.h"

#include <array>

namespace Zarvo {

namespace {

constexpr size_t kWholeFileKeyCharacters = 32;
constexpr std::array<uint8_t, engine::io::kAesBlockSize> kZeroVector{};

// The key text padded on the right with spaces to 32 characters, cut to its first 32 characters.
std::string WholeFileKey(std::string_view key)
{
    std::string bytes;
    size_t characters = 0;
    // Counts characters, not bytes: the ASCII key "abc" counts 3 and gains 29 spaces below, while
    // a multi-byte character counts once and is copied whole.
    for (size_t at = 0; at < key.size() && characters < kWholeFileKeyCharacters; ++characters) {
        const size_t length = Utf8Characters::LengthAt(key, at);
        bytes.append(key.substr(at, length));
        at += length;
    }
    bytes.append(kWholeFileKeyCharacters - characters, ' ');
    return bytes;
}

} // namespace

std::vector<uint8_t> FileSecurity::Encrypt(std::span<const uint8_t> data, std::string_view key)
{
    const std::string keyBytes = WholeFileKey(key);
    return engine::io::AesCbcEncrypt(data, engine::io::AsBytes(keyBytes), kZeroVector);
}

std::optional<std::vector<uint8_t>> FileSecurity::Decrypt(
    std::span<const uint8_t> encryptedData, std::string_view key)
{
    // Cryptographic failures become an empty result, which ReadWholeFileForm turns into an
    // exception of its own; other exceptions pass through.
    try {
        const std::string keyBytes = WholeFileKey(key);
        return engine::io::AesCbcDecrypt(encryptedData, engine::io::AsBytes(keyBytes), kZeroVector);
    } catch (const engine::io::CryptoException& error) {
        Logg::LogError("[Decryption Error]: " + error.message());
        return std::nullopt;
    }
}

std::string FileSecurity::Encrypt(std::string_view plainText, std::string_view Key)
{
    return engine::io::Base64Encode(
        engine::io::AesCbcEncrypt(engine::io::AsBytes(plainText), engine::io::AsBytes(Key), kZeroVector));
}

std::string FileSecurity::Decrypt(std::string_view cipherText, std::string_view Key)
{
    // Nothing is caught here, so bad Base64 or a failed decryption reaches the caller, unlike in
    // the whole-file form.
    const std::vector<uint8_t> plain = engine::io::AesCbcDecrypt(
        engine::io::Base64Decode(cipherText), engine::io::AsBytes(Key), kZeroVector);
    return std::string(plain.begin(), plain.end());
}

std::string FileSecurity::CalculateMD5Hash(std::string_view input)
{
    std::string ascii;
    ascii.reserve(input.size());
    // Steps by whole characters, so a two-byte or three-byte character gives one "?" instead of
    // one for each byte: "aé" is hashed as "a?".
    for (size_t at = 0; at < input.size();) {
        const size_t length = Utf8Characters::LengthAt(input, at);
        const auto lead = static_cast<unsigned char>(input[at]);
        if (length == 1 && lead < 0x80) {
            ascii += input[at];
        } else {
            // A character beyond the 16-bit range is two characters of the encoder's text.
            ascii += length == 4 ? "??" : "?";
        }
        at += length;
    }
    const std::string digest = engine::io::Md5Hex(std::string_view(ascii));
    Logg::Log(engine::Boxed("CalculateMD5Hash" + digest));
    return digest;
}

} // namespace Zarvo
