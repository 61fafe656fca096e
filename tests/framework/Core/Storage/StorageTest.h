/*
 * Storage tests derive from `StorageTest` and drive the module it makes, while the free functions
 * reach past the module to the files themselves. A test can plant bytes with `PutFile`, read what
 * lies on disk with `FileBytes`, and decrypt it with `OpenSslDecrypt` under the key that
 * `StorageKey` takes from the settings. Neither file contents nor the key are kept between calls,
 * so a change made by the module shows at the next read.
 */
#pragma once
// What the storage tests share: a module on an object of its own, the data folder's files as bytes,
// log lines as the framework writes them, and AES-CBC straight from OpenSSL, to show that the
// stored forms are the standard cipher.

#include "framework/Core/Storage/StorageManager.h"

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/settings.h"
#include "tests/framework/support/FrameworkTest.h"

#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo::testing {

inline std::filesystem::path DataPath(std::string_view name)
{
    return engine::io::DataFolder() / std::string(name);
}

// An empty file gives an empty vector and one that cannot be opened gives nothing, so a test can
// tell the two apart.
inline std::optional<std::vector<uint8_t>> FileBytes(std::string_view name)
{
    std::ifstream in(DataPath(name), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Missing and empty files both read as an empty string here; use `FileBytes` where the difference
// matters.
inline std::string FileText(std::string_view name)
{
    const auto bytes = FileBytes(name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

inline void PutFile(std::string_view name, std::string_view bytes)
{
    std::ofstream out(DataPath(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void PutFile(std::string_view name, std::span<const uint8_t> bytes)
{
    PutFile(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The lines as the framework's log writes them.
inline std::string ErrorLine(std::string_view text)
{
    return "<color=#FF0000FF>[Zarvo] Error " + std::string(text) + "</color>";
}

inline std::string GreenLine(std::string_view text)
{
    return "<color=#00FF00FF>[Zarvo] " + std::string(text) + "</color>";
}

inline std::string PlainLine(std::string_view text)
{
    return "<color=#FFFFFFFF>[Zarvo] " + std::string(text) + "</color>";
}

inline std::string StorageKey()
{
    return engine::Settings::GetString("framework.storageKey");
}

// AES-CBC with PKCS#7 padding, decrypted by OpenSSL itself; nothing when it fails.
inline std::optional<std::vector<uint8_t>> OpenSslDecrypt(
    std::span<const uint8_t> cipher, std::string_view key, std::span<const uint8_t> iv)
{
    // The key's length picks the cipher: 32 bytes for AES-256, 24 for AES-192, and any other
    // length for AES-128, which reads 16 bytes of it. The IV must hold 16 bytes whatever the key.
    const EVP_CIPHER* type = key.size() == 32 ? EVP_aes_256_cbc()
        : key.size() == 24                    ? EVP_aes_192_cbc()
                                              : EVP_aes_128_cbc();
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // The update may write up to a block more than it is given, hence the 16 spare bytes. For 20
    // bytes of text the cipher is 32 long: the update gives 16 and holds the last block back, the
    // final step strips the padding and gives 4, and the vector is cut to 20.
    std::vector<uint8_t> plain(cipher.size() + 16);
    int written = 0;
    int last = 0;
    const bool ok = EVP_DecryptInit_ex(
                        context, type, nullptr, reinterpret_cast<const unsigned char*>(key.data()), iv.data())
            == 1
        && EVP_DecryptUpdate(context, plain.data(), &written, cipher.data(), static_cast<int>(cipher.size()))
            == 1
        && EVP_DecryptFinal_ex(context, plain.data() + written, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok) {
        return std::nullopt;
    }
    plain.resize(static_cast<size_t>(written + last));
    return plain;
}

class StorageTest : public FrameworkTest {
protected:
    StorageManager& storage()
    {
        // Made on the first call, so a test can plant files or settings before the module exists.
        if (storage_ == nullptr) {
            storage_ = engine::GameObject::Create("StorageManager")->AddComponent<StorageManager>();
        }
        return *storage_;
    }

    // Lines of the log that contain `text`.
    size_t Lines(std::string_view text) { return log().Count(text); }
    // Compares whole lines, colour tags included, where `Lines` counts those that hold a part;
    // pass what `ErrorLine` and its siblings build.
    bool Logged(const std::string& line)
    {
        for (const std::string& logged : log().lines()) {
            if (logged == line) {
                return true;
            }
        }
        return false;
    }

private:
    StorageManager* storage_ = nullptr;
};

} // namespace Zarvo::testing
