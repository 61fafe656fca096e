/*
 * Checks that values survive the trip through three stored forms, JSON, XML and a length-prefixed
 * .dat file, and what is left when the trip goes wrong. Tests save through storage() and then
 * compare the bytes on disk, the log lines and the value read back. The isEncrypt flag governs
 * both Save and Load, so a value comes back only if the flag stands the same for both. A failed
 * load gives a default value, and damaged bytes move to another name before a save may reuse the
 * file. The last tests build the root object and follow the configuration into the module.
 */
#include "framework/Core/Storage/StorageManager.h"

#include "framework/Core/Storage/FileSecurity.h"
#include "framework/Core/Storage/IOUtility.h"
#include "framework/Core/Storage/Obfuscator.h"
#include "tests/framework/Core/Storage/StorageTest.h"
#include "tests/support/disk_faults.h"

#include "engine/core/time.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using testing::DataPath;
using testing::ErrorLine;
using testing::FileBytes;
using testing::FileText;
using testing::GreenLine;
using ::testing::HasSubstr;
using testing::OpenSslDecrypt;
using testing::PutFile;
using ::testing::StartsWith;
using testing::StorageKey;

// The members cover an integer, a text, a float and a list. Their defaults matter too: a failed
// load is recognised by comparing its result with Sample{}.
struct Sample {
    int32_t id = 0;
    std::string name;
    float ratio = 0.0f;
    std::vector<int32_t> marks;
    LANESPLIT_RECORD(Sample, id, name, ratio, marks)

    friend bool operator==(const Sample&, const Sample&) = default;
};

// The name holds a two-byte UTF-8 letter, so it has 5 characters but 6 bytes, and a length counted
// in characters would show up as wrong.
const Sample kSample{7, "h\xC3\xA9llo", 0.5f, {1, 2}};

// Builds the expected content of a plain .dat file: the length in bytes as 32 bits, lowest byte
// first, then the text. A text of 300 bytes gets the prefix 2C 01 00 00 in hex.
std::vector<uint8_t> LengthPrefixed(std::string_view text)
{
    const auto n = static_cast<uint32_t>(text.size());
    std::vector<uint8_t> bytes{static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
        static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// Digits with a point appear here as numbers, as texts and as a map key, so a rewrite of decimals
// that ignored the quotes would be noticed.
struct Decimals {
    std::string name;
    std::vector<double> numbers;
    std::vector<std::string> texts;
    std::map<std::string, double> byName;
    LANESPLIT_RECORD(Decimals, name, numbers, texts, byName)
};

class StorageManagerTest : public testing::StorageTest {
protected:
    // One stored value under "progress" in each of the three file formats.
    struct StoredFormat {
        const char* file;
        std::function<void(const Sample&)> save;
        std::function<Sample()> load;
    };
    // The lambdas capture the fixture and call storage() only when they run, so they follow the
    // isEncrypt flag as it stands at that moment. They share one key, and only the extension keeps
    // the three files apart.
    std::vector<StoredFormat> StoredFormats()
    {
        return {
            {"progress.json", [this](const Sample& v) { storage().Save<JsonSystem>("progress", v); },
                [this] { return storage().Load<JsonSystem, Sample>("progress"); }},
            {"progress.xml", [this](const Sample& v) { storage().Save<XMLSystem>("progress", v); },
                [this] { return storage().Load<XMLSystem, Sample>("progress"); }},
            {"progress.dat", [this](const Sample& v) { storage().Save<FileSystem>("progress", v); },
                [this] { return storage().Load<FileSystem, Sample>("progress"); }},
        };
    }
};

TEST_F(StorageManagerTest, DatFileIsTheLengthThenCompactJson)
{
    storage().Save<FileSystem>("sample", kSample);

    const auto bytes = FileBytes("sample.dat");
    // The lines below dereference the optional, so the test has to stop here if the file is
    // missing.
    ASSERT_TRUE(bytes);
    // The engine writes the é as UTF-8, not as an escape.
    const std::string body = R"({"id":7,"name":"h)"
                             "\xC3\xA9"
                             R"(llo","ratio":0.5,"marks":[1,2]})";
    // The body is 50 bytes, with the accented letter counted as two, so the prefix is 32 00 00 00
    // in hex and the file has 54 bytes.
    EXPECT_EQ(*bytes, LengthPrefixed(body));
    EXPECT_EQ(bytes->size(), 4 + body.size());
    EXPECT_TRUE(Lines("[Save File Success]: sample.dat "));
    EXPECT_TRUE(Lines("\n" + DataPath("sample.dat").string()));

    EXPECT_EQ((storage().Load<FileSystem, Sample>("sample")), kSample);
    EXPECT_TRUE(Logged(GreenLine("[Load File Success]: sample.dat \n" + DataPath("sample.dat").string())));
}

