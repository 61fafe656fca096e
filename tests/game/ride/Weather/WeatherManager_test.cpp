/*
 * Checks how a weather preset is chosen by time of day and spread over the race scene: sky, fog,
 * ambient light, sun, materials and lens flare. SetRandomWeather does the whole job, reading the
 * static race state and the objects in the scene holder, while other tests call single steps with
 * a preset of their own. ReadWeatherData fills the preset lists and registers sky materials, which
 * are later found by the preset's name, so skies must be read before a preset that needs them is
 * applied. Further tests cover rain and snow odds, missing scene pieces and refused data.
 */
#include "game/ride/Weather/WeatherManager.h"

#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Screens/GameScreens.h"

#include "engine/core/quaternion.h"
#include "engine/graphics/render_settings.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "tests/game/ride/Weather/WeatherFixture.h"
#include "tests/game/support/RecordingGameScreens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::WeatherTest;

// Differs from the fixture's default grey preset, and its three channels differ from each other,
// so a wrong source or swapped channels would show.
const engine::Color kDiffuse{0.9f, 0.6f, 0.3f, 1.0f};
const engine::Color kEmission{0.2f, 0.1f, 0.05f, 1.0f};

class WeatherManagerTest : public WeatherTest {
protected:
    // One sky per name, registered as the weather's skies are.
    void Skies(const std::vector<std::string>& names)
    {
        // Builds the same JSON shape that the content file uses. Each sky gets the same top
        // colour, which the first test looks for on the sky renderer.
        std::string text = R"({"skies": [)";
        for (size_t i = 0; i < names.size(); ++i) {
            text += (i > 0 ? "," : "") + std::string(R"({"name": ")") + names[i]
                + R"(", "topColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1}})";
        }
        text += "]}";
        ASSERT_EQ(weather->ReadWeatherData(text), std::nullopt);
    }
};

TEST_F(WeatherManagerTest, ARaceGetsAPresetOfItsTimeOfDayAppliedToTheWholeScene)
{
    Skies({"Noon", "Evening", "Night"});
    Weather noon = Preset("Noon", kDiffuse, SunOrientation::Right);
    noon.fogColor = {0.7f, 0.8f, 0.9f, 1.0f};
    noon.ambientColor = {0.4f, 0.45f, 0.5f, 1.0f};
    noon.bottomColor = {0.1f, 0.2f, 0.3f, 1.0f};
    noon.emissionColor = kEmission;
    noon.lensFlarePosition = {100.0f, 200.0f, 20000.0f};
    // One preset per list makes the random pick predictable.
    weather->weatherList = {noon};
    weather->eveningWeatherList = {Preset("Evening")};
    weather->nightWeatherList = {Preset("Night")};
    auto echo = Lit("Echo");
    auto car = Lit("Car");
    auto common = Lit("Common");
    // Gives this material an emission property; PlainCommon gets none, so the two show both
    // branches.
    common->SetColor("_emission", engine::Color::black);
    auto plainCommon = Lit("PlainCommon");
    auto highway = Lit("Highway");
    auto desert = Lit("Desert");
    // The empty entries here and in the common group must be skipped without stopping the
    // materials after them.
    weather->affectedMaterialsEchoLogin = {nullptr, echo};
    weather->affectedMaterialsCars = {car};
    weather->affectedMaterialsCommon = {common, nullptr, plainCommon};
    weather->affectedMaterialsForHighway = {highway};
    weather->affectedMaterialsForDesert = {desert};
    // Taken before the weather is applied, because the sun is turned relative to the rotation it
    // already has.
    const engine::Quaternion sunBefore = sun->transform()->rotation();

    GameStateManager::location = Location::Highway;
    weather->SetRandomWeather();

    EXPECT_EQ(weather->GetActiveWeather().weatherName, "Noon");
    EXPECT_EQ(skyCamera->backgroundColor(), noon.bottomColor);
    ASSERT_NE(skyRenderer->sharedMaterial(), nullptr);
    EXPECT_EQ(skyRenderer->sharedMaterial()->GetColor("_TopColor"), (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(engine::RenderSettings::fogColor(), noon.fogColor);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), noon.ambientColor);
    // Turned by +10° about its own up axis, from its scene rotation.
    const engine::Quaternion expected = sunBefore * engine::Quaternion::AngleAxis(10.0f, engine::Vector3::up);
    EXPECT_NEAR(engine::Quaternion::Angle(sun->transform()->rotation(), expected), 0.0f, 0.05f);
    // This group receives the diffuse colour as a vector property instead of the material's main
    // colour.
    EXPECT_EQ(echo->GetVector(WeatherManager::EchoRgba), (engine::Vector4{0.9f, 0.6f, 0.3f, 1.0f}));
    // Cars get a grey set by the time of day, not the preset's diffuse colour.
    EXPECT_EQ(car->color(), (engine::Color{0.85f, 0.85f, 0.85f, 1.0f}));
    EXPECT_EQ(common->color(), kDiffuse);
    EXPECT_EQ(common->GetColor("_emission"), kEmission);
    EXPECT_EQ(plainCommon->color(), kDiffuse);
    // Emission is written just where the property exists; it must not be added.
    EXPECT_FALSE(plainCommon->HasProperty("_emission"));
    EXPECT_EQ(highway->color(), kDiffuse);
    EXPECT_NE(desert->color(), kDiffuse); // another location's group is left alone
    EXPECT_TRUE(flare->activeSelf());
    EXPECT_EQ(flare->transform()->position(), noon.lensFlarePosition);
    EXPECT_TRUE(GameStateManager::isLensFlareActive);
    EXPECT_EQ(RaceStandIn::Instance()->lensFlare.get(), flare->transform());

    // The cars' grey and the list by time of day.
    struct Case {
        TimeOfDay time;
        const char* preset;
        float grey;
    };
    // Both presets use the default diffuse of 0.5, so 0.55 and 0.35 can only come from the time of
    // day.
    for (const Case& c :
        {Case{TimeOfDay::Evening, "Evening", 0.55f}, Case{TimeOfDay::Night, "Night", 0.35f}}) {
        SCOPED_TRACE(c.preset);
        GameStateManager::timeOfDay = c.time;
        weather->SetRandomWeather();
        EXPECT_EQ(weather->activeWeather.weatherName, c.preset);
        EXPECT_EQ(car->color(), (engine::Color{c.grey, c.grey, c.grey, 1.0f}));
    }
}

