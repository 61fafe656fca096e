/*
 * Stores a value as a length-prefixed JSON text and reads it back, and writes plain text lines.
 * Saving builds the complete buffer in memory before handing it to WriteWholeFileForm; loading
 * undoes the same steps and passes the text to the reader its caller supplied. Both run under the
 * guards of FileFormat, so their failures are logged, whereas WriteAllLines throws.
 */
#include "framework/Core/Storage/FileSystem.h"

#include "framework/Core/Storage/IOUtility.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/io/crypto.h"
#include "engine/io/date_time.h"
#include "engine/io/files.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace Zarvo {

namespace {

constexpr size_t kLengthBytes = 4;

} // namespace

void FileSystem::SaveJson(
    const std::string& fileName, bool isEncrypt, const std::function<std::string()>& serialize)
{
    const std::string key = fileName + std::string(kExtension);
    GuardSave(key, " ", [&] {
        const std::string path = IOUtility::GetPath(key);
        const std::string text = serialize();
        // The loader takes the prefix as a signed number, so a greater size would come back as
        // negative and be refused.
        if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            throw engine::Exception("the value is too large for a .dat file");
        }
        const auto length = static_cast<uint32_t>(text.size());
        std::vector<uint8_t> bytes(kLengthBytes + text.size());
        // Lowest byte first, whatever the machine's byte order: a length of 300 (0x12C) is stored
        // as 2C 01 00 00.
        for (size_t i = 0; i < kLengthBytes; ++i) {
            bytes[i] = static_cast<uint8_t>(length >> (8 * i));
        }
        std::memcpy(bytes.data() + kLengthBytes, text.data(), text.size());
        WriteWholeFileForm(key, std::move(bytes), isEncrypt);
        Logg::Log("[Save File Success]: " + key + " " + engine::DateTime::Now().ToString() + "\n" + path,
            engine::Color::green);
    });
}

void FileSystem::LoadJson(const std::string& fileName, bool isDecrypt, bool keepDamaged, const ReadText& read)
{
    const std::string key = fileName + std::string(kExtension);
    GuardLoad(key, " ", keepDamaged, [&](LoadState& state) {
        const std::string path = IOUtility::GetPath(key);
        const std::optional<std::vector<uint8_t>> bytes = ReadWholeFileForm(key, path, isDecrypt, state);
        // The missing file is already logged. Returning without calling the reader leaves the
        // caller's value at its default.
        if (!bytes) {
            return;
        }
        // An empty unencrypted file also ends here; since hadBytes is then false, it is logged but
        // not moved aside.
        if (bytes->size() < kLengthBytes) {
            throw engine::Exception("Unable to read beyond the end of the stream.");
        }
        uint32_t length = 0;
        // Each byte is widened to uint32_t before the shift, since shifting a promoted int by 24
        // could run into its sign bit.
        for (size_t i = 0; i < kLengthBytes; ++i) {
            length |= static_cast<uint32_t>((*bytes)[i]) << (8 * i);
        }
        if (static_cast<int32_t>(length) < 0) {
            throw engine::Exception(
                "the stored length " + std::to_string(static_cast<int32_t>(length)) + " is negative");
        }
        // Up to N bytes: fewer when the data ends first.
        const size_t count = std::min<size_t>(length, bytes->size() - kLengthBytes);
        // The view points into the loaded bytes and is valid only during this call. With a stored
        // length of 10 and 9 bytes in all, it covers the 5 bytes after the prefix.
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()) + kLengthBytes, count);
        Logg::Log("[Load File Success]: " + key + " \n" + path, engine::Color::green);
        ReadValue(read, text, state, "the decrypted data does not read as the stored value");
    });
}

void FileSystem::WriteAllLines(const std::string& fileName, std::span<const std::string> lines)
{
    const std::string key = fileName + ".txt";
    const std::string path = IOUtility::GetPath(key);
    Logg::Log(engine::Boxed("Path Save: " + path));
    // Only the last component of the key counts, so "logs/run" is written as "run.txt" directly in
    // the data folder.
    if (!engine::io::WriteLines(engine::io::FilePath(IOUtility::LastComponent(key)), lines)) {
        throw engine::Exception("cannot write " + path);
    }
}

} // namespace Zarvo