TEST_F(StorageManagerTest, EncryptedDatIsTheWholePlainFileUnderAZeroVector)
{
    storage().isEncrypt = true;
    storage().Save<FileSystem>("sample", kSample);
    const auto first = FileBytes("sample.dat");
    storage().Save<FileSystem>("sample", kSample);
    const auto second = FileBytes("sample.dat");
    ASSERT_TRUE(first && second);

    const std::string body = engine::io::ToJson(kSample);
    // Padding fills the last block and adds a full one when nothing is left to fill. The 4 + 50
    // bytes of this sample give 16 * (54 / 16 + 1) = 64.
    EXPECT_EQ(first->size(), 16 * ((4 + body.size()) / 16 + 1));
    EXPECT_EQ(*first, *second) << "the whole-file form is deterministic";
    const std::vector<uint8_t> zero(16, 0);
    // The length prefix lies inside the encryption, so decrypting from the first byte gives prefix
    // and body together. No vector is stored in this form, unlike in the encrypted .json file.
    EXPECT_EQ(OpenSslDecrypt(*first, StorageKey(), zero), LengthPrefixed(body));
    EXPECT_EQ((storage().Load<FileSystem, Sample>("sample")), kSample);
}

TEST_F(StorageManagerTest, EncryptedJsonStartsWithAFreshVectorAndIsStandardAesCbc)
{
    storage().isEncrypt = true;
    storage().Save<JsonSystem>("sample", kSample);
    const auto first = FileBytes("sample.json");
    storage().Save<JsonSystem>("sample", kSample);
    const auto second = FileBytes("sample.json");
    ASSERT_TRUE(first && second);
    // One block for the vector and at least one of data; the slices below rely on these bytes
    // being there.
    ASSERT_GE(first->size(), 32u);

    // The first 16 bytes are the vector, and two saves of the same value must not share it.
    EXPECT_NE(std::vector<uint8_t>(first->begin(), first->begin() + 16),
        std::vector<uint8_t>(second->begin(), second->begin() + 16));
    // A plain save of the same value supplies the text that the decrypted bytes must equal. The
    // flag has to be on again before the load at the end, because sample.json is encrypted.
    storage().isEncrypt = false;
    storage().Save<JsonSystem>("plain", kSample);
    const std::string text = FileText("plain.json");
    // The size is one block of vector plus the padded text: a text of 90 bytes would give 16 + 16
    // * (90 / 16 + 1) = 112.
    EXPECT_EQ(first->size(), 16 + 16 * (text.size() / 16 + 1));
    const auto plain
        = OpenSslDecrypt(std::span(*first).subspan(16), StorageKey(), std::span(*first).first(16));
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), text);
    EXPECT_THAT(text, HasSubstr("\"ratio\": 0.5000"));
    storage().isEncrypt = true;
    EXPECT_EQ((storage().Load<JsonSystem, Sample>("sample")), kSample);
}

TEST_F(StorageManagerTest, EveryFormatReadsBackWhatItSavedPlainAndEncrypted)
{
    for (const bool encrypt : {false, true}) {
        storage().isEncrypt = encrypt;
        // Each round has its own key, so the plain files are still there for the checks after the
        // loop.
        const std::string key = encrypt ? "locked" : "open";
        storage().Save<JsonSystem>(key, kSample);
        storage().Save<FileSystem>(key, kSample);
        storage().Save<XMLSystem>(key, kSample);
        EXPECT_EQ((storage().Load<JsonSystem, Sample>(key)), kSample) << key;
        EXPECT_EQ((storage().Load<FileSystem, Sample>(key)), kSample) << key;
        EXPECT_EQ((storage().Load<XMLSystem, Sample>(key)), kSample) << key;
    }
    EXPECT_THAT(FileText("open.xml"), StartsWith("<?xml"));
    // Plain XML names its root element after the type, so the word Sample would appear if the file
    // were readable.
    EXPECT_THAT(FileText("locked.xml"), ::testing::Not(HasSubstr("Sample")));
    EXPECT_EQ(FileBytes("locked.xml")->size() % 16, 0u);
    EXPECT_EQ(log().Count("[Zarvo] Error"), 0u);
}

