/*
 * Follows a framework root from its module mask to a shut-down. For each selected flag the root
 * makes a child object, looks a class up by name and adds it; the component enters a static
 * registry and gets an accessor, and then each registered module's OnInit runs, followed by the
 * configuration step. The tests put small module classes under framework names to make single
 * steps fail, and read the outcome from the captured log. Such classes have to be registered
 * before MakeRoot, which does the whole start-up within its call.
 */
#include "framework/Core/Main/FrameworkClasses.h"
#include "framework/Core/Main/GameConfigsManager.h"
#include "framework/Core/Main/GameInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/MonoProcress/MonoManager.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/application.h"
#include "engine/core/exception.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using testing::ChildNames;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::MakeRoot;
using testing::RootSetup;

// Every bit set, which selects each module without listing the flags.
constexpr ModuleType kAll = static_cast<ModuleType>(-1);

// Stands in for a module class the framework does not have yet: registered under that module's
// name, it notes its initialisation in the log.
template <int N>
class FakeModule : public GameFrameworkComponent {
public:
    // The name logged is the registered one: FakeModule<0> under "Zarvo.ObserverManager" writes
    // "OnInit ObserverManager". The number N only makes the classes distinct, as the registry
    // takes one component of each class.
    void OnInit() override { engine::Debug::Log("OnInit " + TypeName::ShortOf(*this)); }
};

// A module whose initialisation fails.
class BrokenModule : public GameFrameworkComponent {
public:
    void OnInit() override { throw engine::InvalidOperationException("broken observer"); }
};

// A module whose initialisation fails with something that is not a standard exception.
class OddlyBrokenModule : public GameFrameworkComponent {
public:
    void OnInit() override { throw 42; }
};

// A module that forgets to unregister when it is destroyed.
class ForgetfulModule : public GameFrameworkComponent {
public:
    void OnInit() override { }
    // The empty body replaces the base class's handling, which would take the component out of the
    // registry, so the entry outlives its object.
    void OnDestroy() override { }
};

// A module class that cannot be made.
class AbstractModule : public GameFrameworkComponent { };

// Registered under a module's name but not a module at all.
class NotAModule : public engine::Behaviour { };

// Gives the fake number N the N-th name left over in table order. The sequence must not be longer
// than that list, because the index is not checked: 23 modules less the 3 skipped below leave 20.
template <int... N>
void RegisterFakes(engine::ClassRegistry& classes, std::integer_sequence<int, N...>)
{
    // Every flag the framework has no class for yet.
    const std::vector<std::string_view> missing = [] {
        std::vector<std::string_view> names;
        for (const auto& module : kModuleTypes) {
            if (module.type != ModuleType::MonoManager && module.type != ModuleType::GameConfigsManager
                && module.type != ModuleType::GameInit) {
                names.push_back(module.name);
            }
        }
        return names;
    }();
    (classes.Register<FakeModule<N>>({}, "Zarvo." + std::string(missing[N])), ...);
}

// The module names of the "[InitData] Initializing '...'..." lines, in order.
std::vector<std::string> InitialisedNames(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    const std::string open = "[InitData] Initializing '";
    for (const std::string& line : lines) {
        const size_t at = line.find(open);
        if (at != std::string::npos) {
            // The name runs from behind the opening quote to the next one, so "Initializing
            // 'GameInit'..." gives GameInit.
            const size_t start = at + open.size();
            names.push_back(line.substr(start, line.find('\'', start) - start));
        }
    }
    return names;
}

// Keeps the order of the module table, which is the order expected of both the child objects and
// the initialisation.
std::vector<std::string> AllModuleNames()
{
    std::vector<std::string> names;
    for (const auto& module : kModuleTypes) {
        names.emplace_back(module.name);
    }
    return names;
}

