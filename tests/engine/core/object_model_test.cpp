/*
 * Runs the engine's object model under a headless fixture: small component classes are attached to
 * game objects, then looked up by base class, interface, name or tag, reparented, boxed and
 * destroyed. The fixture supplies the runtime, whose active scene, class registry and captured log
 * the tests read back. A refused operation is checked twice, by the unchanged state or null result
 * and by the single error line in the log. Raw pointers stand for identity in comparisons, while
 * Ref watches objects that die during a test.
 */
#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/scene.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The values leave gaps on purpose for the boxing test: 4 has a registered name and prints as
// High, while 9 has none and falls back to its number.
enum class Gear : int32_t {
    Low = 1,
    High = 4
};
LANESPLIT_ENUM_NAMES(Gear, Low, High)
enum class Unnamed : int32_t {
    // No names are registered for this enumeration, so its boxed text is the number 7.
    A = 7
};

// Has no engine base class, so finding a component by it means crossing from the component to an
// unrelated second base.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int health() const = 0;
};

class Vehicle : public Behaviour { };

class Car : public Vehicle, public IDamageable {
public:
    int health() const override { return 3; }
};

class Bike : public Vehicle { };

using ObjectModelTest = lanesplit::testing::HeadlessTest;

TEST_F(ObjectModelTest, LookupsFollowIsAAndCreationOrder)
{
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    // The order of these three calls matters: car is created before car2 although its host is the
    // younger object, so the scene-wide result {car, car2} can only follow component creation, not
    // host creation.
    auto* bike = first->AddComponent<Bike>();
    auto* car = second->AddComponent<Car>();
    auto* car2 = first->AddComponent<Car>();

    EXPECT_EQ(first->GetComponent<Vehicle>(), bike);
    // The bike comes first on this object but is not an IDamageable, so the lookup has to pass
    // over it.
    EXPECT_EQ(first->GetComponent<IDamageable>(), car2);
    EXPECT_EQ(first->GetComponents<Vehicle>(), (std::vector<Vehicle*>{bike, car2}));
    EXPECT_EQ(Object::FindObjectsOfType<Car>(), (std::vector<Car*>{car, car2}));
    EXPECT_EQ(Object::FindObjectsOfType<IDamageable>().size(), 2u);
    EXPECT_EQ(Object::FindObjectOfType<Vehicle>(), bike);

    // Deactivating the host is enough to hide its component from the default search and the host
    // itself from a search by name; passing true brings the component back in its old place.
    second->SetActive(false);
    EXPECT_EQ(Object::FindObjectsOfType<Car>(), (std::vector<Car*>{car2}));
    EXPECT_EQ(Object::FindObjectsOfType<Car>(true), (std::vector<Car*>{car, car2}));
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(GameObject::Find("First"), first);
}

TEST_F(ObjectModelTest, ChildrenLookupsAndTransformPaths)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel");
    GameObject* button = GameObject::Create("Button");
    GameObject* hidden = GameObject::Create("Hidden");
    panel->transform()->SetParent(root->transform());
    button->transform()->SetParent(panel->transform());
    hidden->transform()->SetParent(panel->transform());
    hidden->SetActive(false);
    auto* onButton = button->AddComponent<Bike>();
    auto* onHidden = hidden->AddComponent<Car>();
    hidden->SetTag("Player");

    // The path starts below the transform it is called on, so "Root" is not part of it.
    EXPECT_EQ(root->transform()->Find("Panel/Button"), button->transform());
    EXPECT_EQ(root->transform()->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Vehicle>(), onButton);
    // The only Car sits on the inactive child, hence null without the flag.
    EXPECT_EQ(root->GetComponentInChildren<Car>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Car>(true), onHidden);
    EXPECT_EQ(root->GetComponentsInChildren<Vehicle>(true).size(), 2u);
    // The upward search begins at the object itself, so the button's own transform wins over the
    // panel's.
    EXPECT_EQ(button->GetComponentInParent<Transform>(), button->transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr); // inactive

    EXPECT_EQ(button->transform()->GetSiblingIndex(), 0);
    // Button was parented first and holds index 0; moving it last shifts Hidden down to 0, which
    // shows that inactive children keep a place in the sibling order.
    button->transform()->SetAsLastSibling();
    EXPECT_EQ(panel->transform()->GetChild(0), hidden->transform());
    EXPECT_EQ(button->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(button->scene(), runtime().activeScene());
}

