/*
 * Drives the scene module through plain, asynchronous and fake loads, unloads and restarts, and
 * checks which state reaches the caller's callback, in which frame, and what is logged on the way.
 * The constructor registers three small scenes and starts a root with the director module;
 * callbacks append to lists in the fixture. Timing is the main subject: the engine builds or
 * removes scenes at the end of a frame, and the module's routines notice it a frame later. The
 * expected numbers rest on a frame lasting 0.02 s.
 */
#include "framework/Core/Scene/DirectorManager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace Zarvo {
namespace {

using engine::LoadSceneMode;
using engine::SceneManager;
using State = DirectorManager::State;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::MakeRoot;

// Builds a full info line as the framework writes it, since the tests compare whole lines
// including the colour tag.
std::string Info(const std::string& text)
{
    return "<color=#FFFFFFFF>[Zarvo] " + text + "</color>";
}

// One call of a progress callback, stamped with the frame it came in so that tests can check the
// spacing of reports.
struct Report {
    State state;
    float progress;
    int frame;
};

class DirectorManagerTest : public testing::FrameworkTest {
protected:
    DirectorManagerTest()
    {
        // The order of registration sets the build indices: Splash is 0, Main is 1 and Menu is 2.
        // Tests that pass "1" as a name therefore mean Main, and "7" matches no scene.
        SceneManager::AddToBuild(
            "Splash", [](engine::Scene&) { engine::GameObject::Create("SplashObject"); });
        SceneManager::AddToBuild("Main", [](engine::Scene&) { engine::GameObject::Create("MainObject"); });
        SceneManager::AddToBuild("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuObject"); });
        MakeRoot({.modules = ModuleType::DirectorManager, .isDestroyingOnLoad = true});
        director = Main::Director();
        Frame(); // a frame has passed: deltaTime is one frame
        log().Clear();
    }

    // The returned callback points at the fixture's list, so one test can hand out several and
    // read the states in the order in which they arrived.
    DirectorManager::OnState Record()
    {
        return [this](State state) { states.push_back(state); };
    }
    DirectorManager::OnProgress RecordProgress()
    {
        return [this](State state, float progress) {
            reports.push_back({state, progress, engine::Time::frameCount()});
        };
    }
    // The framework's lines, without the engine's own.
    std::vector<std::string> FrameworkLines()
    {
        // Keeps the order of the lines and picks them by the [Zarvo] tag, so messages of the
        // engine about scenes cannot upset the exact comparisons.
        std::vector<std::string> lines;
        for (const std::string& line : log().lines()) {
            if (line.find("[Zarvo]") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    static bool IsLoaded(std::string_view name) { return SceneManager::GetSceneByName(name) != nullptr; }

    DirectorManager* director = nullptr;
    std::vector<State> states;
    std::vector<Report> reports;
};

TEST_F(DirectorManagerTest, OnlyTheFirstOpenSceneCountsAsHavingTheScene)
{
    // "Untitled" is the scene that is open before a test loads anything.
    EXPECT_TRUE(director->HasScene("Untitled"));
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    Frame();
    ASSERT_TRUE(IsLoaded("Menu"));
    // Menu is loaded, but additively and so behind Untitled; HasScene looks at the first scene
    // alone. Use IsLoaded to ask whether a scene is open at all.
    EXPECT_FALSE(director->HasScene("Menu"));
    EXPECT_FALSE(director->HasScene("Nope"));
}

TEST_F(DirectorManagerTest, APlainLoadReportsCompleteAtOnceAndTheEngineBuildsTheSceneAtTheEndOfTheFrame)
{
    director->LoadScene("Menu", LoadSceneMode::Single, Record());
    // Complete is reported within the call, before the scene exists: a caller must not look for
    // the scene's objects in this callback.
    EXPECT_THAT(states, ElementsAre(State::Complete));
    EXPECT_FALSE(IsLoaded("Menu"));
    Frame();
    EXPECT_TRUE(IsLoaded("Menu"));
    EXPECT_FALSE(IsLoaded("Untitled"));

    // Loading the first open scene again says so and loads it anyway; no callback is fine.
    director->LoadScene("Menu", LoadSceneMode::Single);
    Frame();
    EXPECT_TRUE(IsLoaded("Menu"));
    EXPECT_THAT(FrameworkLines(),
        ElementsAre(
            Info("Loading scene: Menu"), Info("Scene already loaded: Menu"), Info("Loading scene: Menu")));
}

TEST_F(DirectorManagerTest, APlainLoadOfASceneTheEngineDoesNotKnowReportsFailed)
{
    director->LoadScene("Nope", LoadSceneMode::Single, Record());
    EXPECT_THAT(states, ElementsAre(State::Failed));
    EXPECT_THAT(
        FrameworkLines(), ElementsAre(Info("Loading scene: Nope"), Info("Scene failed to load: Nope")));
    Frame();
    // The refused load leaves the open scene in place, even though Single mode was asked for.
    EXPECT_TRUE(IsLoaded("Untitled"));
}

TEST_F(DirectorManagerTest, AnAsynchronousLoadHoldsActivationUntilTheEngineReachesNineTenthsFrameByFrame)
{
    director->LoadSceneAsync("Menu", LoadSceneMode::Single, Record());
    // Started inside the call: Loading, the first progress line, and the engine's request.
    EXPECT_THAT(states, ElementsAre(State::Loading));
    // This first line is written inside the call, before a frame has passed. The first frame then
    // logs 0 again, because the engine has not moved the load on yet.
    EXPECT_THAT(FrameworkLines(), ElementsAre(Info("Loading progress: 0")));

    // Each frame's step runs before the engine moves the load on at the end of that frame.
    const std::vector<std::string> progress = {"0", "0.3", "0.6"};
    for (size_t frame = 0; frame < progress.size(); ++frame) {
        SCOPED_TRACE(frame + 1);
        // Cleared in each pass so that the comparison also proves there is exactly one line per
        // frame.
        log().Clear();
        Frame();
        EXPECT_THAT(FrameworkLines(), ElementsAre(Info("Loading progress: " + progress[frame])));
        EXPECT_FALSE(IsLoaded("Menu"));
        EXPECT_THAT(states, ElementsAre(State::Loading));
    }
    // The fourth frame sees 0.9, allows activation, and the engine builds the scene at its end.
    log().Clear();
    Frame();
    EXPECT_TRUE(IsLoaded("Menu"));
    EXPECT_FALSE(IsLoaded("Untitled"));
    EXPECT_THAT(FrameworkLines(), ElementsAre(Info("Loading progress: 0.9")));
    // The scene is already there, yet Complete is still outstanding; the callback lags the engine
    // by one frame.
    EXPECT_THAT(states, ElementsAre(State::Loading));
    // The routine goes on across the load it made and reports on the next frame.
    log().Clear();
    Frame();
    EXPECT_THAT(FrameworkLines(), ElementsAre(Info("Scene loaded and activated: Menu")));
    EXPECT_THAT(states, ElementsAre(State::Loading, State::Complete));
}

TEST_F(DirectorManagerTest, AnAsynchronousLoadTheEngineRefusesReportsLoadingThenFailed)
{
    // Replaces Untitled, which makes Menu the first open scene. Without that, the second request
    // below would not log "Scene already loaded".
    SceneManager::LoadScene("Menu");
    Frame();
    log().Clear();
    director->LoadSceneAsync("Nope", LoadSceneMode::Additive, Record());
    // No callback is given, and the scene is already open; the load is still started, as its
    // progress line shows.
    director->LoadSceneAsync("Menu", LoadSceneMode::Additive);

    // No frame has passed since the requests, so both states were reported inside the first call.
    EXPECT_THAT(states, ElementsAre(State::Loading, State::Failed));
    EXPECT_THAT(FrameworkLines(),
        ElementsAre(Info("Scene failed to load: Nope"), Info("Scene already loaded: Menu"),
            Info("Loading progress: 0")));
}

TEST_F(DirectorManagerTest, AFakeLoadStartsAtAHundredthOfItsTimeAndGrowsByScaledTimeUntilPastOne)
{
    const int start = engine::Time::frameCount();
    director->LoadSceneFake("Menu", false, 2.0f, LoadSceneMode::Single, RecordProgress());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].state, State::Loading);
    // The progress starts at a hundredth of the duration, 2.0 / 100 = 0.02, and the first step
    // adds one frame's share, 0.02 s / 2.0 s = 0.01. The first report is thus 0.03.
    EXPECT_FLOAT_EQ(reports[0].progress, 0.02f + 0.02f / 2.0f);
    EXPECT_EQ(reports[0].frame, start);

    // More frames than the load needs (about 98), so the checks below would also catch reports
    // that went on after Complete.
    Frames(120);
    ASSERT_GE(reports.size(), 3u);
    const Report& last = reports.back();
    const Report& lastLoading = reports[reports.size() - 2];
    EXPECT_EQ(last.state, State::Complete);
    EXPECT_EQ(last.progress, 1.0f);
    EXPECT_EQ(lastLoading.state, State::Loading);
    // The small tolerance allows for rounding in a sum of nearly a hundred float steps.
    EXPECT_GE(lastLoading.progress, 1.0f - 1e-5f);
    // One report a frame, each a hundredth higher: about 1.96 s of frames.
    for (size_t i = 1; i + 1 < reports.size(); ++i) {
        EXPECT_EQ(reports[i].state, State::Loading);
        EXPECT_EQ(reports[i].frame, reports[i - 1].frame + 1);
        EXPECT_NEAR(reports[i].progress - reports[i - 1].progress, 0.01f, 1e-5f);
    }
    // From 0.03 to 1.00 in steps of 0.01 makes 98 Loading reports. The tolerance of one covers a
    // sum that rounds to just under or over 1.
    EXPECT_NEAR(static_cast<double>(reports.size() - 1), 98.0, 1.0);
    EXPECT_EQ(last.frame, lastLoading.frame + 1);
    EXPECT_TRUE(IsLoaded("Menu"));
    EXPECT_THAT(FrameworkLines(), IsEmpty());
}