class MainTest : public testing::FrameworkTest {
protected:
    // Keeps the log's order and matches anywhere in the line, so a short text also finds lines
    // wrapped in colour tags.
    std::vector<std::string> LinesContaining(std::string_view text)
    {
        std::vector<std::string> found;
        for (const std::string& line : log().lines()) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
};

TEST_F(MainTest, EveryModuleGetsAChildObjectInFlagOrderAndIsInitialisedInThatOrder)
{
    RegisterFakes(runtime().classes(), std::make_integer_sequence<int, 20>{});
    Main* root = MakeRoot({.modules = kAll, .isLogInit = true});

    EXPECT_THAT(ChildNames(root->gameObject()), ElementsAreArray(AllModuleNames()));
    EXPECT_THAT(InitialisedNames(log().lines()), ElementsAreArray(AllModuleNames()));
    // Only the 20 fakes write this text. With the three real modules that makes the 23 of the next
    // check.
    EXPECT_EQ(LinesContaining("OnInit ").size(), 20u);
    EXPECT_EQ(LinesContaining(" initialized.</color>").size(), 23u);
    EXPECT_EQ(
        LinesContaining("<color=#00FF00FF>[Zarvo] [Main] Module GameInit initialized.</color>").size(), 1u);
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 23);

    engine::Transform* children = root->transform();
    EXPECT_EQ(Main::Mono(), children->GetChild(0)->gameObject()->GetComponent<MonoManager>());
    EXPECT_EQ(Main::Configs(), children->GetChild(13)->gameObject()->GetComponent<GameConfigsManager>());
    EXPECT_EQ(Main::GameInit(), children->GetChild(22)->gameObject()->GetComponent<GameInit>());
    // The child is number 15 but the fake is number 13, because MonoManager at 0 and
    // GameConfigsManager at 13 come earlier and got no fake: 15 - 2 = 13.
    EXPECT_EQ(Main::GetModule("SoundManager"),
        children->GetChild(15)->gameObject()->GetComponent<FakeModule<13>>());

    // The closing lines come after the last module's initialisation.
    const auto lines = log().lines();
    const auto done = std::find(
        lines.begin(), lines.end(), "<color=#00FF00FF>[Zarvo] [InitData] Init Data Components Done!</color>");
    const auto configured = std::find(lines.begin(), lines.end(),
        "<color=#00FF00FF>[Zarvo] [InitConfigs] Configs initialized successfully.</color>");
    // Both lines must exist before they are used: the end iterator cannot be read, and it would
    // make the order check below meaningless.
    ASSERT_NE(done, lines.end());
    ASSERT_NE(configured, lines.end());
    EXPECT_LT(done, configured);
    // GameInit is the last module and writes nothing in its own OnInit, so its line stands
    // directly before the closing one.
    EXPECT_EQ(*(done - 1), "<color=#00FFFFFF>[Zarvo] [InitData] Initializing 'GameInit'...</color>");
}

TEST_F(MainTest, AMaskOfNoneCreatesNothingAndWritesOnlyTheClosingLines)
{
    auto config = std::make_shared<ConfigInit>();
    config->TargetFrameRate = 30;
    Main* root = MakeRoot({.modules = ModuleType::None, .isLogInit = true, .configInit = config});

    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#00FF00FF>[Zarvo] [InitData] Init Data Components Done!</color>",
            "<color=#00FF00FF>[Zarvo] [InitConfigs] Configs initialized successfully.</color>"));
    // The frame rate is applied with no module selected, so it does not depend on the
    // configuration module.
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
}

TEST_F(MainTest, AModuleThatCannotBeResolvedLeavesAnEmptyChildAndOneErrorWhileTheOthersWork)
{
    // Taken first under the module's name, and no component can be made of it.
    runtime().classes().Register<AbstractModule>({}, "Zarvo.SoundManager");
    Main* root
        = MakeRoot({.modules = ModuleType::MonoManager | ModuleType::SoundManager | ModuleType::GameInit});

    // isLogInit is off in this test and the error is written all the same, while the progress
    // lines of the other two modules are absent.
    EXPECT_THAT(log().lines(),
        ElementsAre(
            "<color=#FF0000FF>[Zarvo] Error [Main] Module SoundManager not found in MainModules.</color>"));
    EXPECT_THAT(ChildNames(root->gameObject()), ElementsAre("MonoManager", "SoundManager", "GameInit"));
    // The child is left in place when its class cannot be used, so the modules after it keep their
    // positions.
    EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->componentCount(), 1); // its transform only
    EXPECT_NE(Main::Mono(), nullptr);
    EXPECT_NE(Main::GameInit(), nullptr);
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 2);
}

