/*
 * Drives the UI facade returned by Main::UI() and checks what reaches the UI root, its canvas,
 * scaler and raycaster, or the log when something is missing. Templates are registered before the
 * start, because the start-up configuration carries their list and the preloaded views are made
 * from it. StartUI, called directly or through StartWithModule, builds the scene root first and
 * the framework root second, so that the module finds a root to initialise. Sections about a
 * missing root or scaler build their own scene and call MakeRoot themselves. Log lines are part of
 * the result, so the log is cleared before a later section compares whole lines.
 */
#include "framework/Core/UI/UIManager.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/UI/AlertSetup.h"
#include "framework/Core/UI/RootUI.h"
#include "tests/framework/Core/UI/UITestScene.h"

#include "engine/core/screen.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using engine::Boxed;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::HomeView;
using testing::MakeRoot;
using testing::NoticeAlert;
using testing::RootSetup;
using testing::ShopView;

// Converting -1 sets every bit, so the mask asks for the UI module along with whatever else the
// enum can name.
constexpr ModuleType kAll = static_cast<ModuleType>(-1);
// Compared for equality, colour tags included, so the text must match the logged line character
// for character.
const std::string kNoRoot = "<color=#FF0000FF>[Zarvo] Error RootUI is null. Please check the initialization "
                            "of the UIManager.</color>";
// The two spaces after CanvasScaler belong to the expected text; closing them up would break the
// comparison.
const std::string kNoScaler
    = "<color=#FFEB04FF>[Zarvo] CanvasScaler  is not set up in the RootUI. Please ensure "
      "it is assigned.</color>";

class UIManagerTest : public testing::UITest {
protected:
    // The UI root and the framework root with the UI module, as the first scene starts them.
    UIManager* StartWithModule()
    {
        // Any mask other than None keeps StartUI from initialising the root itself, so an
        // initialised root here is the module's work.
        StartUI(ModuleType::UIManager);
        return Main::UI();
    }
    // Names in the order the views were pushed, the newest last. An entry whose view is gone
    // becomes "-", so it still counts in a comparison. Needs the root that StartUI sets.
    std::vector<std::string> History() const
    {
        std::vector<std::string> names;
        for (const auto& view : root->ListViewHistory()) {
            names.push_back(view ? view->gameObject()->name() : "-");
        }
        return names;
    }
};

TEST_F(UIManagerTest, AFullMaskCreatesTheModuleByNameWhichInitialisesTheScenesRoot)
{
    AddTemplate<HomeView>("Home");
    StartUI(kAll);

    // Only the line naming UIManager is ruled out; the full mask asks for other modules too, and
    // what is logged about those is left open.
    EXPECT_THAT(log().lines(), ::testing::Each(::testing::Not(HasSubstr("Module UIManager not found"))));
    UIManager* ui = Main::UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->gameObject()->name(), "UIManager");
    EXPECT_EQ(Main::GetModule("Zarvo.UIManager"), ui);
    EXPECT_EQ(ui->RootUI(), root);
    EXPECT_EQ(ui->Canvas(), root->Canvas());
    EXPECT_EQ(ui->UICamera(), root->UICamera());
    // StartUI fills in the root's canvas, scaler, camera and view container but no particle
    // object, so null is the expected answer here.
    EXPECT_EQ(ui->UIParticle(), nullptr);
    // The root was initialised: its templates and preloaded views are there, and its scaler was
    // matched to the 1280 x 720 screen.
    ASSERT_EQ(root->ListCacheView().size(), 1u);
    EXPECT_EQ(root->ListCacheView()[0]->gameObject()->name(), "Home(Clone)");
    EXPECT_TRUE(log().Contains("<color=#00FF00FF>[Zarvo] Ratio: 1.7777778. IsPad False matchWidthOrHeight: 1 "
                               "(Match Width)</color>"));
    EXPECT_EQ(root->CanvasScaler()->matchWidthOrHeight(), 1.0f);
}

