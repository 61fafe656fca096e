/*
 * Checks scene loads and unloads, application events, the screen state, and trips between scenes
 * with a prefab panel. Scene builders registered with SceneManager make named objects, and Noter
 * components on them write their callbacks into the fixture's journal. A load or unload is a
 * request that is carried out at the end of a frame, so the tests ask, run Frame() and then look.
 * Objects made by a load get their Start one frame later, which is why a journal is often cleared
 * between frames.
 */
#include "engine/core/application.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Journal = std::vector<std::string>;
using ::testing::ElementsAre;

// Writes each callback it gets into a journal owned by the test. Most entries carry the object's
// name, so the order across several objects can be checked; the application events are noted
// without one.
class Noter : public Behaviour {
public:
    explicit Noter(Journal* journal)
        : journal_(journal)
    {
    }
    void Start() override { journal_->push_back(name() + " Start"); }
    void Update() override
    {
        if (loadOnUpdate) {
            // Cleared before asking, so the load is requested once and not again on later updates.
            loadOnUpdate = false;
            SceneManager::LoadScene("Race");
            journal_->push_back("asked in Update");
        }
    }
    void LateUpdate() override { journal_->push_back(name() + " LateUpdate"); }
    void OnDestroy() override { journal_->push_back(name() + " OnDestroy"); }
    void OnApplicationPause(bool paused) override { journal_->push_back(paused ? "paused" : "resumed"); }
    void OnApplicationFocus(bool focused) override { journal_->push_back(focused ? "focused" : "unfocused"); }
    void OnApplicationQuit() override { journal_->push_back("quit"); }
    bool loadOnUpdate = false;

private:
    Journal* journal_;
};

class SceneTest : public lanesplit::testing::HeadlessTest {
protected:
    SceneTest()
    {
        // The order of registration sets the build index: Splash is 0, Menu 1 and Race 2. The
        // tests load and look up scenes by these numbers.
        SceneManager::AddToBuild("Splash", [this](Scene&) { Make("SplashObject"); });
        SceneManager::AddToBuild("Menu", [this](Scene&) { Make("MenuObject"); });
        SceneManager::AddToBuild("Race", [this](Scene&) { Make("RaceObject"); });
    }

    Noter* Make(const char* name) { return GameObject::Create(name)->AddComponent<Noter>(&journal); }

    Journal journal;
};

TEST_F(SceneTest, ASingleLoadReplacesTheScenesAndKeepsTheKeptObjects)
{
    SceneManager::LoadScene(0);
    Frame();
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Splash");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    Noter* kept = Make("Root");
    SceneManager::DontDestroyOnLoad(kept->gameObject());
    std::vector<std::string> loaded;
    // Subscribed after Splash has loaded, so the list holds just the loads that follow.
    GetOrAddSubsystem<SceneManager>()->sceneLoaded += Action<Scene*, LoadSceneMode>(
        [&loaded](Scene* scene, LoadSceneMode) { loaded.push_back(scene->name()); });
    // Gives Root its Start before the journal is cleared; otherwise that entry would turn up in
    // the load frame checked below.
    Frame();
    journal.clear();

    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Splash"); // not before the frame ends
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    // Root has outlived its scene, yet it adds nothing to the count: Menu alone is counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(GameObject::Find("Root"), nullptr);
    EXPECT_EQ(GameObject::Find("SplashObject"), nullptr);
    EXPECT_NE(GameObject::Find("MenuObject"), nullptr);
    EXPECT_THAT(loaded, ElementsAre("Menu"));
    // The frame that carries out the load still runs in full for the old objects, and they are
    // destroyed after LateUpdate. Root has no OnDestroy entry, and MenuObject has none at all
    // because its first callback comes in the next frame.
    EXPECT_THAT(journal, ElementsAre("SplashObject LateUpdate", "Root LateUpdate", "SplashObject OnDestroy"));
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("MenuObject Start", "Root LateUpdate", "MenuObject LateUpdate"));
}

