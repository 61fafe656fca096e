/*
 * Checks what the UI event system hits and which events it raises. Some tests call HitsAt, which
 * sends a bare screen point through RaycastAll and gets back object names from front to back.
 * Others queue touches or mouse input with input() and then run Frame(), which lets the input
 * module turn them into handler calls. Recorder components write those calls to the fixture's
 * shared log_, so a test can compare the order of events across objects and pointers. Queued input
 * has no effect on the results until a frame has run.
 */
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_system.h"
#include "tests/support/ui_scene.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;

// Writes "<object> <event> #<pointer>" for the pointer events it gets.
class PointerRecorder : public Behaviour,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }

    // Not owned: Record points it at the fixture's log_. It has to be set before the first event
    // arrives, since Note writes through it directly.
    std::vector<std::string>* events = nullptr;

protected:
    void Note(const char* what, const PointerEventData& e)
    {
        // The pointer number keeps simultaneous pointers apart in a shared log: finger 0 pressing
        // Play gives "Play down #0", while the mouse shows up as #-1.
        events->push_back(name() + " " + what + " #" + std::to_string(e.pointerId));
    }
};

// Adds the drag interfaces to the pointer ones. An object with a plain PointerRecorder handles no
// drags, so its log has no "potential", "begin", "drag" or "end" entries.
class DragRecorder : public PointerRecorder,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData& e) override { Note("potential", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override
    {
        Note("drag", e);
        // Sums the deltas of the drag events alone. Movement made before the drag begins is
        // therefore absent from the total, which is how a test can measure the drag threshold.
        moved += e.delta;
    }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

    Vector2 moved{};
};

class EventSystemTest : public lanesplit::testing::UISceneTest {
protected:
    // The base class is built first, so canvas_ exists by the time its raycaster is looked up.
    // Pointers::On is needed for the tests that read events_ and feed input().
    EventSystemTest()
        : UISceneTest(Pointers::On)
        , raycaster_(canvas_->GetComponent<GraphicRaycaster>())
    {
    }

    // An image of `size` centred at screen point `center`.
    Image* MakeImage(const char* name, Transform* parent, Vector2 center, Vector2 size)
    {
        auto* image = GameObject::Create(name)->AddComponent<Image>();
        image->transform()->SetParent(parent, false);
        image->rectTransform()->SetSizeDelta(size);
        // Set after the parent, because this is a world position, which on an overlay canvas is a
        // screen point. A nested image is thus given in screen points too, not relative to its
        // parent: Content and its parent Window are both made at (100, 100).
        image->rectTransform()->SetPosition(Vector3(center.x, center.y, 0.0f));
        return image;
    }

    // Accepts any component and puts the recorder on that component's object. Recorders made here
    // share one log_, so the entries of several objects are interleaved in the order in which the
    // events were raised.
    template <typename T = PointerRecorder>
    T* Record(Component* on)
    {
        auto* recorder = on->gameObject()->AddComponent<T>();
        recorder->events = &log_;
        return recorder;
    }

    std::vector<std::string> HitsAt(Vector2 point)
    {
        // Only the position is filled in. This path goes past the input module, so it raises no
        // events and needs no Frame(); a change to the scene can be checked on the very next line.
        PointerEventData data;
        data.position = point;
        std::vector<RaycastResult> results;
        events_->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const RaycastResult& result : results) {
            names.push_back(result.gameObject->name());
        }
        return names;
    }

    // Not owned; it is the component found on canvas_. Tests use it to change the raycaster's own
    // settings, such as reversed graphics and blocking objects.
    GraphicRaycaster* raycaster_ = nullptr;
    std::vector<std::string> log_;
};

