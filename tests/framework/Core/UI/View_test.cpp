/*
 * Drives views through opening, data, hiding, placement and deletion, and checks their state,
 * their callbacks and the lines they log. Most tests register templates and then start the UI,
 * after which the root hands out the spawned, still inactive copies. The root's cache and the
 * container's child order are the shared state that spawning, opening and deleting change. The
 * captured log accumulates over a test, so it is cleared wherever an earlier line could satisfy or
 * spoil a later check.
 */
#include "framework/Core/UI/View.h"

#include "framework/Core/UI/RootUI.h"
#include "framework/Core/UI/UITransition.h"
#include "tests/framework/Core/UI/UITestScene.h"
#include "tests/framework/support/LogLines.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using engine::Boxed;
using ::testing::Contains;
using ::testing::ElementsAre;
using testing::HomeView;
using testing::ShopView;

class ViewTest : public testing::UITest {
protected:
    // Reads the live child order of the container rather than the root's cache, so plain objects
    // that are not views show up too.
    std::vector<std::string> ContainerOrder() const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < Container()->childCount(); ++i) {
            names.push_back(Container()->GetChild(i)->gameObject()->name());
        }
        return names;
    }
    // The parent must be set before the sibling index, because an index counts among the children
    // of the current parent.
    engine::GameObject* AddToContainer(const std::string& name, int32_t siblingIndex)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetParent(Container(), false);
        object->transform()->SetSiblingIndex(siblingIndex);
        return object;
    }
};

TEST_F(ViewTest, OpenAndHideRunTheirOneShotCallbacksAndWriteTheirLines)
{
    AddTemplate<HomeView>("Home");
    StartUI();
    auto* view = root->Get<HomeView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "made inactive";
    int opened = 0;
    int closed = 0;
    // OnOpened runs once the object is active; OnClosed before it is deactivated.
    bool activeWhenOpened = false;
    bool activeWhenClosed = false;
    // The state is sampled inside the callback, since checks made after Open returns could not
    // tell whether the object was already active when the callback ran.
    view->OnOpened += [&] {
        ++opened;
        activeWhenOpened = view->gameObject()->activeSelf() && view->IsShowing();
    };
    view->OnClosed += [&] {
        ++closed;
        activeWhenClosed = view->gameObject()->activeSelf() && !view->IsShowing();
    };

    view->Open({Boxed(5), Boxed("gold")});
    EXPECT_TRUE(view->IsShowing());
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(activeWhenOpened);
    EXPECT_EQ(view->Data(), (View::Values{Boxed(5), Boxed("gold")}));

    // Open while showing: a warning and the data, nothing else.
    view->OnOpened += [&] { opened += 10; };
    // Removes the lines of the first open, so the warning found below comes from the second one.
    log().Clear();
    view->Open({Boxed(7)});
    EXPECT_TRUE(log().Contains("[View] View is already showing"));
    EXPECT_THAT(log().lines(), Contains(testing::WarningLine("[View] View is already showing")));
    // One call for each Open so far: the second reached SetData although the view was already
    // showing.
    EXPECT_EQ(view->setDataCalls, 2);
    EXPECT_EQ(view->Data(), View::Values{Boxed(7)});
    EXPECT_EQ(opened, 1);

    view->Hide();
    EXPECT_FALSE(view->IsShowing());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(activeWhenClosed);
    EXPECT_TRUE(log().Contains("[View] Hide Home(Clone) is showing False"));
    EXPECT_THAT(log().lines(), Contains(testing::InfoLine("[View] Hide Home(Clone) is showing False")));

    log().Clear();
    view->Hide();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log().lines().empty()) << "hiding a hidden view writes nothing";

    // The callback set during the first open waited for the next one; the hide's is gone.
    view->Open();
    // The total separates the possible outcomes: 1 from the first open plus 10 from the waiting
    // callback gives 11. A first callback that stayed attached would give 12, and a lost second
    // one would leave 1.
    EXPECT_EQ(opened, 11);
    view->Hide();
    EXPECT_EQ(closed, 1);
}