TEST_F(DirectorManagerTest, AFakeProgressStandsStillWhileTheTimeScaleIsZero)
{
    engine::Time::SetTimeScale(0.0f);
    director->LoadSceneFake("Menu", false, 1.0f, LoadSceneMode::Single, RecordProgress());
    Frames(10);
    // One report comes from the call itself and one from each of the ten frames: the routine keeps
    // reporting while its progress stands still.
    ASSERT_EQ(reports.size(), 11u);
    for (const Report& report : reports) {
        EXPECT_EQ(report.state, State::Loading);
        EXPECT_FLOAT_EQ(report.progress, reports[0].progress);
    }
    engine::Time::SetTimeScale(1.0f);
    Frame();
    // With a duration of 1 s, one frame adds 0.02 / 1.0 = 0.02. Nothing is caught up for the ten
    // frames at scale zero.
    EXPECT_NEAR(reports.back().progress - reports[0].progress, 0.02f, 1e-5f);
}

TEST_F(DirectorManagerTest, AFakeLoadTakesANumberForABuildIndexAndAnAsynchronousOneCompletesWhenDone)
{
    director->LoadSceneFake("1", true, 0.1f, LoadSceneMode::Additive, RecordProgress());
    // 0.001 + 0.2 a frame: past 1 on the fifth report.
    Frames(4);
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports.back().state, State::Loading);
    EXPECT_GE(reports.back().progress, 1.0f);

    // Then the engine's load: built on the fourth frame, reported on the next.
    Frames(4);
    EXPECT_TRUE(IsLoaded("Main"));
    // The scene is built, but the module learns of it in the next frame, so the state still lags
    // here.
    EXPECT_EQ(reports.back().state, State::Loading);
    Frame();
    EXPECT_EQ(reports.back().state, State::Complete);
    EXPECT_EQ(reports.back().progress, 1.0f);
    EXPECT_TRUE(IsLoaded("Untitled")); // additive
}

