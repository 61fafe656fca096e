#include "framework/Core/Storage/FileSecurity.h"

#include "framework/Core/Storage/Obfuscator.h"
#include "tests/framework/Core/Storage/StorageTest.h"

#include "engine/io/crypto.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using testing::ErrorLine;
using testing::OpenSslDecrypt;
using ::testing::StartsWith;

// Both keys have 32 characters, the AES-256 length, so every form takes them unchanged.
constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kOtherKey = "fedcba9876543210fedcba9876543210";

// Repeatable test data: 1, 8, 15 and so on, wrapping at 256, so index 37 gives 260 - 256 = 4. As 7
// is odd, values recur only after 256 bytes, and no two blocks of a shorter input are equal.
std::vector<uint8_t> Bytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    return bytes;
}

class FileSecurityTest : public testing::FrameworkTest { };

TEST_F(FileSecurityTest, WholeFileFormSizesAreWholeBlocksAndTheBytesRepeat)
{
    const std::vector<uint8_t> zero(16, 0);
    // Padding adds 1 to 16 bytes, so the size is (length / 16 + 1) * 16: 15 gives 16, but a full
    // block of 16 gives 32, and 33 gives 48.
    for (const auto& [length, expected] :
        std::vector<std::pair<size_t, size_t>>{{0, 16}, {15, 16}, {16, 32}, {33, 48}}) {
        const std::vector<uint8_t> data = Bytes(length);
        const std::vector<uint8_t> cipher = FileSecurity::Encrypt(data, kKey);
        EXPECT_EQ(cipher.size(), expected) << length;
        EXPECT_EQ(FileSecurity::Encrypt(data, kKey), cipher) << length;
        EXPECT_EQ(OpenSslDecrypt(cipher, kKey, zero), data) << length;
        EXPECT_EQ(FileSecurity::Decrypt(cipher, kKey), data) << length;
    }
}

TEST_F(FileSecurityTest, WholeFileKeyIsPaddedWithSpacesOrCut)
{
    const std::vector<uint8_t> zero(16, 0);
    const std::vector<uint8_t> data = Bytes(20);
    // 20 characters work: 12 spaces complete them to an AES-256 key.
    const std::string shortKey = "twenty-characters-ok";
    ASSERT_EQ(shortKey.size(), 20u);
    EXPECT_EQ(
        OpenSslDecrypt(FileSecurity::Encrypt(data, shortKey), shortKey + std::string(12, ' '), zero), data);
    // Beyond 32 characters only the first 32 count.
    EXPECT_EQ(FileSecurity::Encrypt(data, std::string(kKey) + "extra"), FileSecurity::Encrypt(data, kKey));
    // Characters, not bytes, are counted: 32 of them with one outside ASCII make 33 bytes.
    EXPECT_THROW(FileSecurity::Encrypt(data, "\xC3\xA9" + std::string(31, 'k')), engine::io::CryptoException);
    // The key that makes Encrypt throw only makes Decrypt return no value.
    EXPECT_FALSE(FileSecurity::Decrypt(FileSecurity::Encrypt(data, kKey), "\xC3\xA9" + std::string(31, 'k')));
    // The vector-prefixed and text forms take the key's bytes as they are: 20 is no AES key length.
    EXPECT_THROW(Obfuscator::Encrypt(data, shortKey), engine::io::CryptoException);
    // The string_view argument selects the text form; the same call with a byte vector would pad
    // this key and succeed.
    EXPECT_THROW(FileSecurity::Encrypt(std::string_view("text"), shortKey), engine::io::CryptoException);
}

TEST_F(FileSecurityTest, WholeFileDecryptionUnderAnotherKeyLogsAndGivesNoData)
{
    // The zero vector and fixed input make this ciphertext the same on every run, so the outcome
    // under the other key does not vary either.
    const std::vector<uint8_t> cipher = FileSecurity::Encrypt(Bytes(40), kKey);
    std::optional<std::vector<uint8_t>> plain;
    EXPECT_NO_THROW(plain = FileSecurity::Decrypt(cipher, kOtherKey));
    EXPECT_FALSE(plain);
    const auto errors = log().lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], StartsWith("<color=#FF0000FF>[Zarvo] Error [Decryption Error]: "));

    // Not a whole number of blocks, and nothing at all.
    EXPECT_FALSE(FileSecurity::Decrypt(std::vector<uint8_t>(15, 1), kKey));
    // Empty input is an error here, not empty data: encrypting nothing gives 16 bytes. The log
    // count is cumulative, one line for each of the three failed calls.
    EXPECT_FALSE(FileSecurity::Decrypt(std::vector<uint8_t>{}, kKey));
    EXPECT_EQ(log().Count("[Decryption Error]: "), 3u);
}