TEST_F(ViewTest, DataLinesNameEachItemByClassAndAnEmptyArrayKeepsThePreviousData)
{
    AddTemplate<HomeView>("Home");
    StartUI();
    auto* view = root->Get<HomeView>();
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    // One item of each kind. The empty box has no class to name and prints as a bare null, while
    // the other items print as class name and value.
    view->AssignData({Boxed(3), Boxed("gold"), Boxed(), Boxed(1.5f), Boxed(true), Boxed(marker)});
    EXPECT_TRUE(log().Contains("[DebugData] HomeView received data: [Int32(3), String(gold), null, "
                               "Single(1.5), Boolean(True), GameObject(Marker (GameObject))]"));

    log().Clear();
    view->SetData({});
    EXPECT_TRUE(log().Contains("[SetData] No data passed to HomeView"));
    EXPECT_THAT(log().lines(), Contains(testing::InfoLine("[SetData] No data passed to HomeView")));
    // The six items from AssignData survive, so passing an empty list cannot be used to clear a
    // view's data.
    EXPECT_EQ(view->Data().size(), 6u);
    EXPECT_FALSE(log().Contains("[DebugData]")) << "SetData stores without the data line";
    // A list with items replaces the old one as a whole: six items become one, with nothing
    // appended.
    view->SetData({Boxed(1)});
    EXPECT_EQ(view->Data(), View::Values{Boxed(1)});
}

TEST_F(ViewTest, WithoutARootAViewCannotOpenAndASecondInitializeChangesNothing)
{
    engine::GameObject* object = engine::GameObject::Create("Loose");
    // Deactivated before the component is added, so this view, made without a root, never sits on
    // an active object.
    object->SetActive(false);
    auto* loose = object->AddComponent<HomeView>();
    loose->Open({Boxed(1)});
    EXPECT_THAT(log().lines(),
        Contains(testing::ErrorLogLine(
            "[View] View Manager is null. Ensure that the View has been initialized before calling Open.")));
    // Open gives up before it stores anything: the data passed with it is dropped, not kept for a
    // later attempt.
    EXPECT_EQ(loose->setDataCalls, 0);
    EXPECT_FALSE(loose->IsShowing());

    loose->Initialize(nullptr);
    EXPECT_THAT(
        log().lines(), Contains(testing::ErrorLogLine("[View] RootUI is still null after initialization.")));
    // The flag is set even though the root was null. This uses up the one initialization, which is
    // why the call with a real root further down has no effect.
    EXPECT_TRUE(loose->isInitOnScene);

    AddTemplate<HomeView>("Home");
    StartUI();
    // The first Open wrote the same error, so without this the last check of the test would pass
    // on the old line.
    log().Clear();
    loose->Initialize(root);
    EXPECT_EQ(loose->Root(), nullptr) << "the second Initialize is ignored";
    loose->Open();
    EXPECT_FALSE(loose->IsShowing());
    EXPECT_TRUE(log().Contains("[View] View Manager is null."));
}

TEST_F(ViewTest, TheInsertIndexIsTheFirstViewDeeperThanTheDepth)
{
    std::vector<engine::GameObject*> objects;
    std::vector<View*> views;
    // Ascending order with a tie at 5, which shows on which side of its equals a view is inserted.
    for (const int32_t depth : {0, 5, 5, 10}) {
        objects.push_back(engine::GameObject::Create("V"));
        views.push_back(objects.back()->AddComponent<View>());
        views.back()->depth = depth;
    }
    struct Case {
        int32_t depth;
        int32_t index;
    };
    // Depth 5 passes 0, 5 and 5 and stops at 10, giving index 3, so a view goes after others of
    // equal depth. Depth 4 stops at the first 5, index 1. For 10 and 11 nothing is deeper, and the
    // result is the list size, 4.
    for (const Case& c :
        {Case{5, 3}, Case{-1, 0}, Case{0, 1}, Case{4, 1}, Case{9, 3}, Case{10, 4}, Case{11, 4}}) {
        EXPECT_EQ(RootUI::FindInsertIndex(views, c.depth), c.index) << "depth " << c.depth;
    }
    EXPECT_EQ(RootUI::FindInsertIndex({}, 3), 0);
}