TEST_F(UIManagerTest, OperationsForwardToTheRootWithTheFacadesDefaults)
{
    AddTemplate<HomeView>("Home");
    AddTemplate<ShopView>("Shop");
    // Kept out of the start-up spawn, so the two cached views counted further down are Home and
    // Shop alone.
    AddTemplate<NoticeAlert>(
        "Notice", [](engine::GameObject&, NoticeAlert& alert) { alert.isPreloadSpawn = false; });
    UIManager* ui = StartWithModule();
    ASSERT_NE(ui, nullptr);

    // Open<T>: no hiding of the previous view; a showing view is not opened or pushed again.
    auto* home = ui->Open<HomeView>({Boxed(1)});
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(ui->Open<HomeView>(), home);
    EXPECT_EQ(home->setDataCalls, 1);
    EXPECT_THAT(History(), ElementsAre("Home(Clone)"));
    // TryOpen opens and pushes it again.
    EXPECT_EQ(ui->TryOpen<HomeView>({Boxed(2)}), home);
    EXPECT_EQ(home->setDataCalls, 2);

    // Open(view) opens without a result; the previous view stays showing.
    auto* shop = ui->Get<ShopView>();
    ASSERT_NE(shop, nullptr);
    ui->Open(shop);
    EXPECT_TRUE(shop->IsShowing());
    EXPECT_TRUE(home->IsShowing());
    // The second Home entry comes from TryOpen. It is what OpenPrevious finds once Shop has been
    // taken off the top.
    EXPECT_THAT(History(), ElementsAre("Home(Clone)", "Home(Clone)", "Shop(Clone)"));
    EXPECT_TRUE(ui->IsShowing(shop));

    // OpenPrevious: pops Shop (hidden, as asked) and opens the Home below it.
    EXPECT_EQ(ui->OpenPrevious(true), home);
    EXPECT_FALSE(shop->IsShowing());
    EXPECT_FALSE(ui->IsShowing(shop));

    // HideAllIgnoreView keeps the views of the class; HideAll hides everything.
    ui->Open(shop);
    ui->HideAllIgnoreView<ShopView>();
    EXPECT_FALSE(home->IsShowing());
    EXPECT_TRUE(shop->IsShowing());
    ui->Open<HomeView>();
    // The list form works inside the class T: the empty list spares no HomeView, so Home is
    // hidden, while Shop is not a HomeView and stays as it was.
    ui->HideAllIgnoreView<HomeView>(std::vector<HomeView*>{});
    EXPECT_FALSE(home->IsShowing());
    EXPECT_TRUE(shop->IsShowing());
    ui->HideAll();
    EXPECT_FALSE(shop->IsShowing());

    // A queued open runs its callback with the view as a T.
    HomeView* queued = nullptr;
    // No frame passes before the checks: with nothing waiting ahead of it, the queued view opens
    // and the callback runs inside this call.
    ui->OpenAddStack<HomeView>({}, false, engine::Action<HomeView*>([&](HomeView* view) { queued = view; }));
    EXPECT_EQ(queued, home);
    EXPECT_TRUE(home->IsShowing());
    // Home came through the queue and is still showing, so it is hidden before Shop is queued. The
    // two frames leave room for an open that does not happen inside the call.
    ui->Hide(home);
    ui->OpenAddStack(shop);
    Frames(2);
    EXPECT_TRUE(shop->IsShowing());

    // Alerts are fresh each time and never cached.
    AlertSetup setup;
    setup.title = "Title";
    auto* alert = ui->OpenAlert<NoticeAlert>(setup);
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(ui->OpenAlert<NoticeAlert>(setup), alert);
    // The result is an optional that is empty when there is no root, so it is tested before it is
    // dereferenced.
    ASSERT_TRUE(ui->GetAll(true).has_value());
    EXPECT_EQ(ui->GetAll(true)->size(), 2u);

    // Delete takes the view out of the cache; IsShowing then finds it no more.
    ui->Delete(shop);
    EXPECT_EQ(ui->GetAll(true)->size(), 1u);
    EXPECT_FALSE(ui->IsShowing(shop));
    EXPECT_TRUE(log().Contains("[View] Can't find view: Shop(Clone)"));
}