TEST_F(FileSecurityTest, VectorPrefixedFormStartsWithAFreshVector)
{
    // Sizes are the 16-byte vector plus the padded ciphertext: 15 gives 16 + 16 = 32, and 16 gives
    // 16 + 32 = 48.
    for (const auto& [length, expected] :
        std::vector<std::pair<size_t, size_t>>{{0, 32}, {15, 32}, {16, 48}}) {
        const std::vector<uint8_t> data = Bytes(length);
        const std::vector<uint8_t> first = Obfuscator::Encrypt(data, kKey);
        const std::vector<uint8_t> second = Obfuscator::Encrypt(data, kKey);
        ASSERT_EQ(first.size(), expected) << length;
        EXPECT_NE(std::vector<uint8_t>(first.begin(), first.begin() + 16),
            std::vector<uint8_t>(second.begin(), second.begin() + 16));
        EXPECT_EQ(OpenSslDecrypt(std::span(first).subspan(16), kKey, std::span(first).first(16)), data);
        EXPECT_EQ(Obfuscator::Decrypt(first, kKey), data);
        EXPECT_EQ(Obfuscator::Decrypt(second, kKey), data);
    }
}

TEST_F(FileSecurityTest, TheTwoByteFormsAreNotInterchangeable)
{
    const std::vector<uint8_t> data = Bytes(16);
    // The whole-file ciphertext read as vector + ciphertext: one block of vector, then one block
    // that does not decrypt to valid padding (or, rarely, to other bytes).
    const std::vector<uint8_t> wholeFile = FileSecurity::Encrypt(data, kKey);
    // Either outcome passes, a result other than the data or a CryptoException; an exception of
    // another type fails the test.
    try {
        EXPECT_NE(Obfuscator::Decrypt(wholeFile, kKey), data);
    } catch (const engine::io::CryptoException&) {
    }
    // Shorter than a vector: nothing left to decrypt.
    EXPECT_THROW(Obfuscator::Decrypt(std::vector<uint8_t>(10, 3), kKey), engine::io::CryptoException);
    EXPECT_THROW(
        Obfuscator::Decrypt(Obfuscator::Encrypt(data, kKey), kOtherKey), engine::io::CryptoException);
}

TEST_F(FileSecurityTest, AsynchronousFormsGiveTheSameBytesAndHoldTheirFailure)
{
    const std::vector<uint8_t> data = Bytes(100);
    std::future<std::vector<uint8_t>> encrypted = Obfuscator::EncryptAsync(data, kKey);
    const std::vector<uint8_t> cipher = encrypted.get();
    // 100 bytes are padded to 112, and the vector adds 16.
    EXPECT_EQ(cipher.size(), 16u + 112u);
    EXPECT_EQ(Obfuscator::DecryptAsync(cipher, kKey).get(), data);
    // The 9-character key is refused, but this call must still return normally: the exception
    // waits in the future until get().
    std::future<std::vector<uint8_t>> failing = Obfuscator::DecryptAsync(cipher, "too short");
    EXPECT_THROW(failing.get(), engine::io::CryptoException);
}

TEST_F(FileSecurityTest, TextFormIsBase64UnderAZeroVector)
{
    const std::vector<uint8_t> zero(16, 0);
    // The accented letter takes two bytes in UTF-8, so the text is 13 bytes long and fits one
    // padded block of 16.
    const std::string cipher = FileSecurity::Encrypt(std::string_view("h\xC3\xA9llo, world"), kKey);
    const std::vector<uint8_t> raw = engine::io::Base64Decode(cipher);
    EXPECT_EQ(raw.size(), 16u);
    const auto plain = OpenSslDecrypt(raw, kKey, zero);
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), "h\xC3\xA9llo, world");
    EXPECT_EQ(FileSecurity::Decrypt(cipher, kKey), "h\xC3\xA9llo, world");
    EXPECT_THROW(FileSecurity::Decrypt(std::string_view("not base64!"), kKey), engine::io::CryptoException);
    // A wrong key throws here, whereas the byte form of Decrypt logs it and returns an empty
    // optional.
    EXPECT_THROW(FileSecurity::Decrypt(cipher, kOtherKey), engine::io::CryptoException);
}

TEST_F(FileSecurityTest, Md5IsOfTheAsciiBytesAndLogged)
{
    struct Case {
        std::string input;
        std::string digest;
    };
    const std::vector<Case> cases{
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        // Outside ASCII each character is "?", one beyond 16 bits two of them.
        {"a\xC3\xA9"
         "b\xF0\x9F\x98\x80",
            "8622c6850091a14d34f79807ca420450"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSecurity::CalculateMD5Hash(c.input), c.digest) << c.input;
        // The log keeps lines from earlier cases, but each digest differs, so each must be found
        // exactly once.
        EXPECT_EQ(log().Count(testing::PlainLine("CalculateMD5Hash" + c.digest)), 1u) << c.input;
    }
}

} // namespace
} // namespace Zarvo