TEST_F(ViewTest, ViewsArePlacedByDepthAmongTheContainersOtherChildrenToo)
{
    AddTemplate<HomeView>("Home", [](engine::GameObject&, HomeView& v) { v.depth = 0; });
    AddTemplate<ShopView>("Shop", [](engine::GameObject&, ShopView& v) { v.depth = 10; });
    // The false argument keeps the popup out of the start-up spawn, as the order checked below
    // shows. It is spawned by hand later.
    auto* popupTemplate = AddTemplate<testing::DerivedHomeView>(
        "Popup", [](engine::GameObject&, testing::DerivedHomeView& v) { v.depth = 5; }, false);
    StartUI();
    ASSERT_THAT(ContainerOrder(), ElementsAre("Home(Clone)", "Shop(Clone)"));
    // Plain objects between the views make a view's index among the views differ from its child
    // index: Shop is view 1 but child 3.
    AddToContainer("Backdrop", 0);
    AddToContainer("Effects", 2);
    ASSERT_THAT(ContainerOrder(), ElementsAre("Backdrop", "Home(Clone)", "Effects", "Shop(Clone)"));

    // A new view of depth 5 goes just before the one of depth 10, not before the one of depth 0.
    View* popup = root->SpawnViewCache<View>(popupTemplate);
    // Among the views alone the insert index is 1. Used directly as a child index, it would put
    // the popup between Backdrop and Home.
    EXPECT_THAT(
        ContainerOrder(), ElementsAre("Backdrop", "Home(Clone)", "Effects", "Popup(Clone)", "Shop(Clone)"));

    // A depth changed at run time places the view again when it opens, after the shallower one.
    auto* home = root->Get<HomeView>();
    // Assigning the field moves nothing by itself; Open does the placing. Depth 7 then lands
    // between Popup at 5 and Shop at 10.
    home->depth = 7;
    home->Open();
    EXPECT_THAT(
        ContainerOrder(), ElementsAre("Backdrop", "Effects", "Popup(Clone)", "Home(Clone)", "Shop(Clone)"));
    EXPECT_EQ(home->InitialDepth(), 0);

    // No view deeper: the view keeps its place; SetDepth stores only the type.
    popup->SetDepth(EViewType::Screen, 20);
    EXPECT_THAT(
        ContainerOrder(), ElementsAre("Backdrop", "Effects", "Popup(Clone)", "Home(Clone)", "Shop(Clone)"));
    EXPECT_EQ(popup->viewType, EViewType::Screen);
    EXPECT_EQ(popup->depth, 5);
    // The first view deeper than -1 is now Popup, so Shop moves directly in front of it. Backdrop
    // and Effects have no depth and stay ahead.
    root->Get<ShopView>()->SetDepth(EViewType::Overlay, -1);
    EXPECT_THAT(
        ContainerOrder(), ElementsAre("Backdrop", "Effects", "Shop(Clone)", "Popup(Clone)", "Home(Clone)"));
}

TEST_F(ViewTest, ARemoveOnHideViewIsDeletedOnceHiddenAndCloseImmediatelySkipsThat)
{
    AddTemplate<HomeView>("Home", [](engine::GameObject&, HomeView& v) { v.isRemoveOnHide = true; });
    StartUI();
    auto* view = root->Open<HomeView>();
    ASSERT_NE(view, nullptr);
    int closed = 0;
    view->OnClosed += [&] { ++closed; };

    view->CloseImmediately();
    EXPECT_FALSE(view->IsShowing());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    // The callback was neither run nor consumed. It is still attached, so the Hide below raises it
    // and the count becomes 1.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(root->ListCacheView().size(), 1u) << "CloseImmediately does not remove";

    view->Open();
    view->Hide();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log().Contains("[View] Delete view: Home(Clone)"));
    EXPECT_TRUE(root->ListCacheView().empty());
    // Hide empties the cache at once, but the object lives until the frame ends. The reference is
    // taken while the pointer is still valid, and after Frame only the reference may be asked.
    engine::Ref<HomeView> gone(view);
    Frame();
    EXPECT_FALSE(gone);
}

TEST_F(ViewTest, DeleteAsksTheRootAndReferencesComeFromTheHolder)
{
    AddTemplate<HomeView>("Home");
    StartUI();
    auto* view = root->Get<HomeView>();
    EXPECT_EQ(view->GetRef<engine::GameObject>("Title"), nullptr);
    EXPECT_TRUE(log().Contains("IReferenceHolder component is missing on Home(Clone)"));
    view->AddBindRef();
    EXPECT_TRUE(log().Contains("ReferenceHolder added."));
    // A repeated call only reports the holder that is there, so it can be called without checking
    // first.
    view->AddBindRef();
    EXPECT_TRUE(log().Contains("ReferenceHolder already exists."));
    view->AddUITransition();
    EXPECT_NE(view->UITransition(), nullptr);

    view->Delete();
    EXPECT_TRUE(root->ListCacheView().empty());
    log().Clear();
    // No frame has run since the first Delete, so the pointer can still be used. With the view out
    // of the cache, the call finds nothing to remove and writes no line.
    view->Delete();
    EXPECT_FALSE(log().Contains("[View] Delete view")) << "not in the cache any more";
}

} // namespace
} // namespace Zarvo
