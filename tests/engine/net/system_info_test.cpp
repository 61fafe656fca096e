/*
 * Checks how the device id is derived or generated, how locale names map to languages, and where
 * pictures go by default. The device id cases pass DeviceIdFrom a machine id file and a data
 * folder inside a temporary test folder, so each starts from contents it has written itself. The
 * language tests need no fixture and run over a table and over the enum's whole range of values.
 */
#include "engine/io/data_folder.h"
#include "engine/net/system_info.h"
#include "tests/support/headless.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <set>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class SystemInfoTest : public lanesplit::testing::HeadlessTest {
protected:
    fs::path Write(const std::string& name, const std::string& text) { return folder_.Write(name, text); }
    const fs::path& folder() const { return folder_.path(); }

private:
    lanesplit::testing::TestFolder folder_{"system-info"};
};

// Accepts exactly 32 lower-case hex digits; upper-case letters, dashes or a trailing newline make
// it false.
bool IsId(const std::string& id)
{
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(SystemInfoTest, DeviceIdHashesTheMachineIdAndNeverShowsIt)
{
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    const fs::path a = Write("machine-a", machineId + "\n");
    const fs::path b = Write("machine-b", "fedcba9876543210fedcba9876543210\n");
    const std::string id = SystemInfo::DeviceIdFrom(a, folder() / "data");
    EXPECT_TRUE(IsId(id)) << id;
    // The machine id has the form of a valid device id itself, so IsId alone would not notice if
    // it were passed through unchanged.
    EXPECT_NE(id, machineId);
    // Nothing is stored in this case, so an equal result means that the id follows from the file's
    // contents.
    EXPECT_EQ(SystemInfo::DeviceIdFrom(a, folder() / "data"), id);
    EXPECT_NE(SystemInfo::DeviceIdFrom(b, folder() / "data"), id);
    // Nothing is stored when the machine has an id.
    EXPECT_FALSE(fs::exists(folder() / "data" / "device_id"));
}

TEST_F(SystemInfoTest, DeviceIdWithoutMachineIdIsGeneratedOnceAndKept)
{
    const fs::path data = folder() / "data";
    const fs::path empty = Write("empty", "\n");
    const fs::path uninitialized = Write("uninitialized", "uninitialized\n");
    // This call has to come first: it creates the id and stores it under data. The empty and
    // "uninitialized" files then count as no machine id, and both calls return the stored one.
    const std::string first = SystemInfo::DeviceIdFrom(folder() / "missing", data);
    EXPECT_TRUE(IsId(first)) << first;
    EXPECT_EQ(SystemInfo::DeviceIdFrom(empty, data), first);
    EXPECT_EQ(SystemInfo::DeviceIdFrom(uninitialized, data), first);
    std::string stored;
    // Extraction with >> stops at white space, so a newline after the stored id doesn't matter.
    std::ifstream(data / "device_id") >> stored;
    EXPECT_EQ(stored, first);

    // A damaged stored id is replaced by a new one.
    Write("data/device_id", "not an id\n");
    const std::string replaced = SystemInfo::DeviceIdFrom(folder() / "missing", data);
    EXPECT_TRUE(IsId(replaced));
    EXPECT_NE(replaced, first);
    // This one depends on the machine running the test, so only its form can be checked.
    EXPECT_TRUE(IsId(SystemInfo::deviceUniqueIdentifier()));
}

TEST(SystemLanguageTest, ComesFromTheLocaleName)
{
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The encoding suffix has no influence, but the country matters for Chinese: CN gives
    // Simplified, TW and HK give Traditional, and a bare "zh" stays plain Chinese. The C and POSIX
    // locales fall back to English, whereas a real language without an entry, such as "sw", gives
    // Unknown.
    const Case cases[] = {
        {"", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE.UTF-8", SystemLanguage::German},
        {"de", SystemLanguage::German},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"hi_IN", SystemLanguage::Hindi},
        {"eu_ES.UTF-8", SystemLanguage::Basque},
        {"sw_KE.UTF-8", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemInfo::LanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

TEST(SystemLanguageTest, NamesRoundTripWithTheGivenValues)
{
    std::set<std::string_view> names;
    // The values 0 to 43 have no gaps. A set drops duplicates, so a size of 44 afterwards proves
    // that no two languages share a name.
    for (int32_t value = 0; value <= 43; ++value) {
        const auto language = static_cast<SystemLanguage>(value);
        const std::string_view name = ToString(language);
        names.insert(name);
        EXPECT_EQ(ParseSystemLanguage(name), language) << name;
    }
    EXPECT_EQ(names.size(), 44u);
    // The round trip would hold under any numbering, so these lines pin the numbers themselves.
    EXPECT_EQ(static_cast<int32_t>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int32_t>(SystemLanguage::Hindi), 42);
    EXPECT_EQ(static_cast<int32_t>(SystemLanguage::Unknown), 43);
    EXPECT_EQ(ParseSystemLanguage("english"), std::nullopt);
}

TEST_F(SystemInfoTest, PicturesFolderDefaultsToTheDataFolder)
{
    EXPECT_EQ(SystemInfo::picturesFolder(), io::DataFolder() / "ScreenShots");
}

} // namespace
} // namespace engine
