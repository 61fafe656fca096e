/*
 * Wraps OpenSSL's EVP interface for AES and digests, and does Base64 by hand. Encryption and
 * decryption share one routine that checks sizes, feeds the data through in slices and trims the
 * result; both digests share another that ends in hexadecimal text. The text overloads view their
 * characters as bytes and pass on to the byte overloads. OpenSSL failures leave through one helper
 * that clears the error queue and throws, while Base64 throws directly because it never touches
 * OpenSSL. Contexts are held by unique_ptr, so a throw halfway still frees them.
 */
#include "engine/io/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace engine::io {

namespace {

// OpenSSL takes lengths as int: larger inputs go through in slices of this size.
constexpr size_t kSlice = size_t{1} << 30;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Never returns, so callers need no return value or cleanup after it; locals are released as the
// exception unwinds.
[[noreturn]] void Fail(const std::string& message)
{
    // Leave nothing in this thread's OpenSSL error queue for later callers to trip over.
    ERR_clear_error();
    throw CryptoException(message);
}

// Takes the key length in bytes, not bits: 32 bytes pick the 256-bit cipher. The default branch
// ends in Fail, so a null cipher is never returned.
const EVP_CIPHER* CipherForKey(size_t keySize)
{
    switch (keySize) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        Fail("Specified key is not a valid size for AES: " + std::to_string(keySize)
            + " bytes (16, 24 or 32 are valid)");
    }
}

// Both directions run the same Init, Update and Final steps. The sizes are checked first because
// OpenSSL receives bare pointers for key and vector and would read as many bytes as the cipher
// needs, whatever the spans hold.
std::vector<uint8_t> RunCipher(
    bool encrypt, std::span<const uint8_t> input, std::span<const uint8_t> key, std::span<const uint8_t> iv)
{
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (iv.size() != kAesBlockSize) {
        Fail("Specified initialization vector does not match the block size: " + std::to_string(iv.size())
            + " bytes (16 is valid)");
    }
    // Padding adds 1 to 16 bytes, so ciphertext has at least one block and a whole number of them.
    // Encryption has no such limit: empty input is valid and gives one block of padding.
    if (!encrypt && (input.empty() || input.size() % kAesBlockSize != 0)) {
        Fail("The input data is not a complete block: " + std::to_string(input.size()) + " bytes");
    }
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context
        || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        Fail("The AES cipher could not be set up");
    }
    // One spare block is enough for the padding. For 20 input bytes there is room for 36 and
    // encryption fills 32.
    std::vector<uint8_t> output(input.size() + kAesBlockSize);
    size_t written = 0;
    for (size_t offset = 0; offset < input.size(); offset += kSlice) {
        const size_t length = std::min(kSlice, input.size() - offset);
        int produced = 0;
        if (EVP_CipherUpdate(context.get(), output.data() + written, &produced, input.data() + offset,
                static_cast<int>(length))
            != 1) {
            Fail("AES-CBC failed on the data");
        }
        // Advance by what came out, not by what went in: the cipher holds back an incomplete
        // block, and in decryption the last whole one too, until more data or the final call.
        written += static_cast<size_t>(produced);
    }
    int last = 0;
    // Encryption writes the padded last block here; decryption checks the padding and strips it,
    // so this is where a wrong key usually shows.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
        Fail(
            encrypt ? "AES-CBC could not finish the last block" : "Padding is invalid and cannot be removed");
    }
    // Cuts the unused tail. Decrypting 32 bytes that came from 20 gives 16 from the update and 4
    // from the final call, so 20 remain.
    output.resize(written + static_cast<size_t>(last));
    return output;
}

// Hashes the data in slices, then spells the value out as two digits per byte. Empty data skips
// the loop and still gives the digest of no bytes.
std::string Digest(const EVP_MD* md, std::span<const uint8_t> data)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), md, nullptr) != 1) {
        Fail("The digest could not be set up");
    }
    for (size_t offset = 0; offset < data.size(); offset += kSlice) {
        if (EVP_DigestUpdate(context.get(), data.data() + offset, std::min(kSlice, data.size() - offset))
            != 1) {
            Fail("The digest failed on the data");
        }
    }
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), value, &length) != 1) {
        Fail("The digest could not be finished");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        text += kHex[value[i] >> 4];
        text += kHex[value[i] & 0x0F];
    }
    return text;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64: the 6-bit value of a character, or -1 for one outside the alphabet. "="
