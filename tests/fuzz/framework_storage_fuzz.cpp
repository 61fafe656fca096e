// libFuzzer target for the framework's storage readers: ".dat", ".json" and ".xml" files, plain and
// encrypted, and comma-separated text. The first byte of an input picks the reader; the rest is
// the file (or, for the encrypted forms, the plain bytes that are encrypted under the storage key
// first, so that the reader gets past the decryption). A file that reads is saved and read again:
// the second value must equal the first (".json" after one save, since saving rounds decimals).
// A grid is written back as comma-separated text, which must read as the same grid.
//
// Seeds: corpus/framework_storage/ (the first byte of each names its reader as below).

#include "tests/fuzz/fuzz_support.h"

#include "framework/Core/Storage/CSVReader.h"
#include "framework/Core/Storage/FileSecurity.h"
#include "framework/Core/Storage/FileSystem.h"
#include "framework/Core/Storage/IOUtility.h"
#include "framework/Core/Storage/JsonSystem.h"
#include "framework/Core/Storage/Obfuscator.h"
#include "framework/Core/Storage/SerializableDictionary.h"
#include "framework/Core/Storage/XMLSystem.h"

#include "engine/core/runtime.h"
#include "engine/io/crypto.h"
#include "engine/io/json_record.h"
#include "engine/io/xml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct FuzzItem {
    std::string key;
    double amount = 0.0;
    LANESPLIT_RECORD(FuzzItem, key, amount)
};

struct FuzzRecord {
    int32_t id = 0;
    std::string name;
    float ratio = 0.0f;
    bool flag = false;
    std::vector<FuzzItem> items;
    std::map<std::string, int64_t> counts;
    std::optional<std::string> note;
    LANESPLIT_RECORD(FuzzRecord, id, name, ratio, flag, items, counts, note)
};

struct FuzzXmlRecord {
    FuzzRecord record;
    Zarvo::SerializableDictionary<std::string, int32_t> scores;
    LANESPLIT_RECORD(FuzzXmlRecord, record, scores)
};

enum Reader : uint8_t {
    DatPlain = 0, // the rest is the JSON text; its length is put before it
    DatEncrypted = 1,
    DatRaw = 2, // the rest is the whole file, length field included
    JsonPlain = 3,
    JsonEncrypted = 4,
    XmlPlain = 5,
    XmlEncrypted = 6,
    Csv = 7,
    RawEncrypted = 8, // the rest as it is, read as an encrypted ".dat", ".json" and ".xml"
    kReaders = 9,
};

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "framework_storage_fuzz: %s\n", what);
    std::abort();
}

// A Runtime of its own, offline, with an empty data folder and a quiet log; kept until exit.
struct Harness {
    fs::path folder;
    std::unique_ptr<engine::Runtime> runtime;
    Zarvo::FileSystem dat;
    Zarvo::JsonSystem json;
    Zarvo::XMLSystem xml;

    Harness()
    {
        std::string pattern = (lanesplit::fuzz::RootFolder() / "storage-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            Fail("cannot make a data folder");
        }
        folder = pattern;
        ::setenv("LANESPLIT_OFFLINE", "1", 1);
        runtime = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.seed = 1, .dataDir = folder.string()});
        runtime->log().SetConsoleEnabled(false);
    }
    ~Harness()
    {
        runtime.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void Put(const std::string& name, std::span<const uint8_t> bytes) const
    {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Every file of the data folder goes: damaged copies kept aside must not pile up.
    void Clear() const
    {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            fs::remove_all(entry.path(), ignored);
        }
    }
};