TEST_F(UIManagerTest, SpawningUsesTheCachedViewOrMakesOneFromATemplateOrAResourcePath)
{
    // The last argument keeps both prefabs out of the view list. Start-up therefore spawns
    // neither, and whatever is in the cache later was put there by the calls below.
    ShopView* shopTemplate = AddTemplate<ShopView>(
        "Shop", [](engine::GameObject&, ShopView& view) { view.isPreloadSpawn = false; }, false);
    AddTemplate<HomeView>(
        "Home", [](engine::GameObject&, HomeView& view) { view.isPreloadSpawn = false; }, false);
    UIManager* ui = StartWithModule();

    // From the template: made, cached and left closed; the second call opens the cached one.
    auto* shop = ui->SpawnCache(shopTemplate);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsShowing());
    EXPECT_EQ(ui->SpawnCache(shopTemplate), shop);
    EXPECT_TRUE(shop->IsShowing());

    // From a path, always cached.
    auto* home = ui->Spawn<HomeView>("Views/Home");
    ASSERT_NE(home, nullptr);
    // Two views: Shop made from its template and Home made from its path.
    EXPECT_EQ(ui->GetAll(true)->size(), 2u);
    EXPECT_EQ(ui->Spawn<HomeView>("Views/Missing"), home) << "cached: the path is not read";
}

TEST_F(UIManagerTest, WithoutARootEveryOperationWritesTheErrorAndDoesNothing)
{
    // The module starts without a UI root in the scene: nothing is written then.
    RootSetup setup;
    setup.modules = ModuleType::UIManager;
    // MakeRoot is called without StartUI, so the scene has no UI root and the fixture's own root
    // pointer stays null.
    MakeRoot(setup);
    UIManager* ui = Main::UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(log().lines().empty());

    // A root added afterwards is not found.
    engine::GameObject::Create("UIRoot")->AddComponent<RootUI>();
    // The typed null selects the overloads taking a View*. As the log holds nothing but the root
    // error, the missing root is what those calls report, not the null view.
    View* view = nullptr;
    EXPECT_EQ(ui->RootUI(), nullptr);
    EXPECT_EQ(ui->Canvas(), nullptr);
    EXPECT_EQ(ui->Open<HomeView>(), nullptr);
    ui->Open(view);
    EXPECT_EQ(ui->TryOpen<HomeView>(), nullptr);
    ui->OpenAddStack<HomeView>();
    ui->OpenAddStack(view);
    EXPECT_EQ(ui->OpenPrevious(), nullptr);
    EXPECT_EQ(ui->OpenAlert<NoticeAlert>(AlertSetup()), nullptr);
    EXPECT_EQ(ui->Spawn<HomeView>("Views/Home"), nullptr);
    ui->Hide(view);
    ui->HideAll();
    ui->HideAllIgnoreView<HomeView>();
    ui->Delete(view);
    EXPECT_EQ(ui->Get<HomeView>(), nullptr);
    EXPECT_FALSE(ui->GetAll(true).has_value());
    EXPECT_FALSE(ui->IsShowing(view));
    ui->SetCanvas();
    ui->SetCanvasScaler();
    ui->ShowRayCast();
    const auto lines = log().lines();
    // Twenty facade calls stand between RootUI() and ShowRayCast(), which makes one line per call.
    // Adding or removing a call above changes this number.
    EXPECT_EQ(lines.size(), 20u);
    EXPECT_THAT(lines, ::testing::Each(kNoRoot));

    // The ratio step says what it misses; IsIpad needs no root.
    log().Clear();
    // The order of the two lines matters to ElementsAre: first the root is found missing, then the
    // step reports that it has no scaler to work on.
    ui->SetupCanvasScaleForRatio();
    EXPECT_THAT(log().lines(), ElementsAre(kNoRoot, kNoScaler));
    // The answer comes from the screen alone: 1280 / 720 is about 1.78, above the tablet limit of
    // 1.65.
    EXPECT_FALSE(UIManager::IsIpad());
}