TEST_F(StorageManagerTest, JsonDecimalsAreRewrittenInNumbersOnly)
{
    // Four decimals are expected: 0.123456 rounds to 0.1235, and 2.5 is filled up to 2.5000.
    // 0.00005 is written with an exponent, as 5e-05, and stays that way. The texts and the map key
    // "0.5" look like decimals but must come through unchanged.
    const Decimals value{"1.2.3", {0.123456, 2.5, 7, -1.5, 0.00005}, {"v1.10", "3.14159"}, {{"0.5", 1.25}}};
    storage().Save<JsonSystem>("decimals", value);
    const std::string text = FileText("decimals.json");

    EXPECT_EQ(text,
        "{\n"
        "  \"name\": \"1.2.3\",\n"
        "  \"numbers\": [\n"
        "    0.1235,\n"
        "    2.5000,\n"
        "    7.0000,\n"
        "    -1.5000,\n"
        "    5e-05\n"
        "  ],\n"
        "  \"texts\": [\n"
        "    \"v1.10\",\n"
        "    \"3.14159\"\n"
        "  ],\n"
        "  \"byName\": {\n"
        "    \"0.5\": 1.2500\n"
        "  }\n"
        "}");
    EXPECT_TRUE(Logged("<color=#FFEB04FF>[Zarvo] [Format Json Decimals]: " + text + "</color>"));
    const Decimals back = storage().Load<JsonSystem, Decimals>("decimals");
    EXPECT_EQ(back.name, "1.2.3");
    EXPECT_EQ(back.texts, value.texts);
    // The rounding loses digits for good: 0.1235 comes back, not the 0.123456 that was saved.
    EXPECT_DOUBLE_EQ(back.numbers[0], 0.1235);
    EXPECT_DOUBLE_EQ(back.byName.at("0.5"), 1.25);

    // A whole number has no fraction to round.
    storage().Save<JsonSystem>("sample", kSample);
    EXPECT_THAT(FileText("sample.json"), HasSubstr("\"id\": 7,"));
    EXPECT_THAT(FileText("sample.json"), HasSubstr("\"ratio\": 0.5000,"));
}

TEST_F(StorageManagerTest, NoPlainTextOfAnEncryptedFileReachesTheLogOrTheDisk)
{
    // The marker is plain ASCII that neither JSON nor XML needs to escape, so a simple text search
    // finds it wherever it appears.
    const Sample secret{1, "secret-marker", 0.25f, {}};
    storage().isEncrypt = true;
    storage().Save<JsonSystem>("secret", secret);
    storage().Save<FileSystem>("secret", secret);
    storage().Save<XMLSystem>("secret", secret);
    EXPECT_EQ((storage().Load<JsonSystem, Sample>("secret")), secret);
    EXPECT_EQ((storage().Load<FileSystem, Sample>("secret")), secret);
    EXPECT_EQ((storage().Load<XMLSystem, Sample>("secret")), secret);

    // A file that decrypts but does not read as the value: the message does not quote it.
    PutFile("tampered.dat",
        FileSecurity::Encrypt(LengthPrefixed(R"({"id":"secret-marker"})"), IOUtility::encryptKey()));
    // The file was encrypted under the proper key, so decryption succeeds and only the reading
    // fails, on a text where id needs an integer. For a plain file the logged message quotes the
    // text it found, which is why this case has wording of its own.
    EXPECT_EQ((storage().Load<FileSystem, Sample>("tampered")), Sample{});
    EXPECT_TRUE(Logged(ErrorLine(
        "[Load File Exception]: tampered.dat the decrypted data does not read as the stored value")));

    EXPECT_TRUE(Logged(
        "<color=#FFEB04FF>[Zarvo] [Format Json Decimals]: (not shown: the file is encrypted)</color>"));
    const std::string key = StorageKey();
    ASSERT_EQ(key.size(), 32u);
    // The log is not cleared in this test, so the search covers the saves, the loads and the
    // failed read alike.
    for (const std::string& line : log().lines()) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("secret-marker")));
        EXPECT_THAT(line, ::testing::Not(HasSubstr(key)));
    }
    for (const std::string_view name : {"secret.json", "secret.dat", "secret.xml"}) {
        EXPECT_THAT(FileText(name), ::testing::Not(HasSubstr("secret-marker"))) << name;
    }
}

TEST_F(StorageManagerTest, TheStorageKeyIsTheShippedSetting)
{
    const std::string key = StorageKey();
    EXPECT_EQ(key.size(), 32u);
    // Finding no other character means that the key consists of lowercase hex digits alone.
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(IOUtility::encryptKey(), key);
}

TEST_F(StorageManagerTest, WithoutAStorageKeyNothingIsEncrypted)
{
    // The data folder's settings override the shipped key before the settings are first read.
    PutFile("settings.json", R"({"framework": {"storageKey": ""}})");
    // Encryption is asked for but no key is set, so the save must end in a logged error. Falling
    // back to plain text would leave nokey.dat behind, which the last check rules out.
    storage().isEncrypt = true;
    storage().Save<FileSystem>("nokey", kSample);
    EXPECT_TRUE(Logged(ErrorLine(
        R"([Save File Exception]: nokey.dat the storage key is not set (setting "framework.storageKey"))")));
    EXPECT_FALSE(FileBytes("nokey.dat"));
}