TEST_F(DirectorManagerTest, AFakeLoadOfASceneTheEngineRefusesEndsWithFailed)
{
    struct Case {
        const char* name;
        bool async;
    };
    // Covers a name the engine does not know, loaded both ways, and a number beyond the three
    // registered scenes.
    for (const Case& c : {Case{"Nope", true}, Case{"Nope", false}, Case{"7", true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.async ? " async" : " at once"));
        // The fixture's list is shared by the cases, and the counts below are for one case at a
        // time.
        reports.clear();
        director->LoadSceneFake(c.name, c.async, 0.1f, LoadSceneMode::Single, RecordProgress());
        Frames(6);
        // Five Loading reports (0.201 up to 1.001) and one Failed. The refusal shows only after
        // the fake progress has run out, and the sixth frame adds no report.
        ASSERT_EQ(reports.size(), 6u);
        EXPECT_EQ(reports.back().state, State::Failed);
        // A failed load keeps the progress it had reached; it does not fall back to zero.
        EXPECT_GE(reports.back().progress, 1.0f);
        for (size_t i = 0; i + 1 < reports.size(); ++i) {
            EXPECT_EQ(reports[i].state, State::Loading);
        }
    }
    EXPECT_TRUE(IsLoaded("Untitled"));
    EXPECT_THAT(FrameworkLines(), IsEmpty());
}

