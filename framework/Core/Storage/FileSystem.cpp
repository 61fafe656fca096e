#include "framework/Core/Storage/FileSystem.h"

#include "framework/Core/Storage/FileSecurity.h"
#include "framework/Core/Storage/IOUtility.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/io/crypto.h"
#include "engine/io/date_time.h"
#include "engine/io/files.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Zarvo {

namespace {

constexpr size_t kLengthBytes = 4;

} // namespace

void FileSystem::SaveJson(
    const std::string& fileName, bool isEncrypt, const std::function<std::string()>& serialize)
{
    const std::string key = fileName + std::string(kExtension);
    try {
        const std::string path = IOUtility::GetPath(key);
        const std::string text = serialize();
        if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            throw engine::Exception("the value is too large for a .dat file");
        }
        const auto length = static_cast<uint32_t>(text.size());
        std::vector<uint8_t> bytes(kLengthBytes + text.size());
        for (size_t i = 0; i < kLengthBytes; ++i) {
            bytes[i] = static_cast<uint8_t>(length >> (8 * i));
        }
        std::memcpy(bytes.data() + kLengthBytes, text.data(), text.size());
        // Encrypted in memory and written once: no plain copy reaches the disk.
        if (isEncrypt) {
            bytes = FileSecurity::Encrypt(bytes, IOUtility::encryptKey());
        }
        WriteWhole(IOUtility::LastComponent(key), bytes);
        RefreshEditor();
        Logg::Log("[Save File Success]: " + key + " " + engine::DateTime::Now().ToString() + "\n" + path,
            engine::Color::green);
    } catch (const std::exception& error) {
        Logg::LogError("[Save File Exception]: " + key + " " + MessageOf(error));
    }
}

void FileSystem::LoadJson(const std::string& fileName, bool isDecrypt, bool keepDamaged, const ReadText& read)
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
        if (bytes.size() < kLengthBytes) {
            throw engine::Exception("Unable to read beyond the end of the stream.");
        }
        uint32_t length = 0;
        for (size_t i = 0; i < kLengthBytes; ++i) {
            length |= static_cast<uint32_t>(bytes[i]) << (8 * i);
        }
        if (static_cast<int32_t>(length) < 0) {
            throw engine::Exception(
                "the stored length " + std::to_string(static_cast<int32_t>(length)) + " is negative");
        }
        const size_t count = std::min<size_t>(length, bytes.size() - kLengthBytes);
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()) + kLengthBytes, count);
        Logg::Log("[Load File Success]: " + key + " \n" + path, engine::Color::green);
        ReadValue(read, text, state, "the decrypted data does not read as the stored value");
    } catch (const std::exception& error) {
        Logg::LogError("[Load File Exception]: " + key + " " + MessageOf(error));
        if (keepDamaged) {
            KeepIfDamaged(name, error, state);
        }
    }
}

void FileSystem::Delete(const std::string& fileName)
{
    IOUtility::DeleteFile(fileName + std::string(kExtension));
}

void FileSystem::WriteAllLines(const std::string& fileName, std::span<const std::string> lines)
{
    const std::string key = fileName + ".txt";
    const std::string path = IOUtility::GetPath(key);
    Logg::Log(engine::Boxed("Path Save: " + path));
    if (!engine::io::WriteLines(engine::io::FilePath(IOUtility::LastComponent(key)), lines)) {
        throw engine::Exception("cannot write " + path);
    }
}

} // namespace Zarvo