TEST_F(WeatherManagerTest, TheRaceManagerAppliesAPresetBeforeTheRacesFirstFrame)
{
    Skies({"Noon"});
    weather->weatherList = {Preset("Noon", kDiffuse)};
    auto common = Lit("Common");
    weather->affectedMaterialsCommon = {common};
    lanesplit::testing::RecordingGameScreens::Install();
    GameScreens::Open<IGameplayUI>();
    GameStateManager::selectedMotorIndex = -1; // no bike: only the weather matters here
    engine::GameObject* object = engine::GameObject::Create("GameManager");
    // Kept inactive while the component is added, so that activation is a separate step and the
    // state before the first frame can be checked.
    object->SetActive(false);
    object->AddComponent<GameManager>();
    object->SetActive(true);
    EXPECT_EQ(weather->activeWeather.weatherName, ""); // not while the race is being built
    Frame();
    EXPECT_EQ(weather->activeWeather.weatherName, "Noon");
    EXPECT_EQ(common->color(), kDiffuse);
}

TEST_F(WeatherManagerTest, TheSunTurnsTenDegreesTowardsItsSideAndNotAtAllInTheMiddle)
{
    struct Case {
        SunOrientation side;
        float turn;
    };
    for (const Case& c : {Case{SunOrientation::Left, -10.0f}, Case{SunOrientation::Middle, 0.0f},
             Case{SunOrientation::Right, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.side));
        // Put back for each case, since turns add up: otherwise Middle would start from the
        // rotation left by Left.
        sun->transform()->SetEulerAngles({50.0f, 30.0f, 0.0f});
        const engine::Quaternion before = sun->transform()->rotation();
        weather->SetLightTransform(Preset("Any", kDiffuse, c.side));
        // Multiplying on the right turns about the sun's own up axis. With the sun pitched by 50°
        // that differs from a turn about the world's up axis.
        const engine::Quaternion expected
            = before * engine::Quaternion::AngleAxis(c.turn, engine::Vector3::up);
        EXPECT_NEAR(engine::Quaternion::Angle(sun->transform()->rotation(), expected), 0.0f, 0.05f);
    }
}