TEST_F(UIManagerTest, TheMatchFactorFollowsTheScreensShape)
{
    struct Case {
        int32_t width;
        int32_t height;
        float match;
        bool tablet;
        const char* line;
    };
    // The logged ratio is width / height, while the tablet column follows the longer side over the
    // shorter. 1536 x 2048 logs 0.75 and 2048 x 1536 logs 1.3333334, yet both have the shape 1.33,
    // below 1.65, and count as tablets. Both get factor 0, even the landscape one, where a
    // landscape phone gets 1.
    const Case cases[] = {
        {1080, 2340, 0.0f, false, "Ratio: 0.46153846. IsPad False matchWidthOrHeight: 0 (Match Height)"},
        {2340, 1080, 1.0f, false, "Ratio: 2.1666667. IsPad False matchWidthOrHeight: 1 (Match Width)"},
        {1536, 2048, 0.0f, true, "Ratio: 0.75. IsPad True matchWidthOrHeight: 0 (Match Height)"},
        {2048, 1536, 0.0f, true, "Ratio: 1.3333334. IsPad True matchWidthOrHeight: 0 (Match Height)"},
        // A shape of exactly 1.65 is no tablet.
        {1650, 1000, 1.0f, false, "Ratio: 1.65. IsPad False matchWidthOrHeight: 1 (Match Width)"},
        {1000, 1650, 0.0f, false, "Ratio: 0.6060606. IsPad False matchWidthOrHeight: 0 (Match Height)"},
    };
    UIManager* ui = StartWithModule();
    engine::CanvasScaler* scaler = root->CanvasScaler();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        // No case expects 0.5, so a factor left over from the case before, or a step that writes
        // nothing, cannot pass.
        scaler->SetMatchWidthOrHeight(0.5f);
        log().Clear();
        ui->SetupCanvasScaleForRatio();
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
        EXPECT_THAT(
            log().lines(), ElementsAre("<color=#00FF00FF>[Zarvo] " + std::string(c.line) + "</color>"));
        EXPECT_EQ(UIManager::IsIpad(), c.tablet);
    }
}

TEST_F(UIManagerTest, TheRootScalesAtStartUpOnlyWhenAskedAndNotWithoutItsScaler)
{
    // Set before the start, because the factor is worked out while the module initialises the
    // root.
    engine::Screen::SetSize(1080, 2340);
    // Scaled at start-up.
    StartWithModule();
    EXPECT_EQ(log().Count("Ratio: 0.46153846"), 1u);
    // The old UIRoot and Main must be gone before the next section creates its own under the same
    // names.
    StopUI();

    // Not asked.
    log().Clear();
    RootSetup setup;
    setup.modules = ModuleType::UIManager;
    engine::GameObject* object = engine::GameObject::Create("UIRoot");
    object->SetActive(false);
    auto* quiet = object->AddComponent<RootUI>();
    // Changed while the object is inactive, so the setting is in place before the component
    // becomes active and before MakeRoot starts the module.
    quiet->isUpdateRatioScaler = false;
    object->SetActive(true);
    MakeRoot(setup);
    EXPECT_EQ(Main::UI()->RootUI(), quiet);
    EXPECT_EQ(log().Count("Ratio:"), 0u);
    // This root has no scaler either, so the absent warning shows that the ratio step was not
    // entered at all, rather than entered and given up.
    EXPECT_EQ(log().Count("CanvasScaler"), 0u);
    // Destroyed at once, not at the end of a frame, since another UIRoot follows immediately and
    // must be the one that is found.
    engine::Object::DestroyImmediate(engine::GameObject::Find("Main"));
    engine::Object::DestroyImmediate(object);

    // Asked, but the root has no scaler: the warning, and start-up goes on.
    log().Clear();
    object = engine::GameObject::Create("UIRoot");
    // No field is set here. That the step still runs and warns shows that isUpdateRatioScaler is
    // on by default.
    object->AddComponent<RootUI>();
    MakeRoot(setup);
    EXPECT_THAT(log().lines(), ElementsAre(kNoScaler));
}

