#pragma once
// The file-storage module: saves a value under a key as one file of the persistent data folder and
// loads it back, in the format the caller names by type: JsonSystem (".json"), FileSystem (".dat")
// or XMLSystem (".xml"). One flag decides whether files are encrypted, under the one storage key.
//
//   Main::Storage()->Save<JsonSystem>("daily_quest_data", questData);
//   auto loaded = Main::Storage()->Load<JsonSystem, std::optional<QuestSaveData>>("daily_quest_data");
//
// Loading never throws: a missing, empty, unreadable or undecryptable file is logged and yields
// the default value of T (an empty std::optional tells "nothing stored" apart). A format type other
// than the three does nothing and yields the default, without a line.

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Storage/FileSystem.h"
#include "framework/Core/Storage/IFile.h"
#include "framework/Core/Storage/JsonSystem.h"
#include "framework/Core/Storage/XMLSystem.h"

#include <span>
#include <string>
#include <type_traits>

namespace Zarvo {

class StorageManager : public GameFrameworkComponent {
public:
    StorageManager() = default;
    StorageManager(const StorageManager&) = default;
    ~StorageManager() override;

    void OnInit() override { }

    template <typename F, typename T>
    void Save(const std::string& fileName, const T& data)
    {
        if constexpr (kIsFormat<F>) {
            GetFileSystem<F>().Save(fileName, data, isEncrypt);
        }
    }

    template <typename F, typename T>
    T Load(const std::string& fileName)
    {
        if constexpr (kIsFormat<F>) {
            return GetFileSystem<F>().template Load<T>(fileName, isEncrypt);
        } else {
            return T{};
        }
    }

    template <typename F, typename T>
    T Query(const std::string& fileName, bool condition)
    {
        if constexpr (kIsFormat<F>) {
            return GetFileSystem<F>().template Query<T>(fileName, condition);
        } else {
            return T{};
        }
    }

    template <typename F>
    void Delete(const std::string& fileName)
    {
        if constexpr (kIsFormat<F>) {
            GetFileSystem<F>().Delete(fileName);
        }
    }

    // Writes the lines as fileName + ".txt", never encrypted. Failures throw.
    void WriteAllText(const std::string& fileName, std::span<const std::string> text);

    // Encrypt the files saved from now on, and decrypt the files loaded. Read at each call.
    bool isEncrypt = false;

private:
    // Only these exact types name a format (a class derived from one does not).
    template <typename F>
    static constexpr bool kIsFormat
        = std::is_same_v<F, JsonSystem> || std::is_same_v<F, FileSystem> || std::is_same_v<F, XMLSystem>;

    template <typename F>
    F& GetFileSystem()
    {
        if constexpr (std::is_same_v<F, JsonSystem>) {
            return _json;
        } else if constexpr (std::is_same_v<F, FileSystem>) {
            return _file;
        } else {
            return _xml;
        }
    }

    JsonSystem _json;
    FileSystem _file;
    XMLSystem _xml;
};

static_assert(IFile<JsonSystem> && IFile<FileSystem> && IFile<XMLSystem>);

} // namespace Zarvo