TEST_F(StorageManagerTest, LoadFailuresLogTheirLineAndGiveTheDefault)
{
    const std::string dat = DataPath("k.dat").string();
    const std::string json = DataPath("k.json").string();
    const std::string xml = DataPath("k.xml").string();

    // Nothing is stored under k yet, so the three formats each report their own file name and full
    // path.
    EXPECT_EQ((storage().Load<FileSystem, Sample>("k")), Sample{});
    EXPECT_TRUE(Logged(ErrorLine("[Load File Error]: k.dat NOT found at " + dat)));
    EXPECT_EQ((storage().Load<JsonSystem, Sample>("k")), Sample{});
    EXPECT_TRUE(Logged(ErrorLine("[Load File Error]: k.json NOT found at " + json)));
    EXPECT_EQ((storage().Load<XMLSystem, Sample>("k")), Sample{});
    EXPECT_TRUE(Logged(ErrorLine("[Load File Error]: k.xml NOT found at " + xml)));

    PutFile("k.json", " \n\t");
    // White space alone counts as empty and not as broken JSON, so the line differs from that of a
    // parse failure.
    EXPECT_EQ((storage().Load<JsonSystem, int32_t>("k")), 0);
    EXPECT_TRUE(Logged(ErrorLine("[Load File Error]: k.json is empty")));

    PutFile("k.json", " null ");
    // The text null parses but holds no value, which is a case of its own. The optional type lets
    // the result show this as nullopt.
    EXPECT_EQ((storage().Load<JsonSystem, std::optional<Sample>>("k")), std::nullopt);
    EXPECT_TRUE(Logged(ErrorLine("[Load File Error]: k.json deserialized to null")));

    PutFile("k.json", "");
    storage().isEncrypt = true;
    // With the flag on, the same empty file gets a different message, since an encrypted file
    // holds at least its vector.
    EXPECT_EQ((storage().Load<JsonSystem, int32_t>("k")), 0);
    EXPECT_TRUE(Logged(ErrorLine("[Load File Error]: k.json is empty or corrupt")));
    // The cases below plant plain files, so the flag must be off again.
    storage().isEncrypt = false;

    PutFile("k.json", R"({"id": "seven"})");
    log().Clear();
    EXPECT_EQ((storage().Load<JsonSystem, Sample>("k")), Sample{});
    EXPECT_EQ(log().Count("[Load File Success]"), 0u) << "a \".json\" load logs success once read";
    EXPECT_TRUE(
        Logged(ErrorLine("[Load File Exception]: k.json\n$.id: expected an integer from -2147483648 to "
                         "2147483647, found the string \"seven\"")));

    // Four bytes of FF read as a signed 32-bit number are -1. The braces behind them would be
    // valid JSON, but the length is refused first.
    const std::vector<uint8_t> negative{0xFF, 0xFF, 0xFF, 0xFF, '{', '}'};
    PutFile("k.dat", negative);
    EXPECT_EQ((storage().Load<FileSystem, Sample>("k")), Sample{});
    EXPECT_TRUE(Logged(ErrorLine("[Load File Exception]: k.dat the stored length -1 is negative")));

    // Two bytes are too few for the four-byte length. The explicit size is needed because the
    // literal holds a zero byte, at which a plain C string would end.
    PutFile("k.dat", std::string_view("\x02\x00", 2));
    EXPECT_EQ((storage().Load<FileSystem, Sample>("k")), Sample{});
    EXPECT_TRUE(
        Logged(ErrorLine("[Load File Exception]: k.dat Unable to read beyond the end of the stream.")));

    // A length beyond the data reads what there is.
    std::vector<uint8_t> shortened = LengthPrefixed("7123");
    // The prefix promises 4 bytes, but cutting the file to 5 leaves the prefix and a single
    // character, so the value read is 7 and not 7123.
    shortened.resize(5);
    PutFile("k.dat", shortened);
    EXPECT_EQ((storage().Load<FileSystem, int32_t>("k")), 7);

    // The ".dat" success line also comes before the value is read.
    PutFile("k.dat", LengthPrefixed("{\"id\":"));
    // The length is right but the JSON breaks off after the colon. Clearing the log makes the two
    // lines of this load the first ones, so they can be checked by index.
    log().Clear();
    EXPECT_EQ((storage().Load<FileSystem, Sample>("k")), Sample{});
    const auto datLines = log().lines();
    ASSERT_GE(datLines.size(), 2u);
    EXPECT_EQ(datLines[0], GreenLine("[Load File Success]: k.dat \n" + dat));
    EXPECT_THAT(datLines[1], HasSubstr("[Zarvo] Error [Load File Exception]: k.dat "));

    PutFile("k.xml", "<Other/>");
    EXPECT_EQ((storage().Load<XMLSystem, Sample>("k")), Sample{});
    const auto lines = log().lines();
    // The log still holds the lines of the .dat case, so the success line is searched for, and the
    // exception must come directly after it. Both iterators need the one local copy of the lines.
    const auto success
        = std::find(lines.begin(), lines.end(), GreenLine("[Load File Success]: k.xml \n " + xml));
    ASSERT_NE(success, lines.end()) << "the success line comes before the value is read";
    ASSERT_NE(success + 1, lines.end());
    EXPECT_EQ(*(success + 1),
        ErrorLine("[Load File Exception]: k.xml Other: expected the element <Sample>, found <Other>"));
}