TEST_F(ObjectModelTest, ReparentingKeepsTheWorldPoseAndRefusesCycles)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform()->SetPosition(Vector3(10, 0, 0));
    a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    a->transform()->SetLocalScale(Vector3(2, 2, 2));
    b->transform()->SetPosition(Vector3(10, 0, 5));

    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->position(), Vector3(10, 0, 5));
    // The world offset from a is (0, 0, 5). Undoing a's 90 degree yaw turns it into (-5, 0, 0),
    // and dividing by a's scale of 2 gives -2.5.
    EXPECT_EQ(b->transform()->localPosition(), Vector3(-2.5f, 0, 0))
        << b->transform()->localPosition().ToString();
    EXPECT_EQ(b->transform()->lossyScale(), Vector3::one);
    EXPECT_EQ(runtime().activeScene()->rootCount(), 1);

    // b is already a child of a, so accepting this would close a loop. The call must leave a at
    // the root and log one error.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(log().lines(LogType::Error).size(), 1u);

    // With false the local values are kept instead of the world pose, so the old local position
    // (-2.5, 0, 0) becomes the world position.
    b->transform()->SetParent(nullptr, false);
    EXPECT_EQ(b->transform()->position(), Vector3(-2.5f, 0, 0));
    EXPECT_EQ(runtime().activeScene()->rootCount(), 2);
}

TEST_F(ObjectModelTest, TextFormsAndClassRegistry)
{
    GameObject* host = GameObject::Create("Host");
    auto* car = host->AddComponent<Car>();
    EXPECT_EQ(host->ToString(), "Host (GameObject)");
    EXPECT_EQ(host->transform()->ToString(), "Host (Transform)");
    EXPECT_NE(car->GetInstanceID(), host->GetInstanceID());

    // Registers the class under a qualified name with one mark; afterwards both "Bike" and
    // "Game.Bike" lead to it.
    runtime().classes().Register<Bike>({"vehicle"}, "Game.Bike");
    EXPECT_EQ(runtime().classes().Find("Bike")->qualifiedName, "Game.Bike");
    Component* added = host->AddComponent("Game.Bike");
    ASSERT_NE(added, nullptr);
    EXPECT_NE(dynamic_cast<Bike*>(added), nullptr);
    EXPECT_EQ(host->GetComponent("Bike"), added);
    EXPECT_EQ(runtime().classes().WithMark("vehicle").size(), 1u);
    // An unregistered name yields null and one logged error, not an exception.
    EXPECT_EQ(host->AddComponent("Nope"), nullptr);
    EXPECT_EQ(log().lines(LogType::Error).size(), 1u);
}

