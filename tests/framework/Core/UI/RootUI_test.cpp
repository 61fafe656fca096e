/*
 * Drives a UI root through start-up, opening, hiding, queueing, going back, deleting and a scene
 * load. Templates are added before StartUI, since the preloaded copies are made there. Three lists
 * run through the checks: ListViewInit holds the templates, ListCacheView the copies made from
 * them, and ListViewHistory an entry per opening with the latest last. Waiting queue entries need
 * the showing view hidden and some frames run before they open. Log lines are asserted beside the
 * state, because several failures show up only there.
 */
#include "framework/Core/UI/RootUI.h"

#include "framework/Core/Main/GameFrameworkComponent.h"

#include "framework/Core/UI/TabButton.h"
#include "framework/Core/UI/View.h"
#include "tests/framework/Core/UI/UITestScene.h"
#include "tests/framework/support/LogLines.h"

#include "engine/core/exception.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using engine::Boxed;
using testing::DerivedHomeView;
using ::testing::ElementsAre;
using testing::GreenInfoLine;
using testing::HomeView;
using testing::ShopView;

// The popups are empty because the root finds views by class: three classes are all the queue
// tests need to tell them apart.
class RewardPopup : public View { };
class RatePopup : public View { };
class LevelUpPopup : public View { };

class RootUITest : public testing::UITest {
protected:
    // The names of the views in a list, "-" for one that is gone.
    static std::vector<std::string> Names(const std::vector<engine::Ref<View>>& views)
    {
        std::vector<std::string> names;
        for (const auto& view : views) {
            names.push_back(view ? view->gameObject()->name() : "-");
        }
        return names;
    }
    std::vector<std::string> History() const { return Names(root->ListViewHistory()); }
    // Popups with a priority and a depth, not preloaded.
    template <typename T>
    void AddPopup(const std::string& name, int32_t priority, int32_t depth = 0)
    {
        // Without preloading no copy exists until a request needs one, so the queue tests also
        // pass through spawning.
        AddTemplate<T>(name, [priority, depth](engine::GameObject&, T& view) {
            view._priority = priority;
            view.depth = depth;
            view.isPreloadSpawn = false;
        });
    }
    // Hides every cached view and lets the queue take its next entry, `times` over.
    void HideEveryViewAndWait(int times)
    {
        // Hide is called on the view itself, because the root refuses a view that is not showing
        // and writes a line instead. The two frames let the queue notice and open its next entry.
        for (int i = 0; i < times; ++i) {
            for (const auto& view : root->ListCacheView()) {
                view->Hide();
            }
            Frames(2);
        }
    }
    // Records the order in which views open.
    void Note(View* view)
    {
        // The name is captured by value, so the handler does not depend on the view pointer when
        // it runs.
        view->OnOpened += [this, name = view->gameObject()->name()] { opened.push_back(name); };
    }

    std::vector<std::string> opened;
};

TEST_F(RootUITest, StartUpMakesTheTemplatesAndThePreloadedViewsAndKeepsTheRootAcrossLoads)
{
    // The odd position and scale are there to be undone: the checks below expect a spawned copy at
    // zero with scale one.
    AddTemplate<HomeView>("Home", [](engine::GameObject& object, HomeView&) {
        object.transform()->SetLocalPosition({40.0f, 50.0f, 0.0f});
        object.transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    });
    AddTemplate<ShopView>("Shop", [](engine::GameObject&, ShopView& v) { v.isPreloadSpawn = false; });
    // An entry without a template. It keeps its place in the template list, shown as "-", and
    // spawning passes over it, so "Garage" after it is still made.
    list->_listView.push_back(DataViewUI{});
    AddTemplate<DerivedHomeView>("Garage");
    StartUI();
    EXPECT_THAT(Names(root->ListViewInit()), ElementsAre("Home", "Shop", "-", "Garage"));
    // Four entries give two copies: "Shop" is not preloaded and the third entry is empty.
    EXPECT_THAT(Names(root->ListCacheView()), ElementsAre("Home(Clone)", "Garage(Clone)"));
    EXPECT_TRUE(log().Contains("[View] Spawn view: Home(Clone)"));
    EXPECT_TRUE(log().Contains("[View] Spawn view: Garage(Clone)"));
    for (const auto& view : root->ListCacheView()) {
        EXPECT_FALSE(view->gameObject()->activeSelf());
        EXPECT_TRUE(view->isInitOnScene);
        EXPECT_EQ(view->Root(), root);
        EXPECT_EQ(view->transform()->parent(), Container());
        EXPECT_EQ(view->transform()->localPosition(), engine::Vector3::zero);
        EXPECT_EQ(view->transform()->localScale(), engine::Vector3::one);
    }
    // Preloading initialises a view once but does not open it, so the history starts empty.
    EXPECT_EQ(root->Get<HomeView>()->initializeCalls, 1);
    EXPECT_TRUE(root->ListViewHistory().empty());

    LoadOtherScene();
    ASSERT_NE(engine::GameObject::Find("UIRoot"), nullptr);
    EXPECT_THAT(Names(root->ListCacheView()), ElementsAre("Home(Clone)", "Garage(Clone)"));
    // "Shop" had no copy before the load, so this opening has to spawn one from its template.
    auto* shop = root->Open<ShopView>();
    ASSERT_NE(shop, nullptr) << "a template survives a scene load";
    EXPECT_TRUE(shop->IsShowing());
}