TEST_F(StorageManagerTest, SaveLinesAndDeleteLinesHaveTheirExactSpacing)
{
    storage().Save<JsonSystem>("k", 1);
    storage().Save<XMLSystem>("k", 1);
    // Spacing differs between the formats and is part of the expected text: the .xml save line
    // ends in a space, and the .json save line has a space after the line break that the .json
    // load line lacks.
    EXPECT_TRUE(Logged(GreenLine("[Save File Success]: k.json \n " + DataPath("k.json").string())));
    EXPECT_TRUE(Logged(GreenLine("[Save File Success]: k.xml \n " + DataPath("k.xml").string() + " ")));
    EXPECT_EQ((storage().Load<JsonSystem, int32_t>("k")), 1);
    EXPECT_TRUE(Logged(GreenLine("[Load File Success]: k.json\n" + DataPath("k.json").string())));

    storage().Delete<JsonSystem>("k");
    EXPECT_TRUE(Logged(testing::PlainLine("[Delete File Success]: k.json")));
    EXPECT_FALSE(FileBytes("k.json"));
    // Deleting a second time finds no file and gives an error line instead of an exception.
    storage().Delete<JsonSystem>("k");
    EXPECT_TRUE(Logged(ErrorLine("[Delete File Error]: k.json NOT found")));
    storage().Delete<XMLSystem>("k");
    // No .dat file was saved under k, so this call goes straight to the error case.
    storage().Delete<FileSystem>("k");
    EXPECT_FALSE(FileBytes("k.xml"));
    EXPECT_TRUE(Logged(ErrorLine("[Delete File Error]: k.dat NOT found")));
}

TEST_F(StorageManagerTest, SaveFailuresAreLoggedNotThrown)
{
    // A folder in the way of the file.
    std::filesystem::create_directory(DataPath("blocked.json"));
    std::filesystem::create_directory(DataPath("blocked.dat"));
    storage().Save<JsonSystem>("blocked", kSample);
    storage().Save<FileSystem>("blocked", kSample);
    // The .json line has two spaces after the file name and the .dat line has one; the comparison
    // is exact.
    EXPECT_TRUE(Logged(ErrorLine("[Save File Exception]: blocked.json  the file cannot be written")));
    EXPECT_TRUE(Logged(ErrorLine("[Save File Exception]: blocked.dat the file cannot be written")));
    EXPECT_EQ(log().Count("[Save File Success]"), 0u);
}

// Whatever the disk refuses, no success is logged, the error names the file, the last good file
// stays, and the same save once the fault is gone writes the value.
TEST_F(StorageManagerTest, ASaveTheDiskRefusesIsLoggedAndTheSameSaveWorksOnceTheFaultIsGone)
{
    const std::vector<StoredFormat> writers = StoredFormats();
    const std::filesystem::path folder = engine::io::DataFolder();
    const Sample older{1, "old", 0.25f, {1}};
    for (const StoredFormat& writer : writers) {
        for (const lanesplit::testing::DiskFaultCase& c : lanesplit::testing::DiskFaults()) {
            SCOPED_TRACE(std::string(writer.file) + ": " + c.name);
            const std::filesystem::path file = DataPath(writer.file);
            // Each combination of format and fault starts from an empty folder, so nothing left by
            // the previous fault can influence it.
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            writer.save(older);
            const std::string before = FileText(writer.file);
            // An empty older text would make the later check for the kept file say nothing.
            ASSERT_FALSE(before.empty());

            // The fault comes after the good save, and the log is cleared so that the checks below
            // see only the lines of the save under the fault.
            lanesplit::testing::InjectDiskFault(c.fault, folder, file);
            log().Clear();
            writer.save(kSample);
            // A save may get past a fault. Claiming success is then accepted only if the value
            // really reads back.
            if (log().Count("[Save File Success]") > 0) {
                EXPECT_EQ(writer.load(), kSample);
            } else {
                EXPECT_TRUE(log().Contains("Cannot write " + file.string()));
                EXPECT_TRUE(log().Contains("[Save File Exception]: " + std::string(writer.file)));
                // Whether the old file can survive depends on the fault, so the case itself says
                // if its text is still expected.
                if (c.previousStays) {
                    EXPECT_EQ(FileText(writer.file), before);
                }
            }

            // Only the fault is taken away; the folder is not set up again, so the retry starts
            // from whatever the failed save left behind.
            lanesplit::testing::ClearDiskFault(c.fault, folder, file);
            log().Clear();
            writer.save(kSample);
            EXPECT_EQ(log().Count("[Save File Success]"), 1u);
            EXPECT_EQ(writer.load(), kSample);
        }
    }
}

