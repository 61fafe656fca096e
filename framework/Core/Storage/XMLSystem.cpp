/*
 * Runs the saving and loading of XML files inside the guards inherited from the format base. The
 * typed conversion arrives as a callback from the header's templates, so the file handling here
 * does not depend on the value's type.
 */
#include "framework/Core/Storage/XMLSystem.h"

#include "framework/Core/Storage/IOUtility.h"
#include "framework/Development/Debug/Logg.h"

namespace Zarvo {

void XMLSystem::SaveXml(
    const std::string& fileName, bool isEncrypt, const std::function<std::vector<uint8_t>()>& serialize)
{
    const std::string key = fileName + std::string(kExtension);
    GuardSave(key, " ", [&] {
        const std::string path = IOUtility::GetPath(key);
        // The value is serialized before the write is entered, so a conversion that throws never
        // reaches the file.
        WriteWholeFileForm(key, serialize(), isEncrypt);
        Logg::Log("[Save File Success]: " + key + " \n " + path + " ", engine::Color::green);
    });
}

void XMLSystem::LoadXml(
    const std::string& fileName, bool isDecrypt, bool keepDamaged, const ReadDocument& read)
{
    const std::string key = fileName + std::string(kExtension);
    GuardLoad(key, " ", keepDamaged, [&](LoadState& state) {
        const std::string path = IOUtility::GetPath(key);
        const std::optional<std::vector<uint8_t>> bytes = ReadWholeFileForm(key, path, isDecrypt, state);
        // Without bytes the read callback is not run, and LoadAs returns its value-initialised T.
        if (!bytes) {
            return;
        }
        // The success line comes before the value is read, as the reader logs it.
        Logg::Log("[Load File Success]: " + key + " \n " + path, engine::Color::green);
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        // ReadValue hands its callback text, but the XML reader takes bytes, so the adapter
        // ignores the view and passes on the same buffer.
        ReadValue([&read, &bytes](std::string_view) { read(*bytes); }, text, state,
            "the decrypted data does not read as the stored value");
    });
}

} // namespace Zarvo
