/*
 * Takes a CSV table of translations from single lines up to the text components that show them.
 * Start registers the table as an asset, makes a framework root and returns the localisation
 * module; setting a language then loads that language's column into the map that GetKey reads.
 * Objects with a LocalizedText write their text on a frame, on being enabled again or, with the
 * observer module present, when the language is switched. Failures show up as log lines and empty
 * texts, so the tests clear the captured log between steps.
 */
#include "framework/Core/Localization/LanguageCountryCodeMapper.h"
#include "framework/Core/Localization/LocalizationManager.h"
#include "framework/Core/Localization/LocalizedText.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Patterns/Observer/ObserverManager.h"

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/io/text_asset.h"
#include "engine/text/text_mesh.h"
#include "engine/text/world_rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using engine::SystemLanguage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One table for several splitting rules: its lines end in CRLF, LF and CR, one line is blank, two
// cells hold a comma inside quotes, and the last row has spaces around its key and texts.
constexpr const char* kTable = "Key,English,Vietnamese\r\n"
                               "play,Play,Chơi\n"
                               "\n"
                               "greeting,\"Hello, rider\",\"Xin chào, tay lái\"\r"
                               "  padded  ,  Spaced  ,  Cách  \n";

class LocalizationTest : public testing::FrameworkTest {
protected:
    // A framework root with the localisation module (and `more`), reading `table` at `path`.
    LocalizationManager* Start(const std::string& table,
        const std::string& configuredPath = "Localization/Localization", ModuleType more = ModuleType::None)
    {
        // The asset is registered before the root is made and at a fixed path, whatever path is
        // configured. A test can therefore configure "Resources/Localization/Localization" and
        // still find it, because the module strips that first folder.
        engine::Resources::RegisterAsset(
            "Localization/Localization", std::make_shared<engine::TextAsset>("Localization", table));
        testing::RootSetup setup{.modules = ModuleType::LocalizationManager | more};
        setup.configInit->path.pathLoadFileCsv = configuredPath;
        testing::MakeRoot(setup);
        // Drops the start-up lines, so a test's log checks see only what its own calls wrote.
        log().Clear();
        return Main::Localization();
    }