TEST_F(MainTest, AModuleWhoseOnInitRaisesGivesOneErrorLineAndTheNextModuleStillRuns)
{
    runtime().classes().Register<BrokenModule>({}, "Zarvo.ObserverManager");
    // Its flag comes after the failing module's, so its OnInit line proves that the error did not
    // end the loop.
    runtime().classes().Register<FakeModule<0>>({}, "Zarvo.EventBusManager");
    MakeRoot({.modules = ModuleType::ObserverManager | ModuleType::EventBusManager});

    const auto failures = LinesContaining("Failed to initialize");
    ASSERT_EQ(failures.size(), 1u);
    // The message is followed by a line break, after which the trace and the closing tag come.
    // Only this head is compared, since the trace may differ between builds.
    const std::string head = "<color=#FF0000FF>[Zarvo] Error [InitData] Failed to initialize component "
                             "'ObserverManager': broken observer\n";
    EXPECT_TRUE(failures[0].starts_with(head)) << failures[0];
    // The engine exception's stack trace follows the line break.
    EXPECT_GT(failures[0].size(), head.size() + std::string("</color>").size());
    EXPECT_EQ(LinesContaining("OnInit EventBusManager").size(), 1u);
    // The failed module stays registered.
    EXPECT_NE(Main::GetModule("ObserverManager"), nullptr);
}

TEST_F(MainTest, AnOnInitThatRaisesSomethingElseIsLoggedTooAndTheNextModuleStillRuns)
{
    runtime().classes().Register<OddlyBrokenModule>({}, "Zarvo.ObserverManager");
    runtime().classes().Register<FakeModule<0>>({}, "Zarvo.EventBusManager");
    MakeRoot({.modules = ModuleType::ObserverManager | ModuleType::EventBusManager, .isLogInit = true});

    // The thrown 42 has neither a message nor a trace, so a fixed text takes the place of the
    // first and the closing tag follows the line break at once.
    EXPECT_THAT(LinesContaining("Failed to initialize"),
        ElementsAre("<color=#FF0000FF>[Zarvo] Error [InitData] Failed to initialize component "
                    "'ObserverManager': unknown exception\n</color>"));
    EXPECT_EQ(LinesContaining("OnInit EventBusManager").size(), 1u);
    EXPECT_EQ(LinesContaining("Init Data Components Done!").size(), 1u);
}

TEST_F(MainTest, ADestroyedRegistryEntryIsReportedUnderItsOwnClassName)
{
    engine::GameObject* object = engine::GameObject::Create("Forgetful");
    // Adding the component is enough to register it; no root is needed.
    object->AddComponent<ForgetfulModule>();
    ASSERT_EQ(Main::SGameFrameworkComponents().Count(), 1);
    engine::Object::DestroyImmediate(object);
    log().Clear();
    // The root selects no modules but still goes through the whole registry, where it meets the
    // entry left behind. The class name can be reported although the component is already
    // destroyed.
    MakeRoot({.modules = ModuleType::None, .configInit = nullptr});

    EXPECT_THAT(LinesContaining("[InitData]"),
        ElementsAre(
            "<color=#FF0000FF>[Zarvo] Error [InitData] Component 'ForgetfulModule' is NULL.</color>"));
}