TEST_F(StorageManagerTest, AKeyNamesAFileDirectlyInTheDataFolder)
{
    // The folder part of a key is dropped on saving and loading alike. "dir/b" and "other/b" both
    // mean b.json, so keys that differ only in their folder share one file.
    storage().Save<JsonSystem>("dir/b", 3);
    EXPECT_TRUE(FileBytes("b.json"));
    EXPECT_FALSE(std::filesystem::exists(DataPath("dir")));
    EXPECT_EQ((storage().Load<JsonSystem, int32_t>("other/b")), 3);
    EXPECT_EQ(IOUtility::GetPath("a/b/c.txt"), DataPath("c.txt").string());
}

TEST_F(StorageManagerTest, ADamagedFileIsKeptAsideAndNotOverwritten)
{
    PutFile("quests.json", "{ not json");
    EXPECT_EQ((storage().Load<JsonSystem, Sample>("quests")), Sample{});
    EXPECT_TRUE(Lines("[Load File Exception]: quests.json\n"));
    EXPECT_EQ(log().Count("Storage: quests.json is damaged ("), 1u);
    EXPECT_TRUE(Lines("; kept as quests.json.damaged; loading the default value"));
    // The load moves the file and does not copy it, so the name is free for the save that follows.
    EXPECT_FALSE(FileBytes("quests.json"));

    storage().Save<JsonSystem>("quests", kSample);
    EXPECT_EQ(FileText("quests.json.damaged"), "{ not json");
    EXPECT_EQ((storage().Load<JsonSystem, Sample>("quests")), kSample);

    // A second damaged file takes the next name; the first stays as it was.
    PutFile("quests.json", "[1, 2");
    // The result does not matter here; the load is made for its side effect of moving the file.
    storage().Load<JsonSystem, Sample>("quests");
    EXPECT_EQ(FileText("quests.json.damaged"), "{ not json");
    EXPECT_EQ(FileText("quests.json.damaged-2"), "[1, 2");
}

// Whatever a stored file holds, a load gives the default value without throwing, and bytes that
// could have been the player's are kept aside before a save can replace them.
TEST_F(StorageManagerTest, AFileThatIsNotTheFormatLoadsTheDefaultAndIsKeptAside)
{
    const std::vector<StoredFormat> readers = StoredFormats();
    // Folder stands apart from the other kinds: it has no bytes to keep, so it must stay in place,
    // and the test itself clears it away before the next save.
    enum class Damage {
        Truncated,
        Empty,
        NotTheFormat,
        Folder
    };
    const std::vector<std::pair<Damage, const char*>> damages{{Damage::Truncated, "truncated"},
        {Damage::Empty, "empty"}, {Damage::NotTheFormat, "not the format"}, {Damage::Folder, "a folder"}};
    for (const bool encrypted : {false, true}) {
        storage().isEncrypt = encrypted;
        for (const StoredFormat& reader : readers) {
            for (const auto& [damage, name] : damages) {
                SCOPED_TRACE(std::string(reader.file) + ": " + name + (encrypted ? ", encrypted" : ""));
                const std::filesystem::path file = DataPath(reader.file);
                // This also removes the kept copy of the previous round. Otherwise the name ending
                // in ".damaged" would be taken and the new copy would get a numbered one.
                std::filesystem::remove_all(engine::io::DataFolder());
                reader.save(kSample);
                const std::string good = FileText(reader.file);
                std::string bytes;
                // The good file has to go first, because a folder of the same name cannot be
                // created while it is there.
                std::filesystem::remove(file);
                switch (damage) {
                case Damage::Truncated:
                    // Half of a good file is kept. For the plain .dat, 54 bytes become 27: the
                    // length still says 50, only 23 bytes follow, and the JSON breaks off in the
                    // middle.
                    bytes = good.substr(0, good.size() / 2);
                    break;
                case Damage::Empty:
                    // The file is still written below, with no bytes in it, and no kept copy is
                    // asked for.
                    break;
                case Damage::NotTheFormat:
                    bytes = "\x01\x02\xFF not any stored form";
                    break;
                case Damage::Folder:
                    // The inner folder makes the outer one non-empty, so a plain remove of the
                    // path would fail.
                    std::filesystem::create_directories(file / "inside");
                    break;
                }
                if (damage != Damage::Folder) {
                    PutFile(reader.file, bytes);
                }

                // The starting values differ from the defaults, so the comparison below shows that
                // the load really returned Sample{} and did not leave the variable untouched.
                Sample loaded{99, "unset", 0.0f, {}};
                EXPECT_NO_THROW(loaded = reader.load());
                EXPECT_EQ(loaded, Sample{});
                if (damage == Damage::Folder) {
                    EXPECT_TRUE(std::filesystem::is_directory(file));
                } else if (!bytes.empty()) {
                    EXPECT_EQ(FileText(std::string(reader.file) + ".damaged"), bytes);
                }

                // The next save writes anew and leaves a kept copy as it was.
                if (damage == Damage::Folder) {
                    std::filesystem::remove_all(file);
                }
                reader.save(kSample);
                EXPECT_EQ(reader.load(), kSample);
                if (!bytes.empty()) {
                    EXPECT_EQ(FileText(std::string(reader.file) + ".damaged"), bytes);
                }
            }
        }
    }
}