// Stands in for the UI module: at start-up it finds the scene's UI root and initialises it.
class StandInUIModule : public GameFrameworkComponent {
public:
    void OnInit() override
    {
        // A scene without a UI root is accepted: nothing is initialised.
        if (RootUI* found = engine::Object::FindObjectOfType<RootUI>()) {
            found->Initialize();
        }
    }
};

TEST_F(RootUITest, TheFrameworksStartUpGivesTheRootItsConfiguredViews)
{
    // Registered under the name that start-up looks up for ModuleType::UIManager, so it must be in
    // place before StartUI runs.
    runtime().classes().Register<StandInUIModule>({}, "Zarvo.UIManager");
    AddTemplate<HomeView>("Home");
    StartUI(ModuleType::UIManager);
    EXPECT_THAT(Names(root->ListViewInit()), ElementsAre("Home"));
    EXPECT_THAT(Names(root->ListCacheView()), ElementsAre("Home(Clone)"));
    EXPECT_NE(root->Open<HomeView>(), nullptr);
}

TEST_F(RootUITest, OpeningFindsTheCachedViewOfExactlyThatClassAndPushesIt)
{
    AddTemplate<HomeView>("Home");
    AddTemplate<DerivedHomeView>("Garage");
    StartUI();
    auto* home = root->Open<HomeView>({Boxed(1)});
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->gameObject()->name(), "Home(Clone)") << "not the derived Garage";
    EXPECT_TRUE(log().Contains("[View] Opened view: Home(Clone)"));
    EXPECT_THAT(History(), ElementsAre("Home(Clone)"));

    // Showing already: nothing opens or is pushed; the typed and untyped lines differ.
    log().Clear();
    EXPECT_EQ(root->Open(home, {Boxed(2)}), home);
    EXPECT_TRUE(log().Contains("[View] Opened view IsShowing: Home(Clone)"));
    EXPECT_EQ(root->Open<HomeView>(), home);
    // This one line comes from the typed call, which writes it although the view was already
    // showing. The untyped call wrote the "IsShowing" line instead.
    EXPECT_EQ(log().Count("[View] Opened view: Home(Clone)"), 1u);
    EXPECT_THAT(History(), ElementsAre("Home(Clone)"));
    // Still 1: the data given to a showing view, here the 2, is dropped.
    EXPECT_EQ(home->setDataCalls, 1);

    // TryOpen reopens it and pushes it again.
    EXPECT_EQ(root->TryOpen<HomeView>({Boxed(3)}), home);
    // TryOpen does hand over its data. The history then names the same view twice, because it
    // records openings and not distinct views.
    EXPECT_EQ(home->setDataCalls, 2);
    EXPECT_THAT(History(), ElementsAre("Home(Clone)", "Home(Clone)"));

    // With hidePrevView and itself on top: hidden first, opened again, pushed a third time.
    int closed = 0;
    home->OnClosed += [&] { ++closed; };
    root->Open<HomeView>({}, true);
    // The single close proves that the view was really hidden in between. Without that it would
    // still be showing and the opening would have done nothing.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(home->IsShowing());
    EXPECT_THAT(History(), ElementsAre("Home(Clone)", "Home(Clone)", "Home(Clone)"));

    EXPECT_EQ(root->Open<ShopView>(), nullptr);
    EXPECT_TRUE(log().Contains("[View] Can't find view template for type: ShopView"));
}