TEST_F(WeatherManagerTest, MissingPiecesAreLoggedAndLeaveThePreviousRaceAsItWas)
{
    Skies({"Noon"});
    weather->weatherList = {Preset("Noon", kDiffuse)};
    auto common = Lit("Common");
    weather->affectedMaterialsCommon = {common};

    // No presets for the time of day: nothing changes.
    GameStateManager::timeOfDay = TimeOfDay::Night;
    // The night list was never filled, so the call logs and returns before touching the materials.
    weather->SetRandomWeather();
    EXPECT_TRUE(log().Contains("Weather list is null or empty."));
    EXPECT_NE(common->color(), kDiffuse);

    // No sky camera.
    GameStateManager::timeOfDay = TimeOfDay::Noon;
    holder->skyCamera = nullptr;
    weather->SetRandomWeather();
    EXPECT_TRUE(log().Contains("SceneObjectHolder or skyCamera is null."));
    EXPECT_NE(common->color(), kDiffuse);
    // The missing camera is found before a preset becomes active, so the name is still empty.
    EXPECT_EQ(weather->activeWeather.weatherName, "");

    // No holder at all.
    engine::Object::DestroyImmediate(holder->gameObject());
    weather->SetRandomWeather();
    // One line came from the missing camera above and the second from the missing holder; both
    // cases share the message.
    EXPECT_EQ(log().Count("SceneObjectHolder or skyCamera is null."), 2u);

    // A preset whose sky is missing keeps the old sky but the rest applies.
    BuildScene();
    // BuildScene has pointed the fixture at a new manager and holder, so the preset and material
    // group have to be given again.
    weather->weatherList = {Preset("NoSuchSky", kDiffuse)};
    weather->affectedMaterialsCommon = {common};
    weather->SetRandomWeather();
    EXPECT_TRUE(log().Contains("Skybox material not found for weather: NoSuchSky"));
    // The new sky renderer never had a material, so keeping the old sky shows here as null.
    EXPECT_EQ(skyRenderer->sharedMaterial(), nullptr);
    EXPECT_EQ(common->color(), kDiffuse);
    EXPECT_EQ(weather->activeWeather.weatherName, "NoSuchSky");
}

TEST_F(WeatherManagerTest, TheLensFlareShowsOnlyOutsideTheCityWithAPresetThatHasOne)
{
    struct Case {
        Location location;
        bool presetFlare;
        bool shown;
    };
    // City suppresses the flare even when the preset has one, and a preset without one hides it
    // elsewhere.
    for (const Case& c : {Case{Location::Highway, true, true}, Case{Location::Winter, true, true},
             Case{Location::City, true, false}, Case{Location::Desert, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.location));
        GameStateManager::location = c.location;
        // Starts in the opposite state, so a call that did nothing would fail.
        flare->SetActive(!c.shown);
        weather->SetLenFlare(Preset("Any", kDiffuse, SunOrientation::Middle, c.presetFlare));
        EXPECT_EQ(flare->activeSelf(), c.shown);
        EXPECT_EQ(GameStateManager::isLensFlareActive, c.shown);
    }
    // A scene without a flare: the flag is still set, nothing else happens.
    engine::Object::DestroyImmediate(flare);
    GameStateManager::location = Location::Highway;
    weather->SetLenFlare(Preset("Any"));
    EXPECT_TRUE(GameStateManager::isLensFlareActive);
}

TEST_F(WeatherManagerTest, RainOrSnowFallsInAboutOneRaceOfFourWhereAllowed)
{
    struct Case {
        const char* what;
        Location location;
        bool setting;
        bool presetEffects;
        bool snows; // else rains, when anything falls
        bool falls;
    };
    // Winter turns the effect into snow and Highway into rain. In the last two rows nothing may
    // fall, because either the player's setting or the preset forbids it.
    for (const Case& c : {Case{"winter", Location::Winter, true, true, true, true},
             Case{"highway", Location::Highway, true, true, false, true},
             Case{"setting off", Location::Winter, false, true, true, false},
             Case{"dry preset", Location::Desert, true, false, false, false}}) {
        SCOPED_TRACE(c.what);
        GameStateManager::location = c.location;
        GameStateManager::timeOfDay = TimeOfDay::Evening;
        Globals::showWeatherEffects = c.setting;
        int rain = 0;
        int snow = 0;
        constexpr int kRaces = 800;
        for (int i = 0; i < kRaces; ++i) {
            // Both flags start true, so each call must clear what the previous race left;
            // otherwise the check that they are never both set fails.
            GameStateManager::isRaining = GameStateManager::isSnowing = true;
            weather->SetRateWeatherEffect(
                Preset("Any", kDiffuse, SunOrientation::Middle, true, c.presetEffects));
            EXPECT_FALSE(GameStateManager::isRaining && GameStateManager::isSnowing);
            rain += GameStateManager::isRaining ? 1 : 0;
            snow += GameStateManager::isSnowing ? 1 : 0;
        }
        const int falls = c.snows ? snow : rain;
        // The kind of weather that does not belong to the location must not occur once in 800
        // races.
        EXPECT_EQ(c.snows ? rain : snow, 0);
        if (c.falls) {
            // The result is random, so a band is checked: 800 / 4 = 200, give or take 50. At odds
            // of one in four the standard deviation is about 12, which makes a chance failure very
            // rare.
            EXPECT_NEAR(falls, kRaces / 4, kRaces / 16);
        } else {
            EXPECT_EQ(falls, 0);
        }
    }
}