TEST_F(StorageManagerTest, ADamagedFileThatCannotBeMovedIsNotSavedOver)
{
    // Every name for a kept copy is taken, so the damaged file stays where it is.
    PutFile("quests.json.damaged", "");
    // The unnumbered name and the numbers 2 to 1000 make 1000 names. Leaving one of them free
    // would let the load move the file after all.
    for (int number = 2; number <= 1000; ++number) {
        PutFile("quests.json.damaged-" + std::to_string(number), "");
    }
    PutFile("quests.json", "{ not json");
    storage().Load<JsonSystem, Sample>("quests");
    EXPECT_TRUE(Lines("quests.json is damaged ("));
    EXPECT_TRUE(Lines("cannot be kept aside (every name for a kept copy is taken)"));

    storage().Save<JsonSystem>("quests", kSample);
    // The save gives up its own value rather than replace bytes that have no copy elsewhere.
    EXPECT_EQ(FileText("quests.json"), "{ not json");
    EXPECT_TRUE(
        Lines("[Save File Exception]: quests.json  the damaged file quests.json cannot be kept aside"));

    // Once a name is free again the file is moved at the next save, and the save goes through.
    std::filesystem::remove(DataPath("quests.json.damaged-1000"));
    // The save itself tries the move again, so no load is needed in between. With only number 1000
    // free, the kept copy must land there.
    storage().Save<JsonSystem>("quests", kSample);
    EXPECT_EQ(FileText("quests.json.damaged-1000"), "{ not json");
    EXPECT_EQ((storage().Load<JsonSystem, Sample>("quests")), kSample);
}

TEST_F(StorageManagerTest, AFileUnderAnotherKeyGivesTheDecryptionErrorAndNoData)
{
    const std::vector<uint8_t> plain = LengthPrefixed(engine::io::ToJson(kSample));
    // This key has the same length as the real one, so it is accepted for encryption and the
    // failure comes only when the file is decrypted under the storage key.
    PutFile("foreign.dat", FileSecurity::Encrypt(plain, "0123456789abcdef0123456789abcdef"));
    storage().isEncrypt = true;

    Sample loaded;
    EXPECT_NO_THROW(loaded = (storage().Load<FileSystem, Sample>("foreign")));
    EXPECT_EQ(loaded, Sample{});
    // Two lines are expected: the decryption reports its own failure, and the load then reports
    // that it has no data to read.
    EXPECT_EQ(log().Count("[Zarvo] Error [Decryption Error]: "), 1u);
    EXPECT_TRUE(Logged(ErrorLine("[Load File Exception]: foreign.dat no data after a failed decryption")));
    EXPECT_TRUE(FileBytes("foreign.dat.damaged"));

    // A plain file read with the flag on fails the same way and is kept too.
    storage().isEncrypt = false;
    storage().Save<XMLSystem>("plain", kSample);
    storage().isEncrypt = true;
    EXPECT_EQ((storage().Load<XMLSystem, Sample>("plain")), Sample{});
    // The log was not cleared, so the error of the first file is counted as well.
    EXPECT_EQ(log().Count("[Decryption Error]: "), 2u);
    EXPECT_TRUE(FileBytes("plain.xml.damaged"));
}

