/*
 * Checks AES in CBC mode, MD5 and SHA-256 digests, Base64 and random bytes against published
 * values, round trips and refused inputs. Hex turns published text into bytes and Sequence makes
 * plain text of a chosen length, so the tests share constants but no changing state. The cipher
 * tests encrypt first and feed the result to decryption; a mistake made alike in both directions
 * would pass a round trip and show only against the published vectors. Refusals are expected as
 * CryptoException.
 */
#include "engine/io/crypto.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace engine::io {
namespace {

// Reads two digits at a time, so "6bc1" gives 0x6b and 0xc1. The loop bound drops an odd last
// digit, and std::stoi throws on a pair such as "zz".
std::vector<uint8_t> Hex(std::string_view text)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Counts up from 1 and wraps from 255 to 0, as uint8_t does, so a count of 1000 is fine.
std::vector<uint8_t> Sequence(size_t count)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

// NIST SP 800-38A, appendix F.2: CBC-AES128, CBC-AES192 and CBC-AES256.
constexpr std::string_view kIv = "000102030405060708090a0b0c0d0e0f";
constexpr std::string_view kPlain = "6bc1bee22e409f96e93d7e117393172a"
                                    "ae2d8a571e03ac9c9eb76fac45af8e51"
                                    "30c81c46a35ce411e5fbc1191a0a52ef"
                                    "f69f2445df4f9b17ad2b417be66c3710";

// The key's length alone selects the AES variant: 32, 48 or 64 hex digits give keys of 16, 24 or
// 32 bytes.
struct Vector {
    std::string_view key;
    std::string_view cipher;
};

constexpr Vector kVectors[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c",
        "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
        "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
        "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

TEST(Crypto, AesCbcMatchesThePublishedVectors)
{
    const std::vector<uint8_t> plain = Hex(kPlain);
    const std::vector<uint8_t> iv = Hex(kIv);
    for (const Vector& v : kVectors) {
        const std::vector<uint8_t> key = Hex(v.key);
        const std::vector<uint8_t> cipher = AesCbcEncrypt(plain, key, iv);
        // Four blocks of data and one block of padding.
        ASSERT_EQ(cipher.size(), 80u) << v.key;
        // The published text covers the four data blocks only, so the padding block is cut off
        // here; the decryption below is what checks it.
        EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 64), Hex(v.cipher)) << v.key;
        EXPECT_EQ(AesCbcDecrypt(cipher, key, iv), plain) << v.key;
    }
}

