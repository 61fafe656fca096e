/*
 * Maps storage keys to files in the data folder, supplies the storage key, and wraps basic file
 * and folder operations. Functions that take a file name first reduce it with LastComponent, while
 * those that take a path use it in full through AbsolutePath.
 */
#include "framework/Core/Storage/IOUtility.h"

#include "framework/Development/Debug/Logg.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/io/crypto.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"

#include <filesystem>

namespace Zarvo {

namespace {

engine::io::FilePath AbsolutePath(std::string_view path)
{
    return engine::io::FilePath::Absolute(std::filesystem::path(path));
}

} // namespace

std::string IOUtility::encryptKey()
{
    std::string key = engine::Settings::GetString(kEncryptKeySetting);
    // Callers fetch the key before entering FileSecurity::Decrypt, so this exception bypasses its
    // handler and reaches GuardLoad.
    if (key.empty()) {
        throw engine::io::CryptoException(
            "the storage key is not set (setting \"" + std::string(kEncryptKeySetting) + "\")");
    }
    return key;
}

std::string IOUtility::LastComponent(std::string_view fileName)
{
    // "saves/slot.dat" gives "slot.dat", and a name without a slash stays whole. Keys that differ
    // only in their folders therefore name the same file.
    const size_t slash = fileName.rfind('/');
    return std::string(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
}

std::string IOUtility::GetPath(std::string_view fileName)
{
    return (engine::io::DataFolder() / LastComponent(fileName)).string();
}

std::optional<std::string> IOUtility::FilePath(std::string_view name)
{
    if (name.empty()) {
        engine::Debug::LogError("[FilePath] Invalid file name!");
        return std::nullopt;
    }
    return GetPath(name);
}

void IOUtility::DeleteFile(std::string_view fileName)
{
    const std::string name = LastComponent(fileName);
    if (!engine::io::FileExists(engine::io::FilePath(name))) {
        Logg::LogError("[Delete File Error]: " + std::string(fileName) + " NOT found");
        return;
    }
    engine::io::DeleteFile(engine::io::FilePath(name));
    Logg::Log(engine::Boxed("[Delete File Success]: " + std::string(fileName)));
}

bool IOUtility::IsFileExists(std::string_view path)
{
    // The empty path is ruled out first, so AbsolutePath never receives one; the folder functions
    // below do the same.
    return !path.empty() && engine::io::FileExists(AbsolutePath(path));
}

bool IOUtility::IsDirectoryExists(std::string_view path)
{
    return !path.empty() && engine::io::FolderExists(AbsolutePath(path));
}

bool IOUtility::CreateDirectory(std::string_view path)
{
    return !path.empty() && engine::io::CreateFolder(AbsolutePath(path));
}

bool IOUtility::DeleteDirectory(std::string_view path)
{
    // False means there was no such folder or the path was empty; a folder that exists but resists
    // removal throws instead.
    if (!IsDirectoryExists(path)) {
        return false;
    }
    if (!engine::io::RemoveFolder(AbsolutePath(path))) {
        throw engine::Exception("the folder " + std::string(path) + " cannot be removed (is it empty?)");
    }
    return true;
}

std::vector<std::string> IOUtility::GetAll(std::string_view fileName)
{
    // Here the name stands for a folder, and its parent folders are dropped as they are for files.
    return engine::io::ListFiles(engine::io::FilePath(LastComponent(fileName)));
}

} // namespace Zarvo