// One scene grows through the whole test, so its parts stand apart on the screen: Back covers x
// 300 to 500, Window's Content ends at x 250 and List is higher up, at y 450 to 550. A new image
// that overlapped an earlier probe point would change the expected lists.
TEST_F(EventSystemTest, RaycastPicksTheFrontGraphicAndHonoursTargetsGroupsAndMasks)
{
    MakeImage("Back", canvas_->transform(), {400, 300}, {200, 200});
    Image* front = MakeImage("Front", canvas_->transform(), {400, 300}, {100, 100});
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Front", "Back"));
    // Back reaches x 500 but Front ends at 450, so x 480 finds just the larger image.
    EXPECT_THAT(HitsAt({480, 300}), ElementsAre("Back"));
    EXPECT_THAT(HitsAt({700, 300}), ElementsAre());

    front->SetRaycastTarget(false);
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Back"));
    front->SetRaycastTarget(true);
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Back"));
    // The group still says that it does not block raycasts, but a disabled group has no say, so
    // Front is hit again.
    group->SetEnabled(false);
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Front", "Back"));

    // A graphic turned away from the screen is skipped unless reversed ones are wanted.
    front->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Back"));
    raycaster_->SetIgnoreReversedGraphics(false);
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Front", "Back"));
    front->transform()->SetEulerAngles(Vector3::zero);

    // Outside a mask's rectangle nothing below it is hit, even where the child reaches.
    Image* window = MakeImage("Window", canvas_->transform(), {100, 100}, {100, 100});
    window->gameObject()->AddComponent<Mask>();
    MakeImage("Content", window->transform(), {100, 100}, {300, 300});
    // Window spans x 50 to 150 and Content spans -50 to 250. The point at 120 is inside both,
    // while the one at 220 is inside Content but outside the mask.
    EXPECT_THAT(HitsAt({120, 100}), ElementsAre("Content", "Window"));
    EXPECT_THAT(HitsAt({220, 100}), ElementsAre());
    window->GetComponent<Mask>()->SetEnabled(false);
    // Without the mask Content is hit over its full width. Window is missing from the list because
    // its own rectangle still ends at 150.
    EXPECT_THAT(HitsAt({220, 100}), ElementsAre("Content"));

    Image* list = MakeImage("List", canvas_->transform(), {600, 500}, {100, 100});
    list->gameObject()->AddComponent<RectMask2D>();
    // Row runs from x 450 to 750, List from 550 to 650. At 680 the row is cut away by the
    // rectangle mask; at 620 both are hit, child first.
    MakeImage("Row", list->transform(), {600, 500}, {300, 20});
    EXPECT_THAT(HitsAt({680, 500}), ElementsAre());
    EXPECT_THAT(HitsAt({620, 500}), ElementsAre("Row", "List"));
}

// The raycaster keeps its canvas's graphics between raycasts: every change to what it may hit is
// seen by the next raycast, in the same frame.
TEST_F(EventSystemTest, RaycastsSeeEveryChangeOfTheCanvasTreeAtOnce)
{
    Image* back = MakeImage("Back", canvas_->transform(), {400, 300}, {200, 200});
    Image* front = MakeImage("Front", canvas_->transform(), {400, 300}, {100, 100});
    auto* other = GameObject::Create("Other")->AddComponent<Canvas>();
    // Puts this canvas behind canvas_, so a graphic moved into it must drop to the end of the hit
    // list. It needs a raycaster of its own for its graphics to be found.
    other->SetSortingOrder(-1);
    other->gameObject()->AddComponent<GraphicRaycaster>();
    Canvas::ForceUpdateCanvases();
    GameObject* holder = GameObject::Create("Holder");
    // Holder has a rectangle but no graphic, so it is not hit itself. It serves as a parent for
    // Badge later on.
    holder->AddComponent<RectTransform>();
    holder->transform()->SetParent(canvas_->transform(), false);
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Front", "Back"));

    // One change and the names expected afterwards at (400, 300). The steps are cumulative: each
    // starts from the tree its predecessor left, so reordering, adding or removing one alters what
    // the later ones must expect.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> hits;
    };
    auto* badge = GameObject::Create("Badge");
    // Building the table runs none of the changes. The lambdas hold references to the locals above
    // and are called one by one in the loop, so badge has to be created before the table even
    // though it stays empty until its own step.
    const Step steps[] = {
        {"reordered", [&] { front->transform()->SetAsFirstSibling(); }, {"Back", "Front"}},
        {"deactivated", [&] { back->gameObject()->SetActive(false); }, {"Front"}},
        {"activated", [&] { back->gameObject()->SetActive(true); }, {"Back", "Front"}},
        {"disabled", [&] { back->SetEnabled(false); }, {"Front"}},
        {"enabled", [&] { back->SetEnabled(true); }, {"Back", "Front"}},
        {"moved to the other canvas, behind",
            [&] { front->transform()->SetParent(other->transform(), false); }, {"Back", "Front"}},
        {"moved back, in front", [&] { front->transform()->SetParent(canvas_->transform(), false); },
            {"Front", "Back"}},
        {"an image added",
            [&] {
                badge->AddComponent<RectTransform>();
                // Holder now sits between Back and Front, since Front was put back on the canvas
                // last. Badge takes Holder's place in the order, which gives Front, Badge, Back.
                badge->transform()->SetParent(holder->transform(), false);
                auto* image = badge->AddComponent<Image>();
                image->rectTransform()->SetSizeDelta({50.0f, 50.0f});
                image->rectTransform()->SetPosition(Vector3(400.0f, 300.0f, 0.0f));
            },
            {"Front", "Badge", "Back"}},
        {"its holder a canvas with a raycaster",
            [&] {
                // A nested canvas that does not override sorting keeps its place in the parent's
                // order, so the list must stay the same although Badge now belongs to a different
                // canvas and raycaster.
                holder->AddComponent<Canvas>();
                holder->AddComponent<GraphicRaycaster>();
            },
            {"Front", "Badge", "Back"}},
        {"sorting by itself, in front",
            [&] {
                holder->GetComponent<Canvas>()->SetOverrideSorting(true);
                holder->GetComponent<Canvas>()->SetSortingOrder(1);
            },
            {"Badge", "Front", "Back"}},
        {"and no more", [&] { holder->GetComponent<Canvas>()->SetOverrideSorting(false); },
            {"Front", "Badge", "Back"}},
        {"destroyed", [&] { Object::DestroyImmediate(badge); }, {"Front", "Back"}},
    };
    for (const Step& step : steps) {
        step.change();
        // No frame and no forced canvas update comes between the change and this raycast; adding
        // one would hide a list of graphics that had gone stale.
        EXPECT_EQ(HitsAt({400, 300}), step.hits) << step.what;
    }
}