TEST(Crypto, PaddedRoundTrips)
{
    const std::vector<uint8_t> key = Hex(kVectors[2].key);
    const std::vector<uint8_t> iv(16, 0);
    struct Case {
        size_t plain;
        size_t cipher;
    };
    // Padding adds at least one byte, so a length that is already a multiple of 16 grows by a
    // whole block: 16 becomes 32, and empty input becomes 16. 1000 bytes fill 62 blocks and half
    // of another, which gives 63 * 16 = 1008.
    for (Case c : {Case{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {1000, 1008}}) {
        const std::vector<uint8_t> plain = Sequence(c.plain);
        const std::vector<uint8_t> cipher = AesCbcEncrypt(plain, key, iv);
        EXPECT_EQ(cipher.size(), c.cipher) << c.plain;
        EXPECT_EQ(AesCbcDecrypt(cipher, key, iv), plain) << c.plain;
        // The same input, key and vector always give the same bytes.
        EXPECT_EQ(AesCbcEncrypt(plain, key, iv), cipher) << c.plain;
    }
}

TEST(Crypto, BadInputsThrow)
{
    const std::vector<uint8_t> key(32, 7);
    const std::vector<uint8_t> iv(16, 0);
    const std::vector<uint8_t> cipher = AesCbcEncrypt(Sequence(16), key, iv);

    // Keys of 16, 24 and 32 bytes are the valid ones; these sizes lie around and between them.
    // Decryption gets intact cipher text, so only the key can cause the exception.
    for (size_t size : {0, 8, 15, 20, 31, 33}) {
        EXPECT_THROW(AesCbcEncrypt(Sequence(4), std::vector<uint8_t>(size, 1), iv), CryptoException) << size;
        EXPECT_THROW(AesCbcDecrypt(cipher, std::vector<uint8_t>(size, 1), iv), CryptoException) << size;
    }
    EXPECT_THROW(AesCbcEncrypt(Sequence(4), key, std::vector<uint8_t>(8, 0)), CryptoException);
    // Empty plain text already encrypts to 16 bytes, so empty cipher text is not valid input, and
    // neither are the 31 bytes left below after one is cut off.
    EXPECT_THROW(AesCbcDecrypt({}, key, iv), CryptoException);
    EXPECT_THROW(
        AesCbcDecrypt(std::vector<uint8_t>(cipher.begin(), cipher.end() - 1), key, iv), CryptoException);

    // A flipped bit in the block before the last lands in the padding byte of the last one.
    std::vector<uint8_t> damaged = cipher;
    // Byte 15 ends the first of two cipher blocks. CBC XORs that block into the decrypted second
    // one, which is all padding because 16 bytes of plain text fill the first. The length stays a
    // valid 32, so only the padding check can notice.
    damaged[15] ^= 0x01;
    EXPECT_THROW(AesCbcDecrypt(damaged, key, iv), CryptoException);

    // EXPECT_THROW cannot look at the message, hence the try blocks. A wrong key can by chance
    // decrypt to something that looks like padding; fixed key, vector and cipher text give the
    // same outcome on each run.
    try {
        AesCbcDecrypt(cipher, std::vector<uint8_t>(32, 8), iv);
        FAIL() << "a wrong key should fail the padding check";
    } catch (const CryptoException& error) {
        EXPECT_NE(std::string(error.what()).find("Padding"), std::string::npos) << error.what();
    }
    try {
        AesCbcEncrypt(Sequence(4), std::vector<uint8_t>(20, 1), iv);
        FAIL() << "a 20-byte key should be refused";
    } catch (const CryptoException& error) {
        EXPECT_NE(std::string(error.what()).find("20 bytes"), std::string::npos) << error.what();
    }
}

TEST(Crypto, DigestsOfKnownStrings)
{
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Md5Hex("https://example.com/icon.png").size(), 32u);
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(AsBytes("abc")), Sha256Hex("abc"));
}

TEST(Crypto, Base64)
{
    // RFC 4648, section 10.
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Three bytes become four characters; one byte left over takes two characters and "==", two
    // left over take three characters and "=".
    for (Case c : {Case{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
             {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}}) {
        const std::string plain = c.plain;
        EXPECT_EQ(Base64Encode(AsBytes(plain)), c.encoded);
        EXPECT_EQ(Base64Decode(c.encoded), std::vector<uint8_t>(plain.begin(), plain.end()));
    }
    // Holds each byte value once, zero and those above 127 included. 256 is 85 * 3 + 1, so the
    // encoded text ends in padding too.
    const std::vector<uint8_t> all = [] {
        std::vector<uint8_t> bytes(256);
        std::iota(bytes.begin(), bytes.end(), uint8_t{0});
        return bytes;
    }();
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
    EXPECT_EQ(Base64Decode(" Zm9v\r\nYmFy\t"), Base64Decode("Zm9vYmFy"));
    // In turn: a length that is no multiple of four, a character outside the alphabet, padding in
    // front, too much padding, a lone character that carries only 6 bits, data after padding, and
    // padding without data.
    for (const char* bad : {"Zm9", "Zm9v*", "=Zm9", "Zg===", "Z===", "Zm=v", "===="}) {
        EXPECT_THROW(Base64Decode(bad), CryptoException) << bad;
    }
}

TEST(Crypto, RandomBytes)
{
    EXPECT_TRUE(RandomBytes(0).empty());
    // Two draws of 16 random bytes agree by chance once in 2^128, so a match here means the
    // generator repeats itself.
    const std::vector<uint8_t> a = RandomBytes(16);
    const std::vector<uint8_t> b = RandomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_NE(a, b);
    EXPECT_EQ(RandomBytes(5000).size(), 5000u);
}

} // namespace
} // namespace engine::io