TEST_F(SceneTest, ALoadAskedDuringUpdateHappensAtTheEndOfThatFrame)
{
    Noter* noter = Make("Asker");
    // Gets the Start entry out of the way before the journal is cleared.
    Frame();
    journal.clear();
    noter->loadOnUpdate = true;
    Frame();
    // LoadScene returns at once: the rest of Update and then LateUpdate still run on the object
    // that asked, and the load destroys it afterwards.
    EXPECT_THAT(journal, ElementsAre("asked in Update", "Asker LateUpdate", "Asker OnDestroy"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Race");
}

TEST_F(SceneTest, AnAsyncLoadHoldsAtNineTenthsUntilAllowedAndIsDoneOnTheFrameItActivates)
{
    auto operation = SceneManager::LoadSceneAsync("Race");
    ASSERT_NE(operation, nullptr);
    // Set before any frame has run, so the load cannot activate before the test allows it.
    operation->SetAllowSceneActivation(false);
    std::vector<float> progress;
    // Six frames are more than the load needs to reach its holding point, so the last value shows
    // that progress stays there.
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(operation->progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_EQ(progress.back(), 0.9f); // exactly: callers wait for progress >= 0.9f
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find("RaceObject"), nullptr);

    int completedAtFrame = 0;
    operation->completed
        += Action<AsyncOperation*>([&](AsyncOperation*) { completedAtFrame = Time::frameCount(); });
    // One frame after permission is given, the objects exist, the operation is done and
    // `completed` has fired, all within that frame.
    operation->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(completedAtFrame, Time::frameCount());
    EXPECT_NE(GameObject::Find("RaceObject"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Race");
}

TEST_F(SceneTest, AdditiveLoadsUnloadsAndRefusals)
{
    SceneManager::LoadScene("Menu");
    Frame();
    SceneManager::LoadScene("Race", LoadSceneMode::Additive);
    Frame();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load leaves the active scene as it was, and the new object belongs to the scene
    // whose builder made it, not to the active one.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(GameObject::Find("RaceObject")->scene()->name(), "Race");

    auto unload = SceneManager::UnloadSceneAsync("Race");
    ASSERT_NE(unload, nullptr);
    Frame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("RaceObject"), nullptr);

    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // There are three scenes in the build, so 7 is out of range. Together with the unknown name
    // above that makes the two error lines.
    SceneManager::LoadScene(7);
    EXPECT_EQ(log().lines(LogType::Error).size(), 2u);
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(1), "Menu");
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(9), "");
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Race"), 2);

    // Reloading the active scene builds it afresh.
    SceneManager::LoadScene(SceneManager::GetActiveScene()->buildIndex());
    // The reload is only queued at this point, so this finds the old object. A Ref reads as empty
    // once its object is destroyed, where a raw pointer would dangle.
    Ref<GameObject> before = GameObject::Find("MenuObject");
    Frame();
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("MenuObject"), nullptr);
}