    // Picks the framework's error lines out of the captured log and keeps their order, so a test
    // can compare the whole list and notice an extra error too.
    std::vector<std::string> Errors()
    {
        std::vector<std::string> found;
        for (const std::string& line : log().lines()) {
            if (line.find("[Zarvo] Error ") != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
};

TEST_F(LocalizationTest, CellsAreSplitOnCommasOutsideQuotesAndQuotesAreDropped)
{
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    // A line gives one cell more than it has commas outside quotes: ",," has two commas and three
    // cells, the empty line none and one cell. An unclosed quote runs to the end of the line, so
    // the comma behind it stays text.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {",,", {"", "", ""}},
        {"key,\"one, two\"", {"key", "one, two"}},
        // Two quotes in a row add nothing: there is no escape for a literal quote.
        {"say,\"\"\"hi\"\"\"", {"say", "hi"}},
        {"open,\"never closed, at all", {"open", "never closed, at all"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationManager::ParseLine(c.line), c.cells) << c.line;
    }
    // CRLF, a lone CR and a lone LF each end a line, and empty lines are dropped. The two CRLFs
    // after "a" therefore leave nothing between "a" and "b".
    EXPECT_THAT(LocalizationManager::SplitLines("a\r\n\r\nb\rc\n"), ElementsAre("a", "b", "c"));
    EXPECT_EQ(LocalizationManager::ResourcePath("Resources/Localization/Localization"),
        "Localization/Localization");
    EXPECT_EQ(LocalizationManager::ResourcePath("Localization/Localization"), "Localization/Localization");
}

TEST_F(LocalizationTest, ALanguageLoadsItsColumnWithTrimmedKeysAndTexts)
{
    LocalizationManager* localization = Start(kTable, "Resources/Localization/Localization");
    ASSERT_NE(localization, nullptr);
    EXPECT_FALSE(localization->IsSetDefaultLanguage());

    localization->SetLanguage(SystemLanguage::English);
    EXPECT_TRUE(localization->IsSetDefaultLanguage());
    EXPECT_EQ(localization->GetCurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(localization->GetKey("play"), "Play");
    EXPECT_EQ(localization->GetKey("greeting"), "Hello, rider");
    EXPECT_EQ(localization->GetKey("padded"), "Spaced");
    EXPECT_THAT(log().lines(),
        ElementsAre(
            "<color=#00FF00FF>[Zarvo] <size=15>Load localization data for language: English</size></color>",
            "<color=#00FF00FF>[Zarvo] <size=15>Set language to: English</size></color>"));

    localization->SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(localization->GetKey("greeting"), "Xin chào, tay lái");
    EXPECT_EQ(localization->GetKey("padded"), "Cách");
    // The header's first cell, "Key", is not taken for a language.
    EXPECT_THAT(
        localization->GetAllLanguages(), ElementsAre(SystemLanguage::English, SystemLanguage::Vietnamese));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(LocalizationTest, LookUpsAndLoadsThatFailSayWhyAndGiveTheEmptyText)
{
    LocalizationManager* localization = Start(kTable);
    // The table does hold "play", but no column is loaded until a language is set. The error text
    // ends with the key that was asked for.
    EXPECT_EQ(localization->GetKey("play"), "");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Please set default language first.play")));

    log().Clear();
    localization->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(localization->GetKey("missing"), "");
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Key 'missing' not found in localization data.")));

    // A language without a column: the map is left empty, the language is current all the same.
    log().Clear();
    localization->SetLanguage(SystemLanguage::French);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Language 'French' not found in localization file.")));
    EXPECT_TRUE(localization->k_LocalizedText.empty());
    EXPECT_EQ(localization->GetCurrentLanguage(), SystemLanguage::French);
}

TEST_F(LocalizationTest, AQuotedHeaderCellNamesNoLanguage)
{
    // Quotes are dropped from data cells, yet a quoted header cell is not matched to its language.
    // No column is found, so the row "play" is not loaded either.
    LocalizationManager* localization = Start("Key,\"English\"\nplay,Play\n");
    localization->SetLanguage(SystemLanguage::English);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Language 'English' not found in localization file.")));
    EXPECT_EQ(localization->GetKey("play"), "");
}

TEST_F(LocalizationTest, ShortLinesAndBlankKeysAreReportedWithTheirLineNumber)
{
    LocalizationManager* localization
        = Start("Key,English,Vietnamese\nok,Fine,Tốt\nshort,Only\n   ,Nobody,Ai\n");
    localization->SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(log().Count("Invalid or missing data at line 3 in localization file."), 1u);
    EXPECT_EQ(log().Count("Invalid or missing data at line 4 in localization file."), 1u);
    EXPECT_EQ(localization->k_LocalizedText.size(), 1u);
    EXPECT_EQ(localization->GetKey("ok"), "Tốt");
}

TEST_F(LocalizationTest, AMissingTableIsReportedAndKeepsTheTextsItHad)
{
    LocalizationManager* localization = Start(kTable);
    localization->SetLanguage(SystemLanguage::English);
    // The path is read from the configuration at each load, so a change made after start-up takes
    // effect with the next SetLanguage.
    Main::Instance()->configInit->path.pathLoadFileCsv = "Localization/Other";
    log().Clear();
    localization->SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Not found localization file: Localization/Other")));
    // The failed load leaves the English map in place while the current language has already moved
    // on, so texts and language differ here. A table without the wanted column behaves otherwise:
    // there the map is emptied.
    EXPECT_EQ(localization->GetKey("play"), "Play");
    EXPECT_EQ(localization->GetCurrentLanguage(), SystemLanguage::Vietnamese);
}

TEST(LanguageCountryCodeMapperTest, CodesAreUpperCaseIsoCodesWithTheirExceptions)
{
    // Basque and Spanish share "ES", so a code cannot be turned back into a language. The two
    // casts at the end give numbers that are no language, one too high and one negative; both get
    // the code of Unknown.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::English, "EN"},
        {SystemLanguage::Afrikaans, "AF"},
        {SystemLanguage::Basque, "ES"},
        {SystemLanguage::Spanish, "ES"},
        {SystemLanguage::Belarusian, "BY"},
        {SystemLanguage::Ukrainian, "UA"},
        {SystemLanguage::SerboCroatian, "SH"},
        {SystemLanguage::ChineseSimplified, "ZH-Hans"},
        {SystemLanguage::ChineseTraditional, "ZH-Hant"},
        {SystemLanguage::Vietnamese, "VI"},
        {SystemLanguage::Hindi, "HI"},
        {SystemLanguage::Unknown, "XX"},
        {static_cast<SystemLanguage>(99), "XX"},
        {static_cast<SystemLanguage>(-1), "XX"},
    };
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(LanguageCountryCodeMapper::GetCountryCode(language), code) << static_cast<int>(language);
    }
}

// One object per text kind, each with a LocalizedText of the key "play".
struct LocalizedObjects {
    engine::Text* uiText;
    engine::WorldRichText* worldRichText;
    engine::UIRichText* uiRichText;
    engine::TextMesh* textMesh;
    // In the order of the pointers above, so index 0 is the object of uiText. Tests rely on this
    // when they change or destroy a single object.
    std::vector<engine::GameObject*> objects;

    std::vector<std::string> Texts() const
    {
        return {uiText->text(), worldRichText->text(), uiRichText->text(), textMesh->text()};
    }
};

// The tag argument carries nothing but the component type. It lets one lambda build all four kinds
// and still return each text with its own pointer type.
LocalizedObjects MakeLocalizedObjects()
{
    LocalizedObjects made{};
    auto add = [&made](const char* name, auto tag) {
        using T = typename decltype(tag)::type;
        engine::GameObject* object = engine::GameObject::Create(name);
        // Kept inactive while it is put together, so that LocalizedText is first enabled with its
        // text component and its key in place.
        object->SetActive(false);
        T* text = object->AddComponent<T>();
        auto* localized = object->AddComponent<LocalizedText>();
        localized->key = "play";
        object->SetActive(true);
        made.objects.push_back(object);
        return text;
    };
    made.uiText = add("UIText", std::type_identity<engine::Text>{});
    made.worldRichText = add("WorldRichText", std::type_identity<engine::WorldRichText>{});
    made.uiRichText = add("UIRichText", std::type_identity<engine::UIRichText>{});
    made.textMesh = add("TextMesh", std::type_identity<engine::TextMesh>{});
    return made;
}

TEST_F(LocalizationTest, EachKindOfTextShowsItsKeyAndFollowsALanguageItMissedWhenEnabled)
{
    LocalizationManager* localization = Start(kTable);
    localization->SetLanguage(SystemLanguage::English);
    LocalizedObjects texts = MakeLocalizedObjects();
    Frame(); // first frame: the texts write themselves
    EXPECT_THAT(texts.Texts(), ElementsAre("Play", "Play", "Play", "Play"));

    // Switched while they were inactive: each catches up when it is enabled again.
    for (engine::GameObject* object : texts.objects) {
        object->SetActive(false);
    }
    // No observer module was started in this test and the objects are inactive, so the switch
    // itself reaches none of them.
    localization->SwitchLanguage(SystemLanguage::Vietnamese);
    for (engine::GameObject* object : texts.objects) {
        // No frame runs between this and the check below: the text is rewritten while the object
        // is being enabled.
        object->SetActive(true);
    }
    EXPECT_THAT(texts.Texts(), ElementsAre("Chơi", "Chơi", "Chơi", "Chơi"));

    // A key without a text leaves what is shown.
    texts.objects[0]->GetComponent<LocalizedText>()->key = "missing";
    // GetKey finds nothing and gives the empty text, which is not written over the shown one.
    texts.objects[0]->GetComponent<LocalizedText>()->UpdateText();
    EXPECT_EQ(texts.uiText->text(), "Chơi");
}

TEST_F(LocalizationTest, AnObjectWithoutATextComponentIsReported)
{
    Start(kTable);
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // The object is active, so the missing text component is reported while the component is being
    // added, before a frame has run.
    LocalizedText* localized = bare->AddComponent<LocalizedText>();
    EXPECT_TRUE(log().Contains("No suitable text component found on Bare"));
    localized->SetText("ignored"); // nothing to write into, nothing breaks
    // Runs the first-frame write as well, which also has no text component to write to.
    Frame();
}

TEST_F(LocalizationTest, SwitchingTheLanguageRewritesEveryTextOnScreen)
{
    // The observer module is what carries a language switch to texts that are already on screen.
    LocalizationManager* localization
        = Start(kTable, "Localization/Localization", ModuleType::ObserverManager);
    localization->SetLanguage(SystemLanguage::English);
    LocalizedObjects texts = MakeLocalizedObjects();
    Frame();
    EXPECT_THAT(texts.Texts(), ElementsAre("Play", "Play", "Play", "Play"));

    // The objects stay active and no frame follows, so the texts are rewritten inside this call.
    localization->SwitchLanguage(SystemLanguage::Vietnamese);
    EXPECT_THAT(texts.Texts(), ElementsAre("Chơi", "Chơi", "Chơi", "Chơi"));

    // A destroyed text leaves the topic.
    engine::Object::DestroyImmediate(texts.objects[0]);
    localization->SwitchLanguage(SystemLanguage::English);
    // Only the text mesh is read: Texts() would also go through uiText, whose object was just
    // destroyed.
    EXPECT_EQ(texts.textMesh->text(), "Play");
}

} // namespace
} // namespace Zarvo