TEST_F(UIManagerTest, CanvasAndScalerSettingsReachTheRootsComponents)
{
    UIManager* ui = StartWithModule();
    engine::Canvas* canvas = root->Canvas();
    engine::CanvasScaler* scaler = root->CanvasScaler();
    using ScaleMode = engine::CanvasScaler::ScaleMode;
    using MatchMode = engine::CanvasScaler::ScreenMatchMode;

    // Each argument differs from its default, so the bare call that follows has to reset all five
    // settings to pass.
    ui->SetCanvas(7, "Popups", engine::RenderMode::ScreenSpaceCamera, true, root->UICamera());
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->sortingOrder(), 7);
    EXPECT_EQ(canvas->sortingLayerName(), "Popups");
    EXPECT_TRUE(canvas->pixelPerfect());
    EXPECT_EQ(canvas->worldCamera(), root->UICamera());
    // Without arguments this is a reset, not a query: the camera reference is cleared as well.
    ui->SetCanvas();
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder(), 0);
    EXPECT_EQ(canvas->sortingLayerName(), "Default");
    EXPECT_FALSE(canvas->pixelPerfect());
    EXPECT_EQ(canvas->worldCamera(), nullptr);

    // First form: constant scale.
    ui->SetCanvasScaler(ScaleMode::ConstantPixelSize, 2.0f, 50.0f);
    EXPECT_EQ(scaler->uiScaleMode(), ScaleMode::ConstantPixelSize);
    EXPECT_EQ(scaler->scaleFactor(), 2.0f);
    EXPECT_EQ(scaler->referencePixelsPerUnit(), 50.0f);
    // With no arguments the first form is chosen, and it goes back to scaling with the screen
    // size.
    ui->SetCanvasScaler();
    EXPECT_EQ(scaler->uiScaleMode(), ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->scaleFactor(), 1.0f);
    EXPECT_EQ(scaler->referencePixelsPerUnit(), 100.0f);

    // Second form: a given match factor; 1920 x 1080 when no resolution is given.
    ui->SetCanvasScaler(
        ScaleMode::ScaleWithScreenSize, engine::Vector2(1080.0f, 1920.0f), MatchMode::Expand, 0.25f, 80.0f);
    EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(1080.0f, 1920.0f));
    EXPECT_EQ(scaler->screenMatchMode(), MatchMode::Expand);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.25f);
    EXPECT_EQ(scaler->referencePixelsPerUnit(), 80.0f);
    // The factor was 0.25 before this call; omitted arguments are written as defaults, not left at
    // their old values.
    ui->SetCanvasScaler(ScaleMode::ScaleWithScreenSize, std::nullopt);
    EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(1920.0f, 1080.0f));
    EXPECT_EQ(scaler->screenMatchMode(), MatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.0f);
    EXPECT_EQ(scaler->referencePixelsPerUnit(), 100.0f);

    // Third form: the factor from the screen's width / height, whatever autoMatchForRatio says.
    engine::Screen::SetSize(2048, 1536); // a tablet, but wider than 0.65
    // A bool in fourth place picks the third form, where a float picks the second. 2048 / 1536 is
    // 1.33, above 0.65, so the factor is 1, although SetupCanvasScaleForRatio gives 0 for this
    // same screen because it is a tablet.
    ui->SetCanvasScaler(ScaleMode::ScaleWithScreenSize, std::nullopt, MatchMode::MatchWidthOrHeight, false);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    engine::Screen::SetSize(1080, 2340);
    // 1080 / 2340 is about 0.46, below 0.65. The factor stood at 1, so the 0 was written by this
    // call.
    ui->SetCanvasScaler(ScaleMode::ScaleWithScreenSize, std::nullopt, MatchMode::MatchWidthOrHeight, true);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.0f);
}

TEST_F(UIManagerTest, RaycastSwitchesSetTheBackFaceOptionOfTheCanvasRaycaster)
{
    UIManager* ui = StartWithModule();
    auto* raycaster = root->Canvas()->GetComponent<engine::GraphicRaycaster>();
    // Hiding comes first, so that the true expected after ShowRayCast is a change and not merely
    // the initial state.
    ui->HideRayCast();
    EXPECT_FALSE(raycaster->ignoreReversedGraphics());
    ui->ShowRayCast();
    EXPECT_TRUE(raycaster->ignoreReversedGraphics());

    // Without a raycaster nothing happens.
    engine::Object::DestroyImmediate(raycaster);
    log().Clear();
    ui->HideRayCast();
    // Unlike a missing root, a missing raycaster is passed over without a log line.
    EXPECT_TRUE(log().lines().empty());
}

} // namespace
} // namespace Zarvo