// A raycaster that counts the raycasts it is asked for.
class CountingRaycaster : public BaseRaycaster {
public:
    // Leaves the results untouched, so counting does not alter what the pointers hit.
    void Raycast(const PointerEventData&, std::vector<RaycastResult>&) override { ++raycasts; }
    Camera* eventCamera() const override { return nullptr; }
    int raycasts = 0;
};

// Counts raycasts across the frames of a mouse and then a finger. From the first count of 1 the
// total rises by one for the mouse move, two for press and release, and three for the touch's
// begin, move and end, which makes 7.
TEST_F(EventSystemTest, OnlyAPointerThatBeginsMovesOrEndsIsRaycast)
{
    auto* counter = GameObject::Create("Counter")->AddComponent<CountingRaycaster>();
    Frame();
    const int first = counter->raycasts;
    EXPECT_EQ(first, 1) << "the mouse, seen for the first time";
    Frames(5);
    EXPECT_EQ(counter->raycasts, first) << "a mouse that does not move";
    input().SetMousePosition({100, 100});
    Frame();
    EXPECT_EQ(counter->raycasts, first + 1);
    input().PressMouseButton(0);
    Frame();
    input().ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(counter->raycasts, first + 3) << "a press and a release";
    Frames(3);
    EXPECT_EQ(counter->raycasts, first + 3);

    input().BeginTouch(0, {400, 300});
    Frame();
    // The finger is down but still in these frames, so the count covers its beginning alone. The
    // mouse has not moved either and adds nothing.
    Frames(4);
    EXPECT_EQ(counter->raycasts, first + 4) << "a finger held still";
    input().MoveTouch(0, {410, 300});
    Frame();
    input().EndTouch(0);
    Frame();
    EXPECT_EQ(counter->raycasts, first + 6) << "a move and the end";
}