TEST_F(MainTest, AMissingConfigurationRecordSkipsTheWholeConfigurationStep)
{
    // A known starting value: finding it unchanged at the end shows that the configuration step
    // did not get as far as the frame rate.
    engine::Time::SetTargetFrameRate(-1);
    MakeRoot({.modules = ModuleType::GameConfigsManager, .isLogInit = true, .configInit = nullptr});

    // This line appears with the configuration module selected. A root without modules and without
    // a record gives only the one from [InitConfigs].
    EXPECT_EQ(LinesContaining("Error Not found ConfigInit in Main").size(), 1u);
    EXPECT_EQ(
        LinesContaining("<color=#FF0000FF>[Zarvo] Error [InitConfigs] ConfigInit is not set.</color>").size(),
        1u);
    EXPECT_THAT(LinesContaining("version"), IsEmpty());
    EXPECT_THAT(LinesContaining("Configs initialized successfully"), IsEmpty());
    EXPECT_EQ(engine::Time::targetFrameRate(), -1);
}

TEST_F(MainTest, TheLogSwitchOfTheRecordTakesEffectOnlyAfterEveryModuleWasInitialised)
{
    runtime().classes().Register<FakeModule<0>>({}, "Zarvo.ObserverManager");
    auto config = std::make_shared<ConfigInit>();
    config->IsEnableLogg = false;
    MakeRoot({.modules = ModuleType::ObserverManager, .isLogInit = true, .configInit = config});

    // The log ends before "Configs initialized successfully", because the record's switch is
    // applied in the configuration step, ahead of that line.
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#00FF00FF>[Zarvo] [Main] Module ObserverManager initialized.</color>",
            "<color=#00FFFFFF>[Zarvo] [InitData] Initializing 'ObserverManager'...</color>",
            "OnInit ObserverManager",
            "<color=#00FF00FF>[Zarvo] [InitData] Init Data Components Done!</color>"));
    log().Clear();
    // The switch silences errors as well as plain lines.
    Logg::LogError("after start-up");
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(MainTest, WithIsLogInitOffAStartUpWritesNoLineOfTheRootsOwn)
{
    MakeRoot({.modules = ModuleType::MonoManager | ModuleType::GameConfigsManager | ModuleType::GameInit});

    const auto lines = log().lines();
    // With only one line allowed, an extra progress line from any of the three modules would fail
    // here. It is an assertion because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    // Only the version check's line.
    EXPECT_THAT(lines[0], HasSubstr("version"));
    EXPECT_THAT(lines[0], ::testing::Not(HasSubstr("[Init")));
}

TEST_F(MainTest, ASecondComponentOfARegisteredClassStaysOutAndRemovingItLeavesTheFirst)
{
    MakeRoot({.modules = ModuleType::MonoManager});
    MonoManager* first = Main::Mono();
    ASSERT_NE(first, nullptr);
    log().Clear();

    // The component is made and lives on its object; only the registry turns it away, as its class
    // is already there.
    MonoManager* second = engine::GameObject::Create("Extra")->AddComponent<MonoManager>();
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFFFFFFF>[Zarvo] Game Framework component type Zarvo.MonoManager is already "
                    "exist.</color>"));
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 1);

    // Its destruction must take out only its own entry. Going by class alone would remove the
    // first component, which is still in use.
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(Main::GetModule<MonoManager>(), first);
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 1);
}

TEST_F(MainTest, ModulesAreFoundByExactClassOrByEitherName)
{
    runtime().classes().Register<FakeModule<0>>({}, "Zarvo.SoundManager");
    MakeRoot(
        {.modules = ModuleType::MonoManager | ModuleType::GameConfigsManager | ModuleType::SoundManager});

    EXPECT_EQ(Main::GetModule<MonoManager>(), Main::Mono());
    // The class has to match exactly, so asking for the base class finds nothing although both
    // modules derive from it.
    EXPECT_EQ(Main::GetModule<GameFrameworkComponent>(), nullptr);
    GameFrameworkComponent* sound = Main::GetModule("SoundManager");
    ASSERT_NE(sound, nullptr);
    // A class can be asked for with or without its namespace, and both names lead to the same
    // component.
    EXPECT_EQ(Main::GetModule("Zarvo.SoundManager"), sound);
    EXPECT_EQ(Main::GetModule("Zarvo.GameConfigsManager"), Main::Configs());
    EXPECT_EQ(Main::GetModule("GameConfigsManager"), Main::Configs());
    EXPECT_EQ(Main::GetModule("UIManager"), nullptr);
}