TEST_F(ObjectModelTest, BoxedTextForms)
{
    GameObject* host = GameObject::Create("Host");
    Ref<GameObject> ref = host;
    // Floating-point rows pin the shortest text that still identifies the value, with an exponent
    // of at least two digits for the very small and very large ones.
    const struct {
        Boxed value;
        const char* text;
    } cases[] = {
        {Boxed(), ""},
        {Boxed(true), "True"},
        {Boxed(false), "False"},
        {Boxed(42), "42"},
        {Boxed(0.1f), "0.1"},
        {Boxed(2.5), "2.5"},
        {Boxed(1e-7f), "1E-07"},
        {Boxed(1e15), "1E+15"},
        {Boxed(123456.0f), "123456"},
        {Boxed("text"), "text"},
        {Boxed(Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)"},
        {Boxed(Color::red), "RGBA(1.000, 0.000, 0.000, 1.000)"},
        {Boxed(host), "Host (GameObject)"},
        {Boxed(Gear::High), "High"},
        {Boxed(static_cast<Gear>(9)), "9"},
        {Boxed(Unnamed::A), "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
    }
    // A box made from a scene object does not keep it alive: once the host is destroyed the box
    // reads as null and prints like an empty one.
    Boxed boxedHost(host);
    Object::DestroyImmediate(host);
    EXPECT_TRUE(boxedHost.IsNull());
    EXPECT_EQ(boxedHost.ToString(), "");
    EXPECT_EQ(Boxed(3).ValueOr<int32_t>(0), 3);
    // A string is not converted to a number, so the fallback 7 comes back.
    EXPECT_EQ(Boxed("x").ValueOr<int32_t>(7), 7);
    // An enumeration keeps its number and says it is one.
    EXPECT_EQ(Boxed(Gear::High).ValueOr<int64_t>(0), 4);
    EXPECT_TRUE(Boxed(Gear::Low).IsEnum());
    EXPECT_FALSE(Boxed(int64_t{1}).IsEnum());
}

TEST_F(ObjectModelTest, ABoxedRecordLivesAsLongAsItsLastBox)
{
    // A record handed over in a data array, not a scene object.
    class Record : public Object {
    public:
        explicit Record(std::string name)
            : Object(std::move(name))
        {
        }
    };
    auto record = std::make_shared<Record>("Setup");
    // The watcher must be set up before the move below empties the shared pointer; it does not
    // count as an owner.
    Ref<Object> watch(record.get());
    std::vector<Boxed> data{Boxed(std::move(record))};
    EXPECT_EQ(data[0].AsObject(), watch.get());
    EXPECT_TRUE(data[0].ToString().starts_with("Setup ("));
    {
        const std::vector<Boxed> copy = data;
        // Clearing the vector drops one box and leaves the copy as the last owner until the inner
        // scope ends, when the watcher must turn false.
        data.clear();
        ASSERT_TRUE(watch) << "the copy keeps it";
        EXPECT_EQ(copy[0], Boxed(watch.get()));
    }
    EXPECT_FALSE(watch);
}

TEST_F(ObjectModelTest, LayersOutsideTheRangeAreRefused)
{
    GameObject* host = GameObject::Create("Host");
    host->SetLayer(31);
    // 31 is the highest layer accepted; 32 is ignored and the earlier value stays.
    host->SetLayer(32);
    EXPECT_EQ(host->layer(), 31);
    EXPECT_EQ(log().lines(LogType::Error).size(), 1u);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(ObjectModelTest, ARectTransformTakesThePlaceOfTheTransform)
{
    GameObject* parent = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel");
    GameObject* label = GameObject::Create("Label");
    panel->transform()->SetParent(parent->transform());
    label->transform()->SetParent(panel->transform());
    panel->transform()->SetLocalPosition(Vector3(1, 2, 3));
    // Held as a Ref because adding the RectTransform destroys this transform; a raw pointer kept
    // across that call would dangle.
    Ref<Transform> old = panel->transform();

    auto* rect = panel->AddComponent<RectTransform>();
    EXPECT_EQ(panel->transform(), rect);
    EXPECT_FALSE(old);
    EXPECT_EQ(panel->AddComponent<RectTransform>(), rect);
    // The replacement takes over the local position and the links in both directions: its parent,
    // its slot among the parent's children, and its own child. The component count stays 1 because
    // nothing is added beside it.
    EXPECT_EQ(rect->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(rect->parent(), parent->transform());
    EXPECT_EQ(parent->transform()->GetChild(0), rect);
    EXPECT_EQ(label->transform()->parent(), rect);
    EXPECT_EQ(panel->GetComponent<Transform>(), rect);
    EXPECT_EQ(panel->componentCount(), 1);
}

TEST_F(ObjectModelTest, LayerNames)
{
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Traffic"), -1);
    LayerMask::SetLayerName(8, "Traffic");
    EXPECT_EQ(LayerMask::NameToLayer("Traffic"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Traffic");
    // Bits 0 and 8 give 1 + 256 = 257; the unknown name adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Traffic", "Nope"}), (1 << 0) | (1 << 8));
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

} // namespace
} // namespace engine