TEST_F(StorageManagerTest, QueryReadsWithoutDecryptionAndLeavesTheFileWhereItIs)
{
    storage().isEncrypt = true;
    storage().Save<JsonSystem>("q", kSample);
    log().Clear();

    // The last argument decides whether a failure is logged: with false the default value comes
    // back in silence, with true the exception line appears.
    EXPECT_EQ((storage().Query<JsonSystem, Sample>("q", false)), Sample{});
    EXPECT_TRUE(log().lines().empty());

    EXPECT_EQ((storage().Query<JsonSystem, Sample>("q", true)), Sample{});
    EXPECT_TRUE(Lines("[Load File Exception]: q.json\n"));
    // The file is good and merely encrypted, so a failed Query must not move it aside. The Load
    // below still needs it under its own name.
    EXPECT_TRUE(FileBytes("q.json"));
    EXPECT_FALSE(FileBytes("q.json.damaged"));
    EXPECT_EQ((storage().Load<JsonSystem, Sample>("q")), kSample);

    storage().isEncrypt = false;
    storage().Save<FileSystem>("q", kSample);
    EXPECT_EQ((storage().Query<FileSystem, Sample>("q", true)), kSample);
}

// Formats are told apart by the exact type, so deriving from JsonSystem does not make this type a
// format.
struct OtherFormat : JsonSystem { };

TEST_F(StorageManagerTest, OnlyTheThreeFormatTypesNameAFormat)
{
    log().Clear();
    storage().Save<OtherFormat>("other", kSample);
    storage().Delete<OtherFormat>("other");
    EXPECT_EQ((storage().Load<OtherFormat, Sample>("other")), Sample{});
    // A type unrelated to the formats is treated the same way: the default comes back, with no log
    // line even though logging is asked for.
    EXPECT_EQ((storage().Query<int, Sample>("other", true)), Sample{});
    EXPECT_TRUE(log().lines().empty());
    EXPECT_TRUE(engine::io::ListFiles("").empty());
}

TEST_F(StorageManagerTest, WriteAllTextWritesLinesAsATextFile)
{
    const std::vector<std::string> lines{"first", "second"};
    storage().WriteAllText("notes/log", lines);
    // The folder part of the key is dropped and ".txt" is added. Each line, the last one included,
    // ends in a line break.
    EXPECT_EQ(FileText("log.txt"), "first\nsecond\n");
    EXPECT_TRUE(Logged(testing::PlainLine("Path Save: " + DataPath("log.txt").string())));

    std::filesystem::create_directory(DataPath("blocked.txt"));
    // Unlike Save, which only logs a failure, this call passes it on to the caller as an
    // exception.
    EXPECT_THROW(storage().WriteAllText("blocked", lines), engine::Exception);
}

// These tests build the root themselves, each with its own modules and configuration, and reach
// the module through Main::Storage().
class StorageStartupTest : public testing::FrameworkTest { };

TEST_F(StorageStartupTest, TheRootCreatesTheModuleByName)
{
    Main* root = testing::MakeRoot({.modules = static_cast<ModuleType>(-1)});

    EXPECT_EQ(log().Count("Module StorageManager not found"), 0u);
    ASSERT_NE(Main::Storage(), nullptr);
    EXPECT_EQ(Main::Storage()->gameObject()->name(), "StorageManager");
    EXPECT_EQ(Main::Storage()->gameObject()->transform()->parent(), root->transform());
    // The lookup by type and the named accessor must lead to the same object.
    EXPECT_EQ(Main::GetModule<StorageManager>(), Main::Storage());
}

TEST_F(StorageStartupTest, TheEncryptionFlagFollowsTheConfiguration)
{
    for (const bool encrypt : {true, false}) {
        auto config = std::make_shared<ConfigInit>();
        config->IsEncryptStorage = encrypt;
        // The static list outlives a single root, so it is emptied before the next one is built.
        // Together with destroying the root at the end of a round, this keeps the first module out
        // of the second round.
        Main::SGameFrameworkComponents().Clear();
        Main* root = testing::MakeRoot({.modules = ModuleType::StorageManager, .configInit = config});
        ASSERT_NE(Main::Storage(), nullptr);
        EXPECT_EQ(Main::Storage()->isEncrypt, encrypt);
        engine::Object::DestroyImmediate(root->gameObject());
    }
}

TEST_F(StorageStartupTest, WithoutTheModuleTheRestOfTheConfigurationStillApplies)
{
    auto config = std::make_shared<ConfigInit>();
    // No storage module is requested below, so this flag has nowhere to go. The frame rate and the
    // two log lines show that the rest of the setup still runs to its end.
    config->IsEncryptStorage = true;
    config->TargetFrameRate = 30;
    testing::MakeRoot({.modules = ModuleType::GameConfigsManager, .isLogInit = true, .configInit = config});

    EXPECT_EQ(Main::Storage(), nullptr);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_EQ(log().Count("First time version"), 1u);
    EXPECT_EQ(log().Count("[InitConfigs] Configs initialized successfully."), 1u);
}

} // namespace
} // namespace Zarvo