TEST_F(SceneTest, UnloadsFindTheirSceneByHandleWhenTheyRunAndAnnounceEachSceneOnce)
{
    std::vector<std::string> unloaded;
    GetOrAddSubsystem<SceneManager>()->sceneUnloaded += Action<Scene*>([&unloaded](Scene* scene) {
        // Adds " loaded" to the name if the scene still claims to be loaded. The bare names
        // expected below thus also show that isLoaded() is already false when the event fires.
        unloaded.push_back(scene->name() + (scene->isLoaded() ? " loaded" : "")); // still readable here
    });
    SceneManager::LoadScene("Menu");
    Frame();
    SceneManager::LoadScene("Race", LoadSceneMode::Additive);
    Frame();
    Scene* race = SceneManager::GetSceneByName("Race");
    // The handles are taken while the scenes exist; after the unload the `race` pointer must not
    // be used any more, whereas a handle can still be looked up and gives null.
    const SceneHandle raceHandle = race->handle();
    const SceneHandle menuHandle = SceneManager::GetActiveScene()->handle();
    EXPECT_TRUE(raceHandle);
    EXPECT_NE(raceHandle, menuHandle);
    EXPECT_EQ(SceneManager::GetSceneByHandle(raceHandle), race);
    EXPECT_EQ(SceneManager::GetSceneByHandle(SceneHandle{}), nullptr);
    // Drops the entry for the initial scene, which the single load of Menu unloaded.
    unloaded.clear();

    // Asked twice: one request, one announcement.
    auto first = SceneManager::UnloadSceneAsync(race);
    auto second = SceneManager::UnloadSceneAsync(raceHandle);
    ASSERT_NE(first, nullptr);
    // Both calls return the same operation, whether the scene is given by pointer or by handle.
    EXPECT_EQ(second, first);
    Frame();
    EXPECT_TRUE(first->isDone());
    EXPECT_THAT(unloaded, ElementsAre("Race"));
    EXPECT_EQ(SceneManager::GetSceneByHandle(raceHandle), nullptr); // the kept handle reads as gone
    EXPECT_NE(SceneManager::GetSceneByHandle(menuHandle), nullptr);
    unloaded.clear();

    // An unload queued behind a single load of the same frame finds its scene gone: it is done and
    // touches nothing, in particular not the scene that has just loaded.
    SceneManager::LoadScene("Race", LoadSceneMode::Additive);
    Frame();
    const SceneHandle oldRace = SceneManager::GetSceneByName("Race")->handle();
    SceneManager::LoadScene("Race");
    // Queued behind the load, so by the time it runs a new scene named "Race" exists. A search by
    // name would hit that one; the old handle matches nothing.
    auto late = SceneManager::UnloadSceneAsync(oldRace);
    ASSERT_NE(late, nullptr);
    Frame();
    EXPECT_TRUE(late->isDone());
    // The single load unloads Menu and the old Race, one announcement apiece; the late request
    // adds no third.
    EXPECT_THAT(unloaded, ElementsAre("Menu", "Race"));
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Race");
    EXPECT_NE(SceneManager::GetActiveScene()->handle(), oldRace);
    EXPECT_NE(GameObject::Find("RaceObject"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    // Two unloads that would leave no scene: the second is refused.
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    Frame();
    // Clears the log so that the count below covers this refusal alone.
    log().Clear();
    EXPECT_NE(SceneManager::UnloadSceneAsync("Menu"), nullptr);
    // Two scenes are still loaded at this moment, but Menu is already due to go, so the pending
    // unload has to be counted when deciding whether a scene would remain.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Race"), nullptr);
    EXPECT_EQ(log().lines(LogType::Error).size(), 1u);
    Frame();
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Race");
}

TEST_F(SceneTest, ApplicationEventsReachActiveBehaviours)
{
    Make("Listener");
    // If an inactive object were told as well, every event below would appear twice in the
    // journal.
    Noter* inactive = Make("Inactive");
    inactive->gameObject()->SetActive(false);
    Frame();
    journal.clear();
    // Starts as true so that the false checked below can come only from the event.
    bool focusEvent = true;
    Application::focusChanged() += Action<bool>([&focusEvent](bool focused) { focusEvent = focused; });
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyPause(true); // no change, no call
    Application::NotifyPause(false);
    Application::NotifyQuitting();
    // Like a repeated pause, a second quit notice is not passed on, so the journal holds a single
    // "quit".
    Application::NotifyQuitting();
    EXPECT_THAT(journal, ElementsAre("unfocused", "paused", "resumed", "quit"));
    EXPECT_FALSE(focusEvent);
    EXPECT_FALSE(Application::isFocused());

    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable); // tests run offline
    Application::OpenURL("https://example.org/page");
    Application::OpenURL("file:///etc/passwd");
    // The web address is recorded as opened; the file address is turned away with one warning.
    EXPECT_THAT(GetOrAddSubsystem<ApplicationState>()->openedUrls, ElementsAre("https://example.org/page"));
    EXPECT_EQ(log().lines(LogType::Warning).size(), 1u);
    // Records the request and returns: the process keeps running, and the next lines still
    // execute.
    Application::Quit(3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(Application::version().empty());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(SceneTest, TheScreenReportsItsSizeSafeAreaAndOrientation)
{
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920)); // a window has no notch
    GetOrAddSubsystem<ScreenState>()->SetSafeArea(Rect(0, 48, 1080, 1800));
    // Until it is set, the safe area is the whole window; afterwards the rectangle given is the
    // one reported.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 48, 1080, 1800));
    Screen::SetSize(1280, 720);
    // The orientation is worked out from the shape of the window: 1080 by 1920 is taller than
    // wide, 1280 by 720 is wider than tall.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The controller of a panel prefab; the panel's button is bound to it inside the prefab.
class PanelController : public Behaviour {
public:
    void OnPlay() { ++clicks; }
    int clicks = 0;
};

// A player's round trips between the menu and a race, with a prefab panel opened in every scene.
class SceneRoundTripTest : public lanesplit::testing::HeadlessTest {
protected:
    // Sets up two scenes and one prefab. The factory counts its calls in `builds`, so the test can
    // tell a cached template from one built again. The unload listener is added before the first
    // load, which is why the initial scene appears in its list.
    SceneRoundTripTest()
    {
        engine::GetOrAddSubsystem<ScreenState>()->SetSize(800, 600);
        SceneManager::AddToBuild("Menu", [](Scene&) { BuildSceneUi("MenuObject"); });
        SceneManager::AddToBuild("Race", [](Scene&) { BuildSceneUi("RaceObject"); });
        Resources::RegisterPrefab("UI/Panel", [this] {
            ++builds;
            GameObject* panel = GameObject::Create("Panel");
            auto* controller = panel->AddComponent<PanelController>();
            panel->AddComponent<RectTransform>()->SetSizeDelta({400, 300});
            GameObject* play = GameObject::Create("Play");
            auto* rect = play->AddComponent<RectTransform>(); // a template never activates to add it
            rect->SetParent(panel->transform(), false);
            rect->SetSizeDelta({200, 80});
            play->AddComponent<Image>();
            // Binds the click to the template's own controller as an object and a method. An
            // instance has to get this binding pointed at its own copy, or clicks would be counted
            // on the template.
            play->AddComponent<Button>()->onClick() += Action<>(controller, &PanelController::OnPlay);
            return panel;
        });
        GetOrAddSubsystem<SceneManager>()->sceneUnloaded
            += Action<Scene*>([this](Scene* scene) { unloaded.push_back(scene->name()); });
    }

    // A single load destroys what the previous scene held, so each scene brings its own event
    // system, input module and canvas; without them a tap would find nothing to hit.
    static void BuildSceneUi(const char* marker)
    {
        GameObject::Create(marker);
        GameObject* system = GameObject::Create("EventSystem");
        system->AddComponent<EventSystem>();
        system->AddComponent<StandaloneInputModule>();
        GameObject::Create<Canvas, GraphicRaycaster>("Canvas");
    }

    int builds = 0;
    std::vector<std::string> unloaded;
};

TEST_F(SceneRoundTripTest, MenuToRaceAndBackThreeTimesWithAPrefabButtonPressedInEveryScene)
{
    // Seven loads: the first Menu and then three trips to Race and back.
    const char* path[] = {"Menu", "Race", "Menu", "Race", "Menu", "Race", "Menu"};
    Ref<PanelController> previous;
    for (const char* scene : path) {
        SceneManager::LoadScene(scene);
        Frame();
        ASSERT_EQ(SceneManager::GetActiveScene()->name(), scene);
        // Empty on the first round; later it refers to the panel of the scene just replaced, which
        // must have been destroyed along with the canvas it was parented to.
        EXPECT_FALSE(previous) << "the last scene's panel went with its scene";

        auto* prefab = Resources::Load<GameObject>("UI/Panel");
        ASSERT_NE(prefab, nullptr) << scene;
        GameObject* canvas = GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr) << scene;
        PanelController* panel
            = Object::Instantiate(prefab->GetComponent<PanelController>(), canvas->transform());
        ASSERT_NE(panel, nullptr) << scene;
        // Gives the new panel a frame to start and be laid out before it is tapped.
        Frame();
        // The middle of the 800 by 600 screen. With panel and button both centred, the 200 by 80
        // button covers x from 300 to 500 and y from 260 to 340.
        Tap({400, 300});
        EXPECT_EQ(panel->clicks, 1) << scene;
        previous = panel;
    }
    EXPECT_EQ(builds, 1);
    // The template has taken none of the clicks, so the button of each instance reached the
    // controller of that instance.
    EXPECT_EQ(Resources::Load<GameObject>("UI/Panel")->GetComponent<PanelController>()->clicks, 0);
    // Seven loads give seven unloads, beginning with the initial scene "Untitled"; the last Menu
    // is still loaded and so is not in the list.
    EXPECT_THAT(unloaded, ElementsAre("Untitled", "Menu", "Race", "Menu", "Race", "Menu", "Race"));
    // Just the panel of the last scene is left: the earlier ones are gone, and the prefab template
    // is not counted as an object in a scene.
    EXPECT_EQ(Object::FindObjectsOfType<PanelController>(true).size(), 1u);
    EXPECT_TRUE(log().lines(LogType::Error).empty());
}

} // namespace
} // namespace engine
