/*
 * Checks how a dictionary of texts and integers travels as XML: alone, inside a record and through
 * the storage module. Writing gives one Item with a Key and a Value per entry, and reading adds
 * such items to what the dictionary already holds. Repeated or misnamed items are supplied as
 * literal bytes in a Document, whose root goes straight to ReadXml.
 */
#include "framework/Core/Storage/SerializableDictionary.h"

#include "framework/Core/Storage/StorageManager.h"
#include "tests/framework/Core/Storage/StorageTest.h"

#include <gmock/gmock.h>

#include <string>

namespace Zarvo {
namespace {

using ::testing::HasSubstr;
using Scores = SerializableDictionary<std::string, int32_t>;

struct Profile {
    std::string name;
    Scores scores;
    LANESPLIT_RECORD(Profile, name, scores)
};

std::string Text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> Bytes(std::string_view text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

class SerializableDictionaryTest : public testing::StorageTest { };

TEST_F(SerializableDictionaryTest, EntriesAreItemsOfKeyAndValueInKeyOrder)
{
    // gold is listed before gem, so finding gem first in the XML shows that the order comes from
    // the keys and not from insertion.
    const Profile profile{"rider", Scores{{"gold", 5}, {"gem", 2}}};
    const std::string xml = Text(engine::io::ToXml(profile));
    // The fragment ends after the second key, which is enough to fix both the order of the entries
    // and the indentation of two spaces per level.
    EXPECT_THAT(xml,
        HasSubstr("  <scores>\n"
                  "    <Item>\n"
                  "      <Key>\n"
                  "        <string>gem</string>\n"
                  "      </Key>\n"
                  "      <Value>\n"
                  "        <int>2</int>\n"
                  "      </Value>\n"
                  "    </Item>\n"
                  "    <Item>\n"
                  "      <Key>\n"
                  "        <string>gold</string>\n"));

    const Profile back = engine::io::FromXml<Profile>(engine::io::ToXml(profile));
    EXPECT_EQ(back.scores, profile.scores);
    EXPECT_EQ(back.name, "rider");

    // On its own, the dictionary is an element named after it.
    EXPECT_THAT(Text(engine::io::ToXml(profile.scores)), HasSubstr("<SerializableDictionaryOfStringInt>"));
    EXPECT_EQ(engine::io::FromXml<Scores>(engine::io::ToXml(profile.scores)), profile.scores);
}

TEST_F(SerializableDictionaryTest, ReadingMergesIntoTheEntriesThatAreThere)
{
    // gold comes twice, with 5 and then 9; the later item wins.
    const engine::io::xml_detail::Document two(
        Bytes("<scores><Item><Key><string>gold</string></Key><Value><int>5</int></Value></Item>"
              "<Item><Key><string>gold</string></Key><Value><int>9</int></Value></Item>"
              "<Item><Key><string>gem</string></Key><Value><int>1</int></Value></Item></scores>"));
    // gem changes from 7 to 1, gold is added, and keys, which the XML does not mention, keeps its
    // 3.
    Scores scores{{"gem", 7}, {"keys", 3}};
    scores.ReadXml(two.root());
    EXPECT_EQ(scores, (Scores{{"gem", 1}, {"gold", 9}, {"keys", 3}}));

    // An element without items is valid input and does not clear the dictionary.
    const engine::io::xml_detail::Document empty(Bytes("<scores/>"));
    scores.ReadXml(empty.root());
    EXPECT_EQ(scores, (Scores{{"gem", 1}, {"gold", 9}, {"keys", 3}}));
    EXPECT_EQ(Scores::GetSchema(), nullptr);
}

TEST_F(SerializableDictionaryTest, AMisnamedElementFailsTheRead)
{
    const engine::io::xml_detail::Document wrong(
        Bytes("<scores><Entry><Key><string>gold</string></Key><Value><int>5</int></Value></Entry></scores>"));
    Scores scores;
    EXPECT_THROW(scores.ReadXml(wrong.root()), engine::io::XmlException);
    const engine::io::xml_detail::Document noValue(
        Bytes("<scores><Item><Key><string>gold</string></Key></Item></scores>"));
    EXPECT_THROW(scores.ReadXml(noValue.root()), engine::io::XmlException);
    // Neither failed read may leave an entry behind, not even for gold, whose key was readable
    // before its value turned out to be missing.
    EXPECT_TRUE(scores.empty());
}

TEST_F(SerializableDictionaryTest, ARecordHoldingOneIsStoredWithTheXmlFormat)
{
    const Profile profile{"rider", Scores{{"gold", 5}}};
    // Both rounds use the same key, so the encrypted file replaces the plain one.
    for (const bool encrypt : {false, true}) {
        storage().isEncrypt = encrypt;
        storage().Save<XMLSystem>("profile", profile);
        EXPECT_EQ((storage().Load<XMLSystem, Profile>("profile").scores), profile.scores);
    }
}

} // namespace
} // namespace Zarvo