TEST_F(EventSystemTest, CanvasesSortFrontToBack)
{
    Image* low = MakeImage("Low", canvas_->transform(), {400, 300}, {100, 100});
    // A canvas later in the hierarchy with its own higher sorting order is in front.
    auto* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
    popup->transform()->SetParent(low->transform(), false);
    // Without the override the popup would sort at its place under Low. With it, its own number
    // counts: 5 puts Dialog before Above and Low, and -1 puts it behind even Low, its parent in
    // the tree.
    popup->SetOverrideSorting(true);
    popup->SetSortingOrder(5);
    popup->gameObject()->AddComponent<GraphicRaycaster>();
    MakeImage("Dialog", popup->transform(), {400, 300}, {50, 50});
    MakeImage("Above", canvas_->transform(), {400, 300}, {100, 100});
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Dialog", "Above", "Low"));

    popup->SetSortingOrder(-1);
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Above", "Low", "Dialog"));

    // A camera canvas is behind every overlay canvas.
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = eye->AddComponent<Camera>();
    auto* world = GameObject::Create("World")->AddComponent<Canvas>();
    world->SetRenderMode(RenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(camera);
    // Far higher than the orders used by the overlay canvases, to show that the render mode is
    // compared before the sorting order.
    world->SetSortingOrder(100);
    world->gameObject()->AddComponent<GraphicRaycaster>();
    auto* sign = GameObject::Create("Sign")->AddComponent<Image>();
    sign->transform()->SetParent(world->transform(), false);
    // The hit test below runs without a frame, so the new canvas has to be laid out in front of
    // its camera here.
    Canvas::ForceUpdateCanvases();
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Above", "Low", "Dialog", "Sign"));
}

// Follows one button through a full click, a press released elsewhere and a press while it is not
// interactable. The click counter is not reset, so a final value of 1 covers the last two cases
// together.
TEST_F(EventSystemTest, PressAndReleaseRaisesOneClick)
{
    Image* image = MakeImage("Play", canvas_->transform(), {400, 300}, {200, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    Record(button);
    int clicks = 0;
    button->onClick().Add([&clicks] { ++clicks; });
    Frame();

    input().BeginTouch(0, {410, 310});
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_TRUE(events_->IsPointerOverGameObject(0));
    // Moves the finger but stays on the button, which spans x 300 to 500 and y 250 to 350, so the
    // release still counts as a click.
    input().MoveTouch(0, {420, 305});
    Frames(10);
    EXPECT_EQ(image->tintColor(), ColorBlock::defaultColorBlock.pressedColor) << "faded in 0.1 s";
    input().EndTouch(0);
    Frame();
    // Extra frames after the release show that the click and the exit are not raised a second
    // time.
    Frames(3);
    EXPECT_EQ(clicks, 1);
    // The exit belongs to the end of the touch: a lifted finger is no longer over anything, so it
    // leaves the button without having moved off it.
    EXPECT_THAT(
        log_, ElementsAre("Play enter #0", "Play down #0", "Play up #0", "Play click #0", "Play exit #0"));
    EXPECT_FALSE(events_->IsPointerOverGameObject(0));

    // Released elsewhere: no click. Not interactable: no click, and the disabled tint.
    input().BeginTouch(0, {400, 300});
    Frame();
    // Still pressed, but now outside the button, so the release has no click to give.
    input().MoveTouch(0, {700, 300});
    Frame();
    input().EndTouch(0);
    Frame();
    button->SetInteractable(false);
    input().BeginTouch(1, {400, 300});
    Frame();
    input().EndTouch(1);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);

    // A canvas group can take interactability away too.
    button->SetInteractable(true);
    // The group sits on the canvas, an ancestor of the button. The button's own flag is true
    // again, so the false result can come only from the group.
    canvas_->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
}

// Finger 0 holds Throttle from start to end while finger 1 drags Wheel. Each pointer keeps its own
// press and drag state, so the whole drag fits between Throttle's down and up without disturbing
// them.
TEST_F(EventSystemTest, PressHeldWhileAnotherPointerDragsRaisesBothSetsOfEvents)
{
    Image* throttle = MakeImage("Throttle", canvas_->transform(), {100, 100}, {100, 100});
    Record(throttle);
    Image* wheel = MakeImage("Wheel", canvas_->transform(), {500, 300}, {300, 300});
    auto* drag = Record<DragRecorder>(wheel);

    input().BeginTouch(0, {100, 100});
    Frame();
    input().BeginTouch(1, {500, 300});
    Frame();
    for (int step = 1; step <= 3; ++step) {
        // The finger goes to x 506, 512 and 518. The first step begins no drag; the second raises
        // "begin" and the first "drag" in one frame; the third raises the other "drag". The two
        // drag deltas of 6 add up to 12.
        input().MoveTouch(1, {500.0f + 6.0f * static_cast<float>(step), 300.0f});
        Frame();
    }
    input().EndTouch(1);
    Frame();
    input().EndTouch(0);
    Frame();

    // The drag ends on Wheel itself, which reaches to x 650, so the release still gives a click;
    // "end" follows the click.
    EXPECT_THAT(log_,
        ElementsAre("Throttle enter #0", "Throttle down #0", "Wheel enter #1", "Wheel down #1",
            "Wheel potential #1", "Wheel begin #1", "Wheel drag #1", "Wheel drag #1", "Wheel up #1",
            "Wheel click #1", "Wheel end #1", "Wheel exit #1", "Throttle up #0", "Throttle click #0",
            "Throttle exit #0"));
    EXPECT_EQ(drag->moved, Vector2(12.0f, 0.0f)) << "the first 6 pixels are under the drag threshold";
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAmongAncestors)
{
    Image* card = MakeImage("Card", canvas_->transform(), {400, 300}, {300, 200});
    Record(card);
    Image* icon = MakeImage("Icon", card->transform(), {400, 300}, {50, 50});
    auto* trigger = icon->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> fired;
    trigger->AddListener(
        EventTriggerType::PointerDown, [&fired](BaseEventData&) { fired.push_back("down"); });
    trigger->AddListener(
        EventTriggerType::PointerClick, [&fired](BaseEventData&) { fired.push_back("click"); });
    // While the trigger is disabled Icon has no active handler. The ray still hits Icon first, and
    // the events climb to Card.
    trigger->SetEnabled(false);

    input().BeginTouch(3, {400, 300});
    Frame();
    input().EndTouch(3);
    Frame();
    EXPECT_THAT(
        log_, ElementsAre("Card enter #3", "Card down #3", "Card up #3", "Card click #3", "Card exit #3"));

    // An enabled trigger on the icon takes the press and the click; enter and exit still reach the
    // card, as the pointer enters and leaves it too.
    log_.clear();
    trigger->SetEnabled(true);
    input().BeginTouch(3, {400, 300});
    Frame();
    input().EndTouch(3);
    Frame();
    // Card gets no "up" either: the release goes to the object that took the press, which is now
    // Icon.
    EXPECT_THAT(log_, ElementsAre("Card enter #3", "Card exit #3"));
    EXPECT_THAT(fired, ElementsAre("down", "click"));
}

// The mouse is pointer -1, and IsPointerOverGameObject without an argument asks about it. Unlike a
// finger, the mouse stays over the panel after its release, so the exit comes only when it moves
// away.
TEST_F(EventSystemTest, MouseHoverIsPointerOverUI)
{
    Image* image = MakeImage("Panel", canvas_->transform(), {400, 300}, {100, 100});
    Record(image);
    input().SetMousePosition({10, 10});
    Frame();
    EXPECT_FALSE(events_->IsPointerOverGameObject());
    input().SetMousePosition({400, 300});
    Frame();
    EXPECT_TRUE(events_->IsPointerOverGameObject());
    input().PressMouseButton(0);
    Frame();
    input().ReleaseMouseButton(0);
    Frame();
    input().SetMousePosition({10, 10});
    Frame();
    EXPECT_FALSE(events_->IsPointerOverGameObject());
    EXPECT_THAT(log_,
        ElementsAre(
            "Panel enter #-1", "Panel down #-1", "Panel up #-1", "Panel click #-1", "Panel exit #-1"));
}

TEST_F(EventSystemTest, WorldCollidersInFrontBlockWhenAsked)
{
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = eye->AddComponent<Camera>();
    canvas_->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas_->SetWorldCamera(camera);
    // Puts the board 20 units in front of the camera, between the two wall distances used below: 5
    // is nearer and blocks, 30 is farther and does not.
    canvas_->SetPlaneDistance(20.0f);
    auto* board = GameObject::Create("Board")->AddComponent<Image>();
    board->transform()->SetParent(canvas_->transform(), false);
    Canvas::ForceUpdateCanvases();

    float wall = 5.0f;
    // Stands in for a physics query that reports a hit at distance wall. It holds a reference, so
    // assigning wall later changes the answer without registering the query again.
    GetOrAddSubsystem<UISystem>()->SetBlockingQuery3D([&wall](const Ray&, float, int32_t, float& distance) {
        distance = wall;
        return true;
    });
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Board")) << "blocking is off by default";
    raycaster_->SetBlockingObjects(GraphicRaycaster::BlockingObjects::ThreeD);
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre());
    wall = 30.0f;
    EXPECT_THAT(HitsAt({400, 300}), ElementsAre("Board"));

    // A press remembers what it hit and through which camera.
    input().BeginTouch(0, {400, 300});
    Frame();
    // Looked up by the finger's number. The press is read while the finger is still down, and it
    // reaches the board only because wall was left at 30.
    const PointerEventData* press = events_->GetComponent<StandaloneInputModule>()->GetPointerData(0);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->pressEventCamera(), camera);
    EXPECT_EQ(press->pointerPressRaycast.gameObject.get(), board->gameObject());
    // Along the ray, which starts on the near plane.
    EXPECT_NEAR(press->pointerPressRaycast.distance, 20.0f - camera->nearClipPlane(), 1e-3f);
}

TEST_F(EventSystemTest, TheFirstEnabledEventSystemIsCurrent)
{
    auto* second = GameObject::Create("Second")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), events_);
    events_->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
    events_->SetEnabled(true);
    // Enabling the first system again does not give it back its place; the one that took over
    // stays current.
    EXPECT_EQ(EventSystem::current(), second);
    // Both are enabled at this point, and turning one off and on has not registered it twice.
    EXPECT_EQ(GetOrAddSubsystem<UISystem>()->eventSystemCount(), 2);
}

} // namespace
} // namespace engine