TEST_F(MainTest, AComponentThatIsNoModuleIsNotAssignedToAnAccessor)
{
    runtime().classes().Register<NotAModule>({}, "Zarvo.ResourceManager");
    MakeRoot({.modules = ModuleType::ResourceManager});

    // The component was made, but as it is no GameFrameworkComponent it has no type name to show,
    // so the message ends after the colon.
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FF0000FF>[Zarvo] Error [AssignModuleToField] Unknown module type: </color>"));
    EXPECT_EQ(Main::Res<GameFrameworkComponent>(), nullptr);
}

// A monitor derived from the update module, registered under another module's name.
class WatchedMonoManager : public MonoManager { };

TEST_F(MainTest, AModuleOfADerivedClassTakesTheAccessorOfTheFirstClassItIs)
{
    runtime().classes().Register<WatchedMonoManager>({}, "Zarvo.PoolManager");
    MakeRoot({.modules = ModuleType::PoolManager});

    EXPECT_THAT(log().lines(), IsEmpty());
    ASSERT_NE(Main::Mono(), nullptr);
    // The flag decides the object's name, the class decides the accessor. A component made for
    // PoolManager that is a MonoManager therefore answers to Main::Mono(), and the pool accessor
    // stays null.
    EXPECT_EQ(Main::Mono()->gameObject()->name(), "PoolManager");
    EXPECT_EQ(Main::Pool<GameFrameworkComponent>(), nullptr);
}

TEST_F(MainTest, MissingComponentsAreReportedAsInvalidOrNull)
{
    Main::Register(nullptr);
    Main::UnRegister(nullptr);
    // Puts an empty reference straight into the registry, past Register, which refuses null with a
    // log line. With no component to ask for a class name, the root reports it as 'Unknown'.
    Main::SGameFrameworkComponents().AddLast(engine::Ref<GameFrameworkComponent>());
    MakeRoot({.modules = ModuleType::None, .configInit = nullptr});

    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFFFFFFF>[Zarvo] Game Framework component is invalid.</color>",
            "<color=#FFFFFFFF>[Zarvo] Game Framework component is invalid.</color>",
            "<color=#FF0000FF>[Zarvo] Error [InitData] Component 'Unknown' is NULL.</color>",
            "<color=#FF0000FF>[Zarvo] Error [InitConfigs] ConfigInit is not set.</color>"));
}

TEST_F(MainTest, TheRootIsKeptAcrossSceneLoadsWhenAskedOrOnceTheConfigurationModuleLooksItUp)
{
    // Setting isDestroyingOnLoad to true is what keeps the root: it ends up in the scene that
    // survives loads.
    Main* asked = MakeRoot({.modules = ModuleType::None, .isDestroyingOnLoad = true});
    engine::Scene* kept = engine::GetOrAddSubsystem<engine::SceneManager>()->keptScene();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(asked->gameObject()->scene(), kept);
    engine::Object::DestroyImmediate(asked->gameObject());

    Main* plain = MakeRoot({.modules = ModuleType::MonoManager});
    EXPECT_NE(plain->gameObject()->scene(), kept);
    engine::Object::DestroyImmediate(plain->gameObject());

    // The root did not ask to be kept this time; the configuration module alone makes the
    // difference from the root before it.
    Main* looked = MakeRoot({.modules = ModuleType::GameConfigsManager});
    EXPECT_EQ(looked->gameObject()->scene(), kept);
    EXPECT_EQ(Main::Configs()->gameObject()->scene(), kept);
}

