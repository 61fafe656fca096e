#pragma once
// AES-CBC encryption of the storage files under one key. The whole-file form (the ".dat" and ".xml"
// formats) is the ciphertext alone, under a zero initialisation vector and the key text padded with
// spaces, or cut, to 32 characters: the same data and key always give the same bytes. The text form
// takes and gives Base64 text. An MD5 digest in hexadecimal is offered beside them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class FileSecurity {
public:
    FileSecurity() = default;

    // The whole-file form: 16 * (floor(L / 16) + 1) bytes for L bytes of data. Failures throw
    // engine::io::CryptoException.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> data, std::string_view key);
    // The plain bytes of the whole-file form; nothing, with the error line "[Decryption Error]: "
    // and the reason, when they cannot be decrypted (a wrong key, damaged data).
    static std::optional<std::vector<uint8_t>> Decrypt(
        std::span<const uint8_t> encryptedData, std::string_view key);

    // The text form: the UTF-8 bytes of the text under a zero vector and the key's own UTF-8 bytes
    // (16, 24 or 32 of them), as Base64. Failures throw engine::io::CryptoException.
    static std::string Encrypt(std::string_view plainText, std::string_view Key);
    static std::string Decrypt(std::string_view cipherText, std::string_view Key);

    // The MD5 digest of the text's ASCII bytes (a character outside ASCII counts as "?"), as 32
    // lowercase hexadecimal digits; logged as "CalculateMD5Hash" + digest.
    static std::string CalculateMD5Hash(std::string_view input);
};

} // namespace Zarvo