TEST_F(RootUITest, IsAMatchesFindDerivedViewsWhereExactMatchesDoNot)
{
    AddTemplate<DerivedHomeView>("Garage");
    // The final false keeps this template off the root's list, so it can be used only by handing
    // it over directly.
    auto* homeTemplate = AddTemplate<HomeView>(
        "Home", [](engine::GameObject&, HomeView& v) { v.isPreloadSpawn = false; }, false);
    StartUI();
    // Get accepts a derived view, while Open insists on the exact class. With only "Garage" cached
    // and "Home" unlisted, the same type argument finds a view here and none below.
    EXPECT_EQ(root->Get<HomeView>()->gameObject()->name(), "Garage(Clone)");
    EXPECT_EQ(root->Open<HomeView>(), nullptr) << "the Home template is not listed";
    // The queue takes the cached view that is a HomeView.
    root->OpenAddStack<HomeView>();
    EXPECT_TRUE(root->Get<DerivedHomeView>()->IsShowing());

    // Spawn's cache test takes the derived view, and then opens a fresh exact Home.
    StopUI();
    // The root starts afresh, so "Garage" is added again. The "Home" template is still usable and
    // is now listed by hand, which lets Open find it.
    AddTemplate<DerivedHomeView>("Garage");
    list->_listView.push_back(DataViewUI{0, homeTemplate});
    StartUI();
    // The cached "Garage" counts as a HomeView, so Spawn goes on to open by class. That step wants
    // an exact match, finds none cached and makes "Home" from the listed template, so the result
    // is showing, unlike the first "Shop" below.
    auto* home = root->Spawn<HomeView>(homeTemplate);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->gameObject()->name(), "Home(Clone)");
    EXPECT_TRUE(home->IsShowing());
    EXPECT_THAT(Names(root->ListCacheView()), ElementsAre("Garage(Clone)", "Home(Clone)"));

    // Without a cached view Spawn makes one and leaves it closed.
    auto* shopTemplate = AddTemplate<ShopView>("Shop", {}, false);
    auto* shop = root->Spawn<ShopView>(shopTemplate);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsShowing());
    // The same call acts differently the second time: the first made the view and left it closed,
    // this one finds it cached and opens it.
    EXPECT_EQ(root->Spawn<ShopView>(shopTemplate), shop) << "cached: opened";
    EXPECT_TRUE(shop->IsShowing());
}

TEST_F(RootUITest, SpawnByPathUsesTheResourcesAndReportsAMissingOne)
{
    // Not listed with the root, but still loadable by the path "Views/Shop".
    AddTemplate<ShopView>("Shop", {}, false);
    StartUI();
    EXPECT_EQ(root->Spawn<ShopView>("Views/Missing"), nullptr);
    EXPECT_TRUE(log().Contains("[View] Can't find popup with path: Views/Missing"));
    // The prefab loads but lacks the class asked for. The cache check below shows that this
    // attempt left nothing behind.
    EXPECT_EQ(root->Spawn<HomeView>("Views/Shop"), nullptr) << "no HomeView on that prefab";

    auto* shop = root->Spawn<ShopView>("Views/Shop", {}, false);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsShowing());
    EXPECT_THAT(Names(root->ListCacheView()), ElementsAre("Shop(Clone)")) << "cached whatever `cache` says";
    // A view made from a path is found again in the cache, so no second copy is made and the call
    // opens the first one.
    EXPECT_EQ(root->Spawn<ShopView>("Views/Shop"), shop);
    EXPECT_TRUE(shop->IsShowing());
}

TEST_F(RootUITest, QueuedPopupsOpenOneAtATimeGreatestPriorityFirst)
{
    // The popups are requested in the order 0, 1, 5, so opening by request order and by priority
    // would give different results.
    AddPopup<RewardPopup>("Reward", 0);
    AddPopup<RatePopup>("Rate", 1);
    AddPopup<LevelUpPopup>("LevelUp", 5);
    StartUI();
    std::vector<std::string> callbacks;
    root->OpenAddStack<RewardPopup>(
        {Boxed(100)}, false, [&](RewardPopup* view) { callbacks.push_back(view->gameObject()->name()); });
    auto* reward = root->Get<RewardPopup>();
    EXPECT_TRUE(reward->IsShowing()) << "the first request opens at once";
    EXPECT_EQ(reward->Data(), View::Values{Boxed(100)});
    EXPECT_TRUE(root->IsProcessingQueue());
    root->OpenAddStack<RatePopup>(
        {}, false, [&](RatePopup* view) { callbacks.push_back(view->gameObject()->name()); });
    root->OpenAddStack<LevelUpPopup>();
    // Frames alone do not move the queue on: while "Reward" is showing, the others wait.
    Frames(3);
    EXPECT_FALSE(root->Get<RatePopup>()->IsShowing());
    EXPECT_FALSE(root->Get<LevelUpPopup>()->IsShowing());

    reward->Hide();
    Frames(2);
    // "Rate" was requested earlier, yet "LevelUp" comes first: among the waiting entries priority
    // outranks age.
    EXPECT_TRUE(root->Get<LevelUpPopup>()->IsShowing()) << "priority 5 before priority 1";
    EXPECT_FALSE(root->Get<RatePopup>()->IsShowing());
    root->Get<LevelUpPopup>()->Hide();
    Frames(2);
    EXPECT_TRUE(root->Get<RatePopup>()->IsShowing());
    root->Get<RatePopup>()->Hide();
    // The last popup is hidden as well, and the queue needs these frames to see that nothing is
    // left and to stop.
    Frames(2);
    EXPECT_FALSE(root->IsProcessingQueue());
    EXPECT_TRUE(root->QueuedViews().empty());
    // "LevelUp" was requested without a callback, so it is absent here, while the history has all
    // three.
    EXPECT_THAT(callbacks, ElementsAre("Reward(Clone)", "Rate(Clone)"));
    EXPECT_THAT(History(), ElementsAre("Reward(Clone)", "LevelUp(Clone)", "Rate(Clone)"));
}