TEST_F(MainTest, DestroyingTheRootUnregistersEveryModule)
{
    Main* root = MakeRoot({.modules = ModuleType::MonoManager | ModuleType::GameInit});
    ASSERT_EQ(Main::SGameFrameworkComponents().Count(), 2);
    // The modules sit on child objects and are destroyed with the root, and each one unregisters
    // itself on the way.
    engine::Object::DestroyImmediate(root->gameObject());
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 0);
}

TEST_F(MainTest, ShutdownRestartEmptiesTheRegistryAndReloadsTheActiveScene)
{
    // The scene's builder makes a new root on each load, which is how the modules come back after
    // a restart.
    engine::SceneManager::AddToBuild(
        "Boot", [](engine::Scene&) { MakeRoot({.modules = ModuleType::MonoManager}); });
    // The load takes effect in the next frame, so Main::Mono() can be read only after Frame().
    engine::SceneManager::LoadScene("Boot");
    Frame();
    MonoManager* before = Main::Mono();
    ASSERT_NE(before, nullptr);
    // Kept as a number, because the component itself is gone once the scene has been reloaded.
    const int32_t beforeId = before->GetInstanceID();
    log().Clear();

    Main::Shutdown(ShutdownType::Restart);
    EXPECT_THAT(
        log().lines(), ElementsAre("<color=#FFFFFFFF>[Zarvo] Shutdown Game Framework (Restart)...</color>"));
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 0);
    // The registry is emptied at once, but the accessor still gives the old module until the scene
    // is loaded again in the next frame.
    EXPECT_EQ(Main::Mono(), before);

    Frame();
    ASSERT_NE(Main::Mono(), nullptr);
    // A different id proves that this is a newly made component and not the old one registered
    // again.
    EXPECT_NE(Main::Mono()->GetInstanceID(), beforeId);
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Boot");
}

TEST_F(MainTest, ShutdownQuitAsksTheAppToQuitAndNoneOnlyEmptiesTheRegistry)
{
    MakeRoot({.modules = ModuleType::MonoManager});
    MonoManager* mono = Main::Mono();
    log().Clear();
    Main::Shutdown(ShutdownType::None);
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_EQ(Main::SGameFrameworkComponents().Count(), 0);
    // Only the registry is emptied; the accessor and the component behind it stay.
    EXPECT_EQ(Main::Mono(), mono);
    Frame();
    EXPECT_EQ(Main::Mono(), mono) << "no scene was loaded again";

    Main::Shutdown(ShutdownType::Quit);
    // Quitting is a request that can be read back, so the test goes on running after it.
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_THAT(log().lines(),
        ElementsAre("<color=#FFFFFFFF>[Zarvo] Shutdown Game Framework (None)...</color>",
            "<color=#FFFFFFFF>[Zarvo] Shutdown Game Framework (Quit)...</color>"));
}

TEST_F(MainTest, TheSelectionResolvesAndCachesOnlyFoundClassesAndItsCommandsLogStraightToTheEngine)
{
    // Used by itself, without a root: looking up a class needs only the runtime's class registry.
    MainModules modules;
    const engine::ClassInfo* mono = modules.GetComponentType("MonoManager");
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->qualifiedName, "Zarvo.MonoManager");
    EXPECT_EQ(modules.GetComponentType("NoSuchManager"), nullptr);
    // Only the found class is stored. A name that failed is not remembered as missing, so a later
    // call looks it up again.
    EXPECT_EQ(modules.componentTypeCache.size(), 1u);
    EXPECT_EQ(modules.componentTypeCache.at("MonoManager"), mono);

    modules.EnableAllModule();
    EXPECT_EQ(modules.Modules(), kAll);
    modules.DisableAllModule();
    EXPECT_EQ(modules.Modules(), ModuleType::None);
    // These lines carry neither the [Zarvo] tag nor a colour, as they do not go through Logg.
    EXPECT_THAT(log().lines(),
        ElementsAre("✅ All modules have been selected.", "❌ All modules have been deselected."));
}

} // namespace
} // namespace Zarvo
