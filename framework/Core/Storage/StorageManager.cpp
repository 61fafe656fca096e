/*
 * Hands plain text lines to the FileSystem member without consulting the isEncrypt flag.
 */
#include "framework/Core/Storage/StorageManager.h"

namespace Zarvo {

StorageManager::~StorageManager() = default;

void StorageManager::WriteAllText(const std::string& fileName, std::span<const std::string> text)
{
    _file.WriteAllLines(fileName, text);
}

} // namespace Zarvo