TEST_F(RootUITest, TheTopOfTheHistoryIsHiddenBeforeTheViewIsLookedForAlsoWhenItsTurnComesInTheQueue)
{
    AddTemplate<HomeView>("Home");
    AddPopup<RewardPopup>("Reward", 0);
    StartUI();
    auto* home = root->Open<HomeView>();
    // No ShopView template exists, but hidePrevView is carried out before the search, so the
    // caller loses the showing view and gets null. The history keeps its entry.
    EXPECT_EQ(root->Open<ShopView>({}, true), nullptr);
    EXPECT_FALSE(home->IsShowing()) << "hidden although nothing could be opened";
    EXPECT_THAT(History(), ElementsAre("Home(Clone)"));

    root->Open<HomeView>();
    // The queue is idle, so the turn comes at once and "Home" is hidden then. Hiding removes
    // nothing from the history: its two "Home" entries stay and "Reward" becomes the third.
    root->OpenAddStack<RewardPopup>({}, true);
    EXPECT_TRUE(root->Get<RewardPopup>()->IsShowing());
    EXPECT_FALSE(home->IsShowing());
    EXPECT_THAT(History(), ElementsAre("Home(Clone)", "Home(Clone)", "Reward(Clone)"));
}

TEST_F(RootUITest, UntypedRequestsAreOrderedByDepthWhenAddedAndTypedOnesKeepTheirOrder)
{
    // All priorities are 0, so only the depths 0, 1 and 9 could change the order.
    AddPopup<RewardPopup>("Reward", 0, 0);
    AddPopup<RatePopup>("Rate", 0, 1);
    AddPopup<LevelUpPopup>("LevelUp", 0, 9);
    StartUI();
    // Indexes 1 and 2 follow the order in which the templates were added. The copies are made
    // ahead of the requests so that Note can attach to them before the queue opens them.
    auto* rate = root->SpawnViewCache(root->ListViewInit()[1].get());
    auto* levelUp = root->SpawnViewCache(root->ListViewInit()[2].get());
    Note(rate);
    Note(levelUp);

    // Typed requests: in the order made, whatever their depth.
    root->OpenAddStack<RewardPopup>();
    root->OpenAddStack<RatePopup>();
    root->OpenAddStack<LevelUpPopup>();
    // Three rounds: hiding "Reward" brings "Rate", hiding that brings "LevelUp", and the last
    // round empties the queue for the second half.
    HideEveryViewAndWait(3);
    EXPECT_THAT(opened, ElementsAre("Rate(Clone)", "LevelUp(Clone)"));

    // Untyped requests: deepest first once they are in the queue.
    opened.clear();
    // The handlers must be attached again, as the earlier ones did not outlast the first half. If
    // they had, each name would be recorded twice below.
    Note(rate);
    Note(levelUp);
    root->OpenAddStack<RewardPopup>(); // keeps the queue busy
    root->OpenAddStack(rate);
    root->OpenAddStack(levelUp);
    HideEveryViewAndWait(3);
    // Depth 9 goes before depth 1 although "Rate" was requested first.
    EXPECT_THAT(opened, ElementsAre("LevelUp(Clone)", "Rate(Clone)"));
}

TEST_F(RootUITest, AQueuedViewThatIsShowingOpensAgainOnceHidden)
{
    AddTemplate<HomeView>("Home");
    StartUI();
    auto* home = root->Open<HomeView>();
    int callbacks = 0;
    // The view is already showing, so the request waits instead of being dropped, and its callback
    // does not run during the five frames.
    root->OpenAddStack<HomeView>({Boxed(9)}, false, [&](HomeView*) { ++callbacks; });
    Frames(5);
    EXPECT_EQ(callbacks, 0);
    // Hiding gives the entry its turn: the view opens again with the queued 9, the callback runs
    // once and the history gets a second entry.
    home->Hide();
    Frames(2);
    EXPECT_TRUE(home->IsShowing());
    EXPECT_EQ(home->Data(), View::Values{Boxed(9)});
    EXPECT_EQ(callbacks, 1);
    EXPECT_THAT(History(), ElementsAre("Home(Clone)", "Home(Clone)"));
}