TEST_F(WeatherManagerTest, TheContentPresetsAndSkiesLoadAndEveryPresetHasItsSky)
{
    // Reads the game's real content file, so an edit to that data can fail this test without any
    // code change.
    const auto text = engine::io::ReadText(
        engine::io::FilePath::Absolute(engine::io::ContentFolder() / "data/weather.json"));
    ASSERT_TRUE(text.has_value());
    ASSERT_EQ(weather->ReadWeatherData(*text), std::nullopt);
    for (const auto* list :
        {&weather->weatherList, &weather->eveningWeatherList, &weather->nightWeatherList}) {
        EXPECT_FALSE(list->empty());
        for (const Weather& preset : *list) {
            SCOPED_TRACE(preset.weatherName);
            // The sky is looked up by prefix plus preset name, so renaming a preset without
            // renaming its sky breaks the link.
            EXPECT_NE(engine::Resources::Load<engine::Material>(
                          std::string(WeatherManager::SkyboxPrefix) + preset.weatherName),
                nullptr);
        }
    }
    // Some preset of each time of day lets rain or snow fall.
    for (const auto* list :
        {&weather->weatherList, &weather->eveningWeatherList, &weather->nightWeatherList}) {
        EXPECT_TRUE(
            std::any_of(list->begin(), list->end(), [](const Weather& w) { return w.hasWeatherEffects; }));
    }
}

TEST_F(WeatherManagerTest, RefusedWeatherDataChangesNothingAndSaysWhy)
{
    weather->weatherList = {Preset("Kept")};
    struct Case {
        const char* text;
        const char* problem;
    };
    // Problems name the list and a zero-based index. In the night list the empty first preset is
    // accepted, so the fault is reported at [1].
    for (const Case& c : {Case{R"({"weatherList": [)", "parse"},
             Case{R"({"weatherList": [{"sunOrientation": 3}]})",
                 "weatherList[0]: sunOrientation 3 is not 0, 1 or 2"},
             Case{R"({"nightWeatherList": [{}, {"fogColor": {"r": null}}]})",
                 "nightWeatherList[1]: a colour is not a number"},
             Case{R"({"skies": [{"name": ""}]})", "skies[0]: the sky has no name"},
             Case{R"({"skies": [{"name": "A", "exponent": 0}]})", "skies[0]: the exponent is not above 0"},
             Case{R"({"weatherList": {"a": 1}})", "weatherList"}}) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string> problem = weather->ReadWeatherData(c.text);
        ASSERT_TRUE(problem.has_value());
        EXPECT_THAT(*problem, ::testing::HasSubstr(c.problem));
        // A refused text must leave the earlier list whole, not emptied or partly replaced.
        ASSERT_EQ(weather->weatherList.size(), 1u);
        EXPECT_EQ(weather->weatherList[0].weatherName, "Kept");
    }
    // Sky "A" had a valid name but a bad exponent, so it must not have been registered.
    EXPECT_FALSE(engine::Resources::Exists(std::string(WeatherManager::SkyboxPrefix) + "A"));
}

TEST_F(WeatherManagerTest, AnUnreadableContentFileLeavesNoPresetsWithOneErrorLine)
{
    engine::GameObject* object = engine::GameObject::Create("Other");
    // The file is read on activation, so the object stays inactive until its path has been set.
    object->SetActive(false);
    auto* other = object->AddComponent<WeatherManager>();
    other->weatherFile = "data/no_such_weather.json";
    object->SetActive(true);
    // No frame has run yet: the failed read has already happened when SetActive returns.
    EXPECT_TRUE(other->weatherList.empty());
    EXPECT_EQ(log().Count("no_such_weather.json cannot be read; no presets"), 1u);
}

} // namespace
