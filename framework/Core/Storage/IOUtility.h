#pragma once
// Paths of the storage files, which lie directly in the persistent data folder, plain file-system
// tests, and the storage key.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class IOUtility {
public:
    // The setting that holds the storage key.
    static constexpr std::string_view kEncryptKeySetting = "framework.storageKey";

    // The storage key of every encrypted file: the text of the setting. A missing or empty setting
    // throws engine::io::CryptoException, so nothing is encrypted under a key the build did not give.
    static std::string encryptKey();

    // The last path component of a key: everything up to and including its last "/" dropped.
    static std::string LastComponent(std::string_view fileName);
    // The data folder (made when missing) joined with the last path component of `fileName`.
    static std::string GetPath(std::string_view fileName);
    // The same; nothing, with the engine's error line "[FilePath] Invalid file name!", for an empty
    // name.
    static std::optional<std::string> FilePath(std::string_view name);
    // Deletes GetPath(fileName): "[Delete File Success]: " + fileName, or the error
    // "[Delete File Error]: " + fileName + " NOT found".
    static void DeleteFile(std::string_view fileName);

    // Plain tests and operations on the given full path.
    static bool IsFileExists(std::string_view path);
    static bool IsDirectoryExists(std::string_view path);
    // True only when the folder was made.
    static bool CreateDirectory(std::string_view path);
    // Removes an empty folder; true when the folder existed. A folder that cannot be removed (one
    // that holds something) throws engine::Exception.
    static bool DeleteDirectory(std::string_view path);
    // Names of the files directly inside the folder GetPath(fileName); empty when it is missing.
    static std::vector<std::string> GetAll(std::string_view fileName);
};

} // namespace Zarvo