TEST_F(RootUITest, AQueuedEntryWhoseViewWasDestroyedLeavesTheQueue)
{
    AddPopup<RewardPopup>("Reward", 0);
    AddPopup<RatePopup>("Rate", 0);
    AddPopup<LevelUpPopup>("LevelUp", 0);
    StartUI();
    root->OpenAddStack<RewardPopup>();
    root->OpenAddStack<RatePopup>();
    root->OpenAddStack<LevelUpPopup>();
    // Deleted while its request is still waiting. The frame that follows completes the
    // destruction, so the queue meets a reference to a view that is gone.
    root->Delete(root->Get<RatePopup>());
    Frame();
    // The queue drops the dead "Rate" entry and goes straight on to "LevelUp" within these two
    // frames. If it waited for "Rate" to open, it would never end.
    root->Get<RewardPopup>()->Hide();
    Frames(2);
    EXPECT_TRUE(root->Get<LevelUpPopup>()->IsShowing()) << "the entries after it still open";
    EXPECT_TRUE(log().Contains("[View] Queued view was destroyed and left the queue"));
    root->Get<LevelUpPopup>()->Hide();
    Frames(2);
    EXPECT_TRUE(root->QueuedViews().empty());
    EXPECT_FALSE(root->IsProcessingQueue()) << "the queue routine ended";

    // Without a template the request is refused at once and does not enter the queue.
    root->OpenAddStack<ShopView>();
    EXPECT_TRUE(log().Contains("[OpenAddStack<ShopView>] Not found view template for type: ShopView"));
    EXPECT_TRUE(root->QueuedViews().empty());
}

TEST_F(RootUITest, TheHistoryGoesBackAndRemovesAsAskedAndHidingLeavesIt)
{
    AddTemplate<HomeView>("Home");
    AddTemplate<ShopView>("Shop");
    AddTemplate<RewardPopup>("Reward");
    StartUI();
    auto* home = root->Open<HomeView>();
    // Going back needs at least two entries. With one, the call returns null and leaves the
    // history alone.
    EXPECT_EQ(root->OpenPrevious(), nullptr);
    EXPECT_TRUE(log().Contains("[View] No previous view to open"));
    EXPECT_THAT(History(), ElementsAre("Home(Clone)"));

    auto* shop = root->Open<ShopView>();
    auto* reward = root->Open<RewardPopup>();
    // Hidden beforehand, so that its showing after Remove(true) proves that it was opened again.
    home->Hide();
    // The history shrinks from Home, Shop, Reward to Home alone. "Reward" is hidden, "Shop" leaves
    // the history while still on screen, and "Home" is shown again.
    root->Remove(true);
    EXPECT_FALSE(reward->IsShowing());
    EXPECT_TRUE(shop->IsShowing()) << "popped without being hidden";
    EXPECT_TRUE(home->IsShowing());
    EXPECT_THAT(History(), ElementsAre("Home(Clone)"));

    // HideAll leaves the history; OpenPrevious reaches a view hidden that way.
    root->Open<RewardPopup>();
    // "Shop" is showing but no longer in the history, and it is hidden too: HideAll goes by the
    // cached views.
    root->HideAll();
    EXPECT_FALSE(home->IsShowing());
    EXPECT_FALSE(shop->IsShowing());
    EXPECT_FALSE(reward->IsShowing());
    EXPECT_THAT(History(), ElementsAre("Home(Clone)", "Reward(Clone)"));
    // "Reward" is taken off the top and "Home" below it opens with the new data. It is not pushed
    // again, so a single entry remains.
    EXPECT_EQ(root->OpenPrevious({Boxed(4)}, true), home);
    EXPECT_TRUE(home->IsShowing());
    EXPECT_TRUE(log().Contains("[View] Opened previous view: Home(Clone)"));
    EXPECT_EQ(home->Data(), View::Values{Boxed(4)});
    EXPECT_THAT(History(), ElementsAre("Home(Clone)"));

    // Remove of a view that is not on top, then of the top.
    root->Open<ShopView>();
    // Only the top can be removed. "Shop" lies above "Home", so this call just writes a line,
    // while removing "Shop" hides it and pops it.
    root->Remove(home);
    EXPECT_TRUE(log().Contains("[View] Can't remove Home(Clone): not on top of history"));
    root->Remove(shop);
    EXPECT_FALSE(shop->IsShowing());
    EXPECT_THAT(History(), ElementsAre("Home(Clone)"));

    root->Open<ShopView>();
    // Clears the history and hides the views that were in it.
    root->RemoveAll();
    EXPECT_TRUE(root->ListViewHistory().empty());
    EXPECT_FALSE(home->IsShowing());
    EXPECT_FALSE(shop->IsShowing());
}

TEST_F(RootUITest, ADeletedViewStaysInTheHistoryAndCannotBeGoneBackTo)
{
    AddTemplate<HomeView>("Home");
    AddTemplate<ShopView>("Shop");
    StartUI();
    auto* home = root->Open<HomeView>();
    root->Open<ShopView>();
    int actions = 0;
    // The action runs and the view leaves the cache within the call, but the object itself is gone
    // only after the next frame.
    root->Delete(home, [&] { ++actions; });
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(log().Contains("[View] Delete view: Home(Clone)"));
    EXPECT_THAT(Names(root->ListCacheView()), ElementsAre("Shop(Clone)"));
    Frame();
    // The history is not tidied by Delete: the dead entry stays as "-" below "Shop". OpenPrevious
    // then finds nothing it can open and returns null.
    EXPECT_THAT(History(), ElementsAre("-", "Shop(Clone)"));
    EXPECT_EQ(root->OpenPrevious(), nullptr);
    EXPECT_TRUE(log().Contains("[View] Previous view is null or destroyed"));

    // The dead entry gets a line of its own and does not stop the rest from being removed.
    root->RemoveAll();
    EXPECT_TRUE(log().Contains("[View] curView null view"));
    EXPECT_TRUE(root->ListViewHistory().empty());
}