std::vector<uint8_t> LengthPrefixed(std::span<const uint8_t> text)
{
    const auto n = static_cast<uint32_t>(text.size());
    std::vector<uint8_t> bytes{static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
        static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

template <typename T>
std::string JsonOf(const T& value)
{
    return engine::io::ToJson(value);
}

// Loads, and when something was read, saves it and loads it again; the two must agree.
template <typename Format, typename T, typename Same>
void RoundTrip(Format& format, bool encrypted, Same same)
{
    const std::optional<T> first = format.template Load<std::optional<T>>("fuzz", encrypted);
    if (!first) {
        return;
    }
    format.Save("again", *first, encrypted);
    const std::optional<T> second = format.template Load<std::optional<T>>("again", encrypted);
    if (!second || !same(*first, *second)) {
        Fail("a saved value does not read back as it was");
    }
}

void DatFile(Harness& h, std::span<const uint8_t> body, bool prefixed, bool encrypted)
{
    std::vector<uint8_t> file
        = prefixed ? LengthPrefixed(body) : std::vector<uint8_t>(body.begin(), body.end());
    if (encrypted) {
        file = Zarvo::FileSecurity::Encrypt(file, Zarvo::IOUtility::encryptKey());
    }
    h.Put("fuzz.dat", file);
    RoundTrip<Zarvo::FileSystem, FuzzRecord>(
        h.dat, encrypted, [](const FuzzRecord& a, const FuzzRecord& b) { return JsonOf(a) == JsonOf(b); });
}

void JsonFile(Harness& h, std::span<const uint8_t> body, bool encrypted)
{
    std::vector<uint8_t> file(body.begin(), body.end());
    if (encrypted) {
        file = Zarvo::Obfuscator::Encrypt(file, Zarvo::IOUtility::encryptKey());
    }
    h.Put("fuzz.json", file);
    const std::optional<FuzzRecord> first = h.json.Load<std::optional<FuzzRecord>>("fuzz", encrypted);
    if (!first) {
        return;
    }
    // Saving rounds the decimals once; from then on a value reads back as it was saved.
    h.json.Save("again", *first, encrypted);
    const std::optional<FuzzRecord> rounded = h.json.Load<std::optional<FuzzRecord>>("again", encrypted);
    if (!rounded) {
        Fail("a saved .json value does not read");
    }
    h.json.Save("again", *rounded, encrypted);
    const std::optional<FuzzRecord> second = h.json.Load<std::optional<FuzzRecord>>("again", encrypted);
    if (!second || JsonOf(*rounded) != JsonOf(*second)) {
        Fail("a saved .json value does not read back as it was");
    }
}

void XmlFile(Harness& h, std::span<const uint8_t> body, bool encrypted)
{
    std::vector<uint8_t> file(body.begin(), body.end());
    if (encrypted) {
        file = Zarvo::FileSecurity::Encrypt(file, Zarvo::IOUtility::encryptKey());
    }
    h.Put("fuzz.xml", file);
    RoundTrip<Zarvo::XMLSystem, FuzzXmlRecord>(
        h.xml, encrypted, [](const FuzzXmlRecord& a, const FuzzXmlRecord& b) {
            return engine::io::ToXml(a) == engine::io::ToXml(b);
        });
}

// The grid's rows without their empty cells at the end.
std::vector<std::vector<std::string>> Rows(const Zarvo::CSVGrid& grid)
{
    std::vector<std::vector<std::string>> rows(grid.GetLength(1));
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < grid.GetLength(0); ++column) {
            rows[row].push_back(grid(column, row));
        }
        while (!rows[row].empty() && rows[row].back().empty()) {
            rows[row].pop_back();
        }
    }
    return rows;
}

// Every non-empty cell quoted, its quotes doubled; an empty cell is nothing between its commas.
std::string CsvOf(const std::vector<std::vector<std::string>>& rows)
{
    std::string text;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) {
            text += '\n';
        }
        for (size_t column = 0; column < rows[row].size(); ++column) {
            if (column > 0) {
                text += ',';
            }
            const std::string& cell = rows[row][column];
            if (cell.empty()) {
                continue;
            }
            text += '"';
            for (const char c : cell) {
                text += c;
                if (c == '"') {
                    text += '"';
                }
            }
            text += '"';
        }
    }
    return text;
}

void CsvText(std::string_view text)
{
    const Zarvo::CSVGrid grid = Zarvo::CSVReader::SplitCSVGrid(text);
    size_t lines = 1;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    if (grid.GetLength(1) != lines) {
        Fail("a grid has not one row per line");
    }
    const auto rows = Rows(grid);
    if (Rows(Zarvo::CSVReader::SplitCSVGrid(CsvOf(rows))) != rows) {
        Fail("a grid written as comma-separated text does not read back as it was");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    if (size == 0) {
        return 0;
    }
    const auto reader = static_cast<Reader>(data[0] % kReaders);
    const std::span<const uint8_t> body(data + 1, size - 1);
    switch (reader) {
    case DatPlain:
    case DatEncrypted:
    case DatRaw:
        DatFile(harness, body, reader != DatRaw, reader == DatEncrypted);
        break;
    case JsonPlain:
    case JsonEncrypted:
        JsonFile(harness, body, reader == JsonEncrypted);
        break;
    case XmlPlain:
    case XmlEncrypted:
        XmlFile(harness, body, reader == XmlEncrypted);
        break;
    case Csv:
        CsvText(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
        break;
    case RawEncrypted:
    case kReaders:
        harness.Put("fuzz.dat", body);
        harness.Put("fuzz.json", body);
        harness.Put("fuzz.xml", body);
        harness.dat.Load<std::optional<FuzzRecord>>("fuzz", true);
        harness.json.Load<std::optional<FuzzRecord>>("fuzz", true);
        harness.xml.Load<std::optional<FuzzXmlRecord>>("fuzz", true);
        break;
    }
    harness.Clear();
    return 0;
}