// gives -1 as well, so the decoder must set the padding aside first.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

std::vector<uint8_t> AesCbcEncrypt(
    std::span<const uint8_t> plain, std::span<const uint8_t> key, std::span<const uint8_t> iv)
{
    return RunCipher(true, plain, key, iv);
}

std::vector<uint8_t> AesCbcDecrypt(
    std::span<const uint8_t> cipher, std::span<const uint8_t> key, std::span<const uint8_t> iv)
{
    return RunCipher(false, cipher, key, iv);
}

// A count of 0 returns an empty vector without asking the random source.
std::vector<uint8_t> RandomBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t offset = 0; offset < count; offset += kSlice) {
        if (RAND_bytes(bytes.data() + offset, static_cast<int>(std::min(kSlice, count - offset))) != 1) {
            Fail("The random source failed");
        }
    }
    return bytes;
}

std::string Md5Hex(std::span<const uint8_t> data)
{
    return Digest(EVP_md5(), data);
}

std::string Md5Hex(std::string_view text)
{
    return Md5Hex(AsBytes(text));
}

std::string Sha256Hex(std::span<const uint8_t> data)
{
    return Digest(EVP_sha256(), data);
}

std::string Sha256Hex(std::string_view text)
{
    return Sha256Hex(AsBytes(text));
}

std::string Base64Encode(std::span<const uint8_t> data)
{
    std::string text;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Three bytes make 24 bits, cut into four 6-bit indexes from the top. "Man" is 0x4D616E,
        // with indexes 19, 22, 5 and 46, and becomes "TWFu".
        const uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        text += kBase64[(group >> 18) & 63];
        text += kBase64[(group >> 12) & 63];
        text += kBase64[(group >> 6) & 63];
        text += kBase64[group & 63];
    }
    // One byte left over fills two characters, the second with four zero bits at its end: "M"
    // becomes "TQ==". Two bytes fill three characters, so "Ma" becomes "TWE=".
    if (i + 1 == data.size()) {
        const uint32_t group = uint32_t{data[i]} << 16;
        text += kBase64[(group >> 18) & 63];
        text += kBase64[(group >> 12) & 63];
        text += "==";
    } else if (i + 2 == data.size()) {
        const uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
        text += kBase64[(group >> 18) & 63];
        text += kBase64[(group >> 12) & 63];
        text += kBase64[(group >> 6) & 63];
        text += '=';
    }
    return text;
}

std::vector<uint8_t> Base64Decode(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            clean += c;
        }
    }
    if (clean.size() % 4 != 0) {
        throw CryptoException("The input is not a valid Base-64 string: its length is not a multiple of 4");
    }
    size_t padding = 0;
    // Counts at most two. A third "=" stays in the part to decode, where Base64Value refuses it,
    // as it does an "=" in the middle.
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(clean.size() / 4 * 3);
    uint32_t group = 0;
    for (size_t i = 0; i < clean.size() - padding; ++i) {
        const int value = Base64Value(clean[i]);
        if (value < 0) {
            throw CryptoException("The input is not a valid Base-64 string: it holds the character '"
                + std::string(1, clean[i]) + "'");
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        // Every fourth character completes 24 bits, which leave as three bytes. The group restarts
        // at 0 so that a shorter last group holds its own bits alone.
        if (i % 4 == 3) {
            bytes.push_back(static_cast<uint8_t>(group >> 16));
            bytes.push_back(static_cast<uint8_t>(group >> 8));
            bytes.push_back(static_cast<uint8_t>(group));
            group = 0;
        }
    }
    // Three characters carry 18 bits, of which the low 2 are filler; two characters carry 12, of
    // which the low 4 are. "TQ==" gives 19 * 64 + 16 = 1232, and 1232 >> 4 is 77, the letter "M".
    if (padding == 1) {
        bytes.push_back(static_cast<uint8_t>(group >> 10));
        bytes.push_back(static_cast<uint8_t>(group >> 2));
    } else if (padding == 2) {
        bytes.push_back(static_cast<uint8_t>(group >> 4));
    }
    return bytes;
}

} // namespace engine::io