TEST_F(RootUITest, HideIgnoreKeepsTheViewsOfAClassOrThoseListed)
{
    AddTemplate<HomeView>("Home");
    AddTemplate<DerivedHomeView>("Garage");
    AddTemplate<ShopView>("Shop");
    StartUI();
    auto* home = root->Open<HomeView>();
    auto* garage = root->Open<DerivedHomeView>();
    auto* shop = root->Open<ShopView>();

    // The class test takes derived views as well, so "Garage" is kept along with "Home" and only
    // "Shop" is hidden.
    root->HideIgnore<HomeView>();
    EXPECT_TRUE(home->IsShowing());
    EXPECT_TRUE(garage->IsShowing());
    EXPECT_FALSE(shop->IsShowing());

    root->Open<ShopView>();
    // With a list the meaning changes: only views of the class are considered, and those not
    // listed are hidden. "Garage" is a HomeView outside the list, so it goes.
    root->HideIgnore<HomeView>(std::vector<HomeView*>{home});
    EXPECT_TRUE(home->IsShowing());
    EXPECT_FALSE(garage->IsShowing());
    EXPECT_TRUE(shop->IsShowing()) << "not a HomeView: not considered";
}

// A screen whose hide fails.
class StuckView : public View {
public:
    void Hide() override
    {
        // The view is hidden before the exception leaves, so it can be opened again for each
        // following case and only the error has to be dealt with.
        View::Hide();
        throw engine::InvalidOperationException("stuck");
    }
};

TEST_F(RootUITest, AFailingHideIsReportedWhereTheRootCatchesItAndGoneViewsAreSkipped)
{
    AddTemplate<StuckView>("Stuck");
    AddTemplate<HomeView>("Home");
    AddTemplate<ShopView>("Shop");
    StartUI();
    auto* stuck = root->Open<StuckView>();
    root->Hide(stuck);
    EXPECT_TRUE(log().Contains("[View] Hide failed: Stuck(Clone) - stuck"));
    // "Stuck" was cached before "Home", so the loop in HideAll meets the failure first and must
    // carry on to hide "Home".
    root->Open<StuckView>();
    root->Open<HomeView>();
    root->HideAll();
    EXPECT_TRUE(log().Contains("[View] Error hiding view: stuck"));
    EXPECT_FALSE(root->Get<HomeView>()->IsShowing()) << "the loop went on";
    root->Open<StuckView>();
    root->HideIgnore<HomeView>();
    EXPECT_TRUE(log().Contains("[View] Error hiding view Stuck(Clone): stuck"));
    root->Open<HomeView>();
    root->Open<StuckView>();
    // The failure to hide "Stuck" is logged, and going back to "Home" still succeeds.
    EXPECT_EQ(root->OpenPrevious({}, true), root->Get<HomeView>());
    EXPECT_TRUE(log().Contains("[View] Error hiding current view: stuck"));
    root->RemoveAll();
    EXPECT_TRUE(log().Contains("[View] Error hiding popped view: stuck"));
    root->Open<StuckView>();
    // Unlike the calls above, Remove has no catch, so a caller must expect whatever a view's Hide
    // throws.
    EXPECT_THROW(root->Remove(false), engine::InvalidOperationException) << "Remove lets it pass";

    // Views destroyed behind the root's back: skipped with a line, and HideAll drops them.
    root->Open<ShopView>();
    // Destroyed at once and without Delete, so the cache still holds the dead reference.
    engine::Object::DestroyImmediate(root->Get<HomeView>()->gameObject());
    root->HideIgnore<StuckView>();
    EXPECT_TRUE(log().Contains("[View] view is null in HideIgnore"));
    root->HideIgnore<ShopView>(std::vector<ShopView*>{});
    // The doubled space belongs to the form that takes a list, and tells its line from that of the
    // form without one.
    EXPECT_TRUE(log().Contains("[View] view  is null in HideIgnore"));
    EXPECT_FALSE(root->Get<ShopView>()->IsShowing());
    // HideIgnore skips the dead entry but leaves it in the cache, so the count is still 3. HideAll
    // drops it and leaves 2.
    EXPECT_EQ(root->ListCacheView().size(), 3u);
    root->HideAll();
    EXPECT_TRUE(log().Contains("[View] view is null in HideAll"));
    EXPECT_EQ(root->ListCacheView().size(), 2u);
}

