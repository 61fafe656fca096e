#include "framework/Core/Storage/XMLSystem.h"

#include "framework/Core/Storage/FileSecurity.h"
#include "framework/Core/Storage/IOUtility.h"
#include "framework/Development/Debug/Logg.h"

namespace Zarvo {

void XMLSystem::SaveXml(
    const std::string& fileName, bool isEncrypt, const std::function<std::vector<uint8_t>()>& serialize)
{
    const std::string key = fileName + std::string(kExtension);
    try {
        const std::string path = IOUtility::GetPath(key);
        std::vector<uint8_t> bytes = serialize();
        if (isEncrypt) {
            bytes = FileSecurity::Encrypt(bytes, IOUtility::encryptKey());
        }
        WriteWhole(IOUtility::LastComponent(key), bytes);
        RefreshEditor();
        Logg::Log("[Save File Success]: " + key + " \n " + path + " ", engine::Color::green);
    } catch (const std::exception& error) {
        Logg::LogError("[Save File Exception]: " + key + " " + MessageOf(error));
    }
}

void XMLSystem::LoadXml(
    const std::string& fileName, bool isDecrypt, bool keepDamaged, const ReadDocument& read)
{
    const std::string key = fileName + std::string(kExtension);
    const std::string name = IOUtility::LastComponent(key);
    LoadState state;
    try {
        const std::string path = IOUtility::GetPath(key);
        if (!Exists(name)) {
            Logg::LogError("[Load File Error]: " + key + " NOT found at " + path);
            return;
        }
        std::vector<uint8_t> bytes = ReadWhole(name);
        state.hadBytes = !bytes.empty();
        if (isDecrypt) {
            auto plain = FileSecurity::Decrypt(bytes, IOUtility::encryptKey());
            if (!plain) {
                throw engine::Exception("no data after a failed decryption");
            }
            bytes = std::move(*plain);
            state.decrypted = true;
        }
        Logg::Log("[Load File Success]: " + key + " \n " + path, engine::Color::green);
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ReadValue([&read, &bytes](std::string_view) { read(bytes); }, text, state,
            "the decrypted data does not read as the stored value");
    } catch (const std::exception& error) {
        Logg::LogError("[Load File Exception]: " + key + " " + MessageOf(error));
        if (keepDamaged) {
            KeepIfDamaged(name, error, state);
        }
    }
}

void XMLSystem::Delete(const std::string& fileName)
{
    IOUtility::DeleteFile(fileName + std::string(kExtension));
}

} // namespace Zarvo
