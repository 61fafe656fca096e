#include "engine/core/application.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Journal = std::vector<std::string>;
using ::testing::ElementsAre;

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
    GetOrAddSubsystem<SceneManager>()->sceneLoaded += Action<Scene*, LoadSceneMode>(
        [&loaded](Scene* scene, LoadSceneMode) { loaded.push_back(scene->name()); });
    Frame();
    journal.clear();

    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Splash"); // not before the frame ends
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(GameObject::Find("Root"), nullptr);
    EXPECT_EQ(GameObject::Find("SplashObject"), nullptr);
    EXPECT_NE(GameObject::Find("MenuObject"), nullptr);
    EXPECT_THAT(loaded, ElementsAre("Menu"));
    EXPECT_THAT(journal, ElementsAre("SplashObject LateUpdate", "Root LateUpdate", "SplashObject OnDestroy"));
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("MenuObject Start", "Root LateUpdate", "MenuObject LateUpdate"));
}

TEST_F(SceneTest, ALoadAskedDuringUpdateHappensAtTheEndOfThatFrame)
{
    Noter* noter = Make("Asker");
    Frame();
    journal.clear();
    noter->loadOnUpdate = true;
    Frame();
    EXPECT_THAT(journal, ElementsAre("asked in Update", "Asker LateUpdate", "Asker OnDestroy"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Race");
}

TEST_F(SceneTest, AnAsyncLoadHoldsAtNineTenthsUntilAllowedAndIsDoneOnTheFrameItActivates)
{
    auto operation = SceneManager::LoadSceneAsync("Race");
    ASSERT_NE(operation, nullptr);
    operation->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(operation->progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(GameObject::Find("RaceObject"), nullptr);

    int completedAtFrame = 0;
    operation->completed
        += Action<AsyncOperation*>([&](AsyncOperation*) { completedAtFrame = Time::frameCount(); });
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
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(GameObject::Find("RaceObject")->scene()->name(), "Race");

    auto unload = SceneManager::UnloadSceneAsync("Race");
    ASSERT_NE(unload, nullptr);
    Frame();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("RaceObject"), nullptr);

    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene(7);
    EXPECT_EQ(log().lines(LogType::Error).size(), 2u);
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(1), "Menu");
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(9), "");
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Race"), 2);

    // Reloading the active scene builds it afresh.
    SceneManager::LoadScene(SceneManager::GetActiveScene()->buildIndex());
    Ref<GameObject> before = GameObject::Find("MenuObject");
    Frame();
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("MenuObject"), nullptr);
}

TEST_F(SceneTest, ApplicationEventsReachActiveBehaviours)
{
    Make("Listener");
    Noter* inactive = Make("Inactive");
    inactive->gameObject()->SetActive(false);
    Frame();
    journal.clear();
    bool focusEvent = true;
    Application::focusChanged() += Action<bool>([&focusEvent](bool focused) { focusEvent = focused; });
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyPause(true); // no change, no call
    Application::NotifyPause(false);
    Application::NotifyQuitting();
    Application::NotifyQuitting();
    EXPECT_THAT(journal, ElementsAre("unfocused", "paused", "resumed", "quit"));
    EXPECT_FALSE(focusEvent);
    EXPECT_FALSE(Application::isFocused());

    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable); // tests run offline
    Application::OpenURL("https://example.org/page");
    Application::OpenURL("file:///etc/passwd");
    EXPECT_THAT(GetOrAddSubsystem<ApplicationState>()->openedUrls, ElementsAre("https://example.org/page"));
    EXPECT_EQ(log().lines(LogType::Warning).size(), 1u);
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
    EXPECT_EQ(Screen::safeArea(), Rect(0, 48, 1080, 1800));
    Screen::SetSize(1280, 720);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}

} // namespace
} // namespace engine