TEST_F(RootUITest, LookupsWriteWhatTheyFound)
{
    AddTemplate<HomeView>("Home");
    auto* shopTemplate = AddTemplate<ShopView>("Shop", {}, false);
    StartUI();
    auto* home = root->Get<HomeView>();
    EXPECT_EQ(root->Get(home), home);
    EXPECT_TRUE(log().Contains("[View] Found view: Home(Clone) is showing False"));
    // The search is for this very object among the copies. A template is not one of them, so it is
    // not found.
    EXPECT_EQ(root->Get(shopTemplate), nullptr);
    EXPECT_TRUE(log().Contains("[View] Can't find view: Shop"));
    EXPECT_EQ(root->Get<ShopView>(), nullptr);
    EXPECT_TRUE(log().Contains("[View] Can't find view: ShopView"));

    // Clearing the flag on a cached view does not hide it from lookups: the view is still
    // returned, with an extra line about it.
    home->isInitOnScene = false;
    EXPECT_EQ(root->Get<HomeView>(), home);
    EXPECT_TRUE(log().Contains("[View] HomeView is not init on scene"));
    EXPECT_EQ(root->Get(home, true), home);
    EXPECT_TRUE(log().Contains("[View] Home(Clone) is not init on scene"));
    home->isInitOnScene = true;

    // The templates are never initialised: the other list is empty.
    EXPECT_FALSE(root->GetAll(false).has_value());
    EXPECT_TRUE(log().Contains("[View] Can't find any view"));
    EXPECT_EQ(root->Get<HomeView>(false), nullptr);
    ASSERT_TRUE(root->GetAll(true).has_value());
    EXPECT_THAT(Names(*root->GetAll(true)), ElementsAre("Home(Clone)"));
    // With the flag set on one template, the search of the templates finds exactly that one. The
    // flag acts as a filter, not the list alone.
    root->ListViewInit()[0]->isInitOnScene = true;
    EXPECT_EQ(root->GetAll(false)->size(), 1u);
    EXPECT_TRUE(log().Contains("[View] Found 1 views"));

    // A template that has no copy among the cached views is refused as invalid, while a cached
    // view that is closed gets a different line.
    root->Hide(shopTemplate);
    EXPECT_TRUE(log().Contains("[View] Can't hide: invalid view"));
    root->Hide(home);
    EXPECT_TRUE(log().Contains("[View] Can't hide: Home(Clone) is not showing"));

    log().Clear();
    root->Open<HomeView>();
    root->LogAllViews();
    // One total each for the copies, the templates and the history, all of size 1. The copy is
    // listed under the first and the last, hence 2 lines, and the template "Home" once.
    EXPECT_EQ(log().Count("[View] Total views: 1"), 3u);
    EXPECT_EQ(log().Count("[View] View: Home(Clone) - IsShowing: True"), 2u);
    EXPECT_EQ(log().Count("[View] View: Home - IsShowing: False"), 1u);

    // The root's switch silences its lines.
    root->SetEnableLog(false);
    log().Clear();
    root->Get(home);
    // The switch covers the lookup line above but not LogAllViews, which writes regardless.
    root->LogAllViews();
    EXPECT_FALSE(log().Contains("[View] Found view"));
    EXPECT_TRUE(log().Contains("[View] Total views"));
}

TEST_F(RootUITest, EveryListIsWrittenInItsOrderAndTheHistoryFromTheTop)
{
    AddTemplate<HomeView>("Home");
    AddTemplate<ShopView>("Shop", [](engine::GameObject&, ShopView& v) { v.isPreloadSpawn = false; });
    StartUI();
    root->Open<ShopView>();
    root->Open<HomeView>();
    // Hidden so that the two views differ in their IsShowing text and a swapped order would be
    // noticed.
    root->Get<ShopView>()->Hide();
    log().Clear();
    root->SetEnableLog(false); // these lines are always written
    root->LogAllViews();
    // The copies come first: "Home" was preloaded, "Shop" was made later on opening. The templates
    // follow in list order. The history holds Shop, Home and is written from its end, so "Home"
    // leads there too.
    EXPECT_THAT(testing::ZarvoLines(log()),
        ElementsAre(GreenInfoLine("[View] Total views: 2"),
            GreenInfoLine("[View] View: Home(Clone) - IsShowing: True"),
            GreenInfoLine("[View] View: Shop(Clone) - IsShowing: False"),
            GreenInfoLine("[View] Total views: 2"), GreenInfoLine("[View] View: Home - IsShowing: False"),
            GreenInfoLine("[View] View: Shop - IsShowing: False"), GreenInfoLine("[View] Total views: 2"),
            GreenInfoLine("[View] View: Home(Clone) - IsShowing: True"),
            GreenInfoLine("[View] View: Shop(Clone) - IsShowing: False")));
}