TEST_F(DirectorManagerTest, AnUnloadShowsItsProgressAndReportsCompleteOnceTheEngineIsDone)
{
    // Both are additive, so Untitled stays open throughout and neither unload below is asked to
    // remove the last scene.
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    SceneManager::LoadScene("Main", LoadSceneMode::Additive);
    Frame();
    log().Clear();

    director->UnloadScene("Menu", Record());
    EXPECT_THAT(FrameworkLines(), ElementsAre(Info("Unloading progress: 0")));
    EXPECT_THAT(states, IsEmpty());
    Frame();
    EXPECT_FALSE(IsLoaded("Menu"));
    // The scene went at the end of this frame, after the routine's step, so Complete has to wait
    // for the next one.
    EXPECT_THAT(states, IsEmpty());
    Frame();
    EXPECT_THAT(states, ElementsAre(State::Complete));

    // By build index; the line names the scene as it was given.
    log().Clear();
    director->UnloadScene("1", Record());
    Frames(2);
    EXPECT_FALSE(IsLoaded("Main"));
    // Two progress lines, one from the call and one from the first frame; the second frame finds
    // the engine done.
    EXPECT_THAT(FrameworkLines(),
        ElementsAre(Info("Unloading progress: 0"), Info("Unloading progress: 0"), Info("Scene unloaded: 1")));
    EXPECT_THAT(states, ElementsAre(State::Complete, State::Complete));
}

TEST_F(DirectorManagerTest, AnUnloadTheEngineRefusesReportsFailedInTheSameCall)
{
    director->UnloadScene("Nope", Record());
    // The only loaded scene cannot go either.
    director->UnloadScene("Untitled", Record());
    // Checked without stepping a frame: a refused unload reports at once, unlike an accepted one.
    EXPECT_THAT(states, ElementsAre(State::Failed, State::Failed));
    EXPECT_THAT(FrameworkLines(),
        ElementsAre(Info("Scene failed to unload: Nope"), Info("Scene failed to unload: Untitled")));
    Frame();
    EXPECT_TRUE(IsLoaded("Untitled"));
}

TEST_F(DirectorManagerTest, ARestartLoadsQuietlyAndLoadingAllScenesFindsNoneLeftToLoad)
{
    director->RestartScene("Menu", LoadSceneMode::Additive);
    director->LoadAllScenes(LoadSceneMode::Additive);
    Frame();
    EXPECT_TRUE(IsLoaded("Menu"));
    // Untitled and Menu. Splash and Main are in the build but are not loaded by LoadAllScenes.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // RestartScene writes neither the "Loading scene" line nor any other, unlike LoadScene.
    EXPECT_THAT(FrameworkLines(), IsEmpty());
}

} // namespace
} // namespace Zarvo