TEST_F(RootUITest, TheCanvasIsSetUpForTheOrientation)
{
    StartUI();
    // Set to a different value first, so that the 100 below can only come from SetupCanvas.
    root->Canvas()->SetReferencePixelsPerUnit(50.0f);
    root->SetupCanvas();
    EXPECT_EQ(root->Canvas()->referencePixelsPerUnit(), 100.0f);
    EXPECT_EQ(
        root->CanvasScaler()->screenMatchMode(), engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(root->CanvasScaler()->referenceResolution(), engine::Vector2(1080.0f, 1920.0f));
    // Portrait scales by width (0) and landscape by height (1), with the two sides of the
    // reference resolution swapped.
    EXPECT_EQ(root->CanvasScaler()->matchWidthOrHeight(), 0.0f);
    root->SetIsPortrait(false);
    // The canvas is set up again after the orientation changes, and the landscape values are read
    // only then.
    root->SetupCanvas();
    EXPECT_EQ(root->CanvasScaler()->referenceResolution(), engine::Vector2(1920.0f, 1080.0f));
    EXPECT_EQ(root->CanvasScaler()->matchWidthOrHeight(), 1.0f);
    EXPECT_NE(root->UICamera(), nullptr);
    EXPECT_EQ(root->Particle(), nullptr);
}

// A screen whose button and tab button are bound on its template to its own methods.
class TabbedView : public View {
public:
    void OnPlay() { ++plays; }
    void OnTab() { ++tabs; }
    int plays = 0;
    int tabs = 0;
};

TEST_F(RootUITest, EveryCopyOfATemplateCallsItsOwnViewAlsoAfterASceneLoad)
{
    auto* tabbedTemplate = AddTemplate<TabbedView>(
        "Tabbed",
        [](engine::GameObject& object, TabbedView& view) {
            static_cast<engine::RectTransform*>(object.transform())->SetSizeDelta({400.0f, 300.0f});
            engine::GameObject* play = AddChild(object, "Play", {0.0f, -50.0f}, {200.0f, 80.0f});
            play->AddComponent<engine::Image>();
            // The handlers name the template's own view. Each copy has to point them at itself, or
            // every tap would be counted on the template, whose counters are checked to stay at 0.
            play->AddComponent<engine::Button>()->onClick() += engine::Action<>(&view, &TabbedView::OnPlay);
            engine::GameObject* tab = AddChild(object, "Tab", {0.0f, 80.0f}, {200.0f, 60.0f});
            tab->AddComponent<engine::Image>();
            tab->AddComponent<TabButton>()->onTabSelected += engine::Action<>(&view, &TabbedView::OnTab);
        },
        false);
    StartUI();
    // Two copies side by side: left at x 340, right at x 940 on the screen.
    const auto spawn = [&](float x) {
        // Made straight from the unlisted template. SpawnViewCache leaves the copy closed, so it
        // is placed first and then opened.
        auto* view = root->SpawnViewCache(tabbedTemplate);
        static_cast<engine::RectTransform*>(view->transform())->SetAnchoredPosition({x, 0.0f});
        view->Open();
        return view;
    };
    auto* left = spawn(-300.0f);
    auto* right = spawn(300.0f);
    Frame();
    // The height 360 is the middle of the screen: "Play" at -50 is tapped at 310, within its span
    // of 270 to 350, and "Tab" at 80 is tapped at 440, within 410 to 470.
    const auto press = [&](float x, float y) { Tap({x, 360.0f + y}); };

    press(340.0f, -50.0f);
    EXPECT_EQ(left->plays, 1);
    EXPECT_EQ(right->plays, 0);
    press(940.0f, 80.0f);
    EXPECT_EQ(right->tabs, 1);
    EXPECT_EQ(left->tabs, 0);
    EXPECT_EQ(tabbedTemplate->plays + tabbedTemplate->tabs, 0);

    // After a scene load: the same copies, and a copy first made now.
    LoadOtherScene();
    // Placed in the middle, at x 640. The 400 wide view spans 440 to 840, so the taps at 340 and
    // 940 still miss it.
    auto* later = spawn(0.0f);
    Frame();
    // The taps are crossed against the earlier ones: now "Play" on the right and "Tab" on the
    // left, then both on the new copy. Each counter of the three copies therefore ends at 1, and a
    // tap sent to the wrong copy would show as a 0 or a 2.
    press(940.0f, -50.0f);
    press(340.0f, 80.0f);
    press(640.0f, -50.0f);
    press(640.0f, 80.0f);
    EXPECT_EQ(right->plays, 1);
    EXPECT_EQ(left->tabs, 1);
    EXPECT_EQ(later->plays, 1);
    EXPECT_EQ(later->tabs, 1);
    EXPECT_EQ(left->plays, 1);
    EXPECT_EQ(right->tabs, 1);
    EXPECT_EQ(tabbedTemplate->plays + tabbedTemplate->tabs, 0);
}

} // namespace
} // namespace Zarvo
