/*
 * Runs the extension helpers for components, transforms, vectors and graphics on small object
 * trees and checks their results. The fixture builds a chain of three objects for each test, and
 * the tests add components, children or positions to it. Destruction comes in two forms, one that
 * waits for the end of the frame and one that acts at once, so tests of the first must run a frame
 * before counting. Null parents, unknown paths, empty lists and unreadable colours are tried
 * beside the normal cases.
 */
#include "framework/Extentions/ComponentExtensions.h"
#include "framework/Extentions/Extensions.h"
#include "framework/Extentions/GraphicExtensions.h"
#include "framework/Extentions/TransformExtensions.h"
#include "framework/Extentions/VectorExtensions.h"

#include "engine/core/rect_transform.h"
#include "engine/graphics/material.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace Zarvo {
namespace {

using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;

// Not derived from any engine class, so a lookup by this type has to test what each component also
// implements. The virtual destructor makes the type polymorphic, which a dynamic cast from it
// needs.
class IHighlight {
public:
    virtual ~IHighlight() = default;
};

// Glow is found through the interface and Tag is not, so Tag serves as the counterexample in the
// lookups.
class Glow : public engine::Behaviour, public IHighlight { };
class Tag : public engine::Behaviour { };

class ExtensionsTest : public testing::FrameworkTest {
protected:
    // A root with a child with a grandchild.
    GameObject* root = GameObject::Create("Root");
    // Members are initialized in the order they are declared, and each one uses the one before it
    // as parent. Reordering them would pass an uninitialized pointer.
    GameObject* child = Child(root, "Child");
    GameObject* grandchild = Child(child, "Grandchild");

    static GameObject* Child(GameObject* parent, const char* name)
    {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(parent->transform(), false);
        return object;
    }
};

TEST_F(ExtensionsTest, GetOrAddAddsAComponentOnlyWhenThereIsNone)
{
    Tag* first = ComponentExtensions::GetOrAdd<Tag>(root);
    EXPECT_EQ(ComponentExtensions::GetOrAdd<Tag>(root), first);
    // The transform form looks at the object the transform belongs to, so it finds the same
    // component and adds no second one.
    EXPECT_EQ(ComponentExtensions::GetOrAdd<Tag>(root->transform()), first);
    EXPECT_EQ(root->GetComponents<Tag>().size(), 1u);
}

TEST_F(ExtensionsTest, ChildrenAreAddedNamedAndParented)
{
    GameObject* loose = GameObject::Create("Loose");
    // The parent is returned, not the added child, so calls can be chained on the parent.
    EXPECT_EQ(ComponentExtensions::AddChild(root, loose, false), root);
    EXPECT_EQ(loose->transform()->parent(), root->transform());

    Tag* tag = ComponentExtensions::AddChild<Tag>(root);
    // Without a given name, the new object takes the name of the component's class.
    EXPECT_EQ(tag->gameObject()->name(), "Tag");
    EXPECT_EQ(tag->transform()->parent(), root->transform());
    // A null parent is accepted: the object is still made, with its component, at the top level.
    EXPECT_EQ(ComponentExtensions::AddChild<Tag>(nullptr, "Alone")->transform()->parent(), nullptr);

    // Classes have to be registered before Find can supply the descriptors by which AddChild
    // creates components at run time.
    runtime().classes().Register<Tag>();
    runtime().classes().Register<Glow>();
    GameObject* made = ComponentExtensions::AddChild(
        root, {runtime().classes().Find<Tag>(), runtime().classes().Find<Glow>()});
    EXPECT_EQ(made->name(), "Game Object");
    EXPECT_NE(made->GetComponent<Tag>(), nullptr);
    EXPECT_NE(made->GetComponent<Glow>(), nullptr);
    EXPECT_EQ(made->transform()->parent(), root->transform());
}

TEST_F(ExtensionsTest, ALoadedChildIsACopyOfThePrefabUnderTheParent)
{
    // The prefab is registered as a factory under its path. The "(Clone)" suffix below shows that
    // the caller receives a copy of what the factory makes.
    engine::Resources::RegisterPrefab("UI/Row", [] { return GameObject::Create("Row"); });
    GameObject* row = ComponentExtensions::LoadChild(root->transform(), "UI/Row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name(), "Row(Clone)");
    EXPECT_EQ(row->transform()->parent(), root->transform());
    // The cast selects the GameObject form; a bare nullptr would fit the Transform form just as
    // well. With no parent, the copy ends up at the top level.
    EXPECT_EQ(
        ComponentExtensions::LoadChild(static_cast<GameObject*>(nullptr), "UI/Row")->transform()->parent(),
        nullptr);
    EXPECT_EQ(ComponentExtensions::LoadChild(root, "UI/Missing"), nullptr);
}

TEST_F(ExtensionsTest, AncestryWalksUpParentByParent)
{
    // The walk starts at the parent, so a transform does not count as its own ancestor.
    EXPECT_FALSE(ComponentExtensions::IsParentedBy(child->transform(), child->transform()));
    EXPECT_TRUE(ComponentExtensions::IsParentedBy(grandchild->transform(), root->transform()));
    EXPECT_TRUE(ComponentExtensions::IsParentedBy(grandchild->transform(), child->transform()));
    EXPECT_FALSE(ComponentExtensions::IsParentedBy(root->transform(), grandchild->transform()));
    // Two unrelated trees: the walk runs out of parents without a match and answers false.
    EXPECT_FALSE(
        ComponentExtensions::IsParentedBy(root->transform(), GameObject::Create("Other")->transform()));
}

TEST_F(ExtensionsTest, ComponentsAreFoundByClassOrInterface)
{
    // Tag is added first, so the interface lookup has to pass over a component that does not match
    // before it reaches Glow.
    root->AddComponent<Tag>();
    Glow* glow = root->AddComponent<Glow>();
    Glow* deep = grandchild->AddComponent<Glow>();
    EXPECT_EQ(ComponentExtensions::GetComponentOrInterface<IHighlight>(root), glow);
    // The child has no Glow itself, though its parent and its own child do. The single lookup
    // searches neither up nor down.
    EXPECT_EQ(ComponentExtensions::GetComponentOrInterface<IHighlight>(child->transform()), nullptr);
    EXPECT_TRUE(ComponentExtensions::HasComponentOrInterface<IHighlight>(root->transform()));
    EXPECT_FALSE(ComponentExtensions::HasComponentOrInterface<IHighlight>(child));
    EXPECT_THAT(ComponentExtensions::GetAllComponentsOrInterfaces<IHighlight>(root), ElementsAre(glow));
    EXPECT_THAT(ComponentExtensions::GetAllComponentsOrInterfacesInChildren<IHighlight>(root),
        ElementsAre(glow, deep));
    // The search through children skips inactive objects, so the deeper Glow drops out although it
    // still exists.
    grandchild->SetActive(false);
    EXPECT_THAT(
        ComponentExtensions::GetAllComponentsOrInterfacesInChildren<IHighlight>(root), ElementsAre(glow));
}

TEST_F(ExtensionsTest, ChildrenAreDestroyedAtTheEndOfTheFrameOrAtOnce)
{
    for (const char* name : {"A", "B", "C"}) {
        Child(child, name);
    }
    // Three new objects beside the fixture's Grandchild make four.
    ASSERT_EQ(child->transform()->childCount(), 4);
    TransformExtensions::DestroyAllChildren(child);
    // Destruction is only scheduled, so code that runs in the same frame still counts the old
    // children.
    EXPECT_EQ(child->transform()->childCount(), 4);
    Frame();
    EXPECT_EQ(child->transform()->childCount(), 0);

    Child(root, "D");
    // Takes effect before the call returns, with no frame needed. The fixture's child is among the
    // destroyed objects, so neither it nor grandchild may be used after this.
    ComponentExtensions::DestroyAllChildrenImmediately(root);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(ExtensionsTest, ActivationAndTransformHelpers)
{
    Tag* tag = child->AddComponent<Tag>();
    ComponentExtensions::Deactivate(tag);
    EXPECT_FALSE(child->activeSelf());
    ComponentExtensions::Activate(tag);
    EXPECT_TRUE(child->activeSelf());

    // The root stands away from the origin so that resetting in its space and in world space give
    // different results.
    root->transform()->SetPosition({1, 2, 3});
    child->transform()->SetLocalPosition({4, 5, 6});
    child->transform()->SetLocalScale({2, 2, 2});
    // Self clears the local position, which puts the child exactly on its parent at (1, 2, 3), and
    // sets the scale back to one.
    TransformExtensions::Reset(child->transform(), engine::Space::Self);
    EXPECT_EQ(child->transform()->position(), root->transform()->position());
    EXPECT_EQ(child->transform()->localScale(), Vector3::one);
    TransformExtensions::Reset(child->transform(), engine::Space::World);
    EXPECT_EQ(child->transform()->position(), Vector3::zero);

    // Both setters work on the world position. Setting the local x to 7 would give a world x of 8,
    // because the root is at x 1.
    TransformExtensions::SetX(child->transform(), 7);
    TransformExtensions::SetZ(child->transform(), 9);
    EXPECT_EQ(child->transform()->position(), Vector3(7, 0, 9));

    GameObject* second = Child(root, "Second");
    // Bottom is sibling index 0 and top is the last index, here 1 because the root has two
    // children.
    TransformExtensions::SetBottomSibling(second->transform());
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 0);
    TransformExtensions::SetTopSibling(second->transform());
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);

    GameObject* other = GameObject::Create("Other");
    TransformExtensions::SetParent(other->transform(), root->transform());
    EXPECT_EQ(other->transform()->parent(), root->transform());

    engine::RectTransform* rect = other->AddComponent<engine::RectTransform>();
    // An anchored position has two axes, so the z of 30 is dropped.
    TransformExtensions::SetPosRect(rect, {10, 20, 30});
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(10, 20));
    EXPECT_EQ(TransformExtensions::GetRectTransform(rect), rect);
    // A plain transform gives null instead of being converted, so callers have to check the
    // result.
    EXPECT_EQ(TransformExtensions::GetRectTransform(child->transform()), nullptr);

    std::vector<GameObject*> objects{child, second};
    TransformExtensions::DeActiveAllObjects(objects);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(ExtensionsTest, TheClosestTransformIsTheFirstOfTheNearest)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    // B and C are both 2 away from the origin and A is 5 away. The tie goes to B because it comes
    // first in the list, so the result depends on the list's order.
    a->transform()->SetPosition({5, 0, 0});
    b->transform()->SetPosition({0, 2, 0});
    c->transform()->SetPosition({0, -2, 0});
    const std::vector<engine::Transform*> all{a->transform(), b->transform(), c->transform()};
    EXPECT_EQ(TransformExtensions::GetClosest(Vector3::zero, all), b->transform());
    EXPECT_EQ(TransformExtensions::GetClosest(Vector3::zero, {}), nullptr);
}

TEST_F(ExtensionsTest, CreateGOMakesANamedChildOnceAndReportsADuplicate)
{
    GameObject* made = Extensions::CreateGO(GameObject::Create("Slot"), root->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Slot");
    EXPECT_EQ(made->transform()->parent(), root->transform());

    // A child with the same name already exists, so that child is returned and an error is logged.
    // The caller gets a usable object either way.
    EXPECT_EQ(Extensions::CreateGO(GameObject::Create("Slot"), root->transform()), made);
    EXPECT_EQ(Extensions::CreateGO(made, nullptr), nullptr);
    // Exactly two errors in this order, so the first, successful call logged none.
    const auto errors = log().lines(engine::LogType::Error);
    EXPECT_THAT(
        errors, ElementsAre("GameObject with name Slot already exists in parent Root", "Parent is null"));
}

TEST_F(ExtensionsTest, VectorOperations)
{
    EXPECT_FLOAT_EQ(VectorExtensions::Remap(5, 0, 10, 0, 100), 50.0f);
    // Values outside the source range are extrapolated, not clamped: 15 of 0..10 becomes 150 of
    // 0..100.
    EXPECT_FLOAT_EQ(VectorExtensions::Remap(15, 0, 10, 0, 100), 150.0f);
    const Vector3 v{1, 2, 3};
    // An empty optional keeps the component, so only y changes here, and a call with no values
    // returns the vector as it was.
    EXPECT_EQ(VectorExtensions::With(v, std::nullopt, 9.0f), Vector3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::With(v), v);
    EXPECT_EQ(VectorExtensions::WithX(v, 0), Vector3(0, 2, 3));
    EXPECT_EQ(VectorExtensions::WithY(v, 0), Vector3(1, 0, 3));
    EXPECT_EQ(VectorExtensions::WithZ(v, 0), Vector3(1, 2, 0));
    // The omitted y adds nothing: (1 + 1, 2, 3 - 3) is (2, 2, 0).
    EXPECT_EQ(VectorExtensions::Add(v, 1.0f, std::nullopt, -3.0f), Vector3(2, 2, 0));
}

TEST_F(ExtensionsTest, GraphicColoursAndFades)
{
    engine::Image* image = GameObject::Create("Card")->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    // Returns the graphic it was given, so calls can be chained. Red, green and blue are left as
    // they were.
    EXPECT_EQ(GraphicExtensions::ChangeAlpha(image, 0.5f), image);
    EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    GraphicExtensions::SetImageFade(image, 0.25f);
    EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(GraphicExtensions::WithA(engine::Color::red, 0.0f), engine::Color(1, 0, 0, 0));

    // The last two digits are the alpha: hex 80 is 128, hence 128 / 255 and not exactly one half.
    GraphicExtensions::SetColorHex(image, "#FF000080");
    EXPECT_EQ(image->color(), engine::Color(1, 0, 0, 128.0f / 255.0f));
    // Text that cannot be read as a colour sets white rather than leaving the previous red in
    // place.
    GraphicExtensions::SetColorHex(image, "not a colour");
    EXPECT_EQ(image->color(), engine::Color::white);

    engine::CanvasGroup* group = image->gameObject()->AddComponent<engine::CanvasGroup>();
    GraphicExtensions::SetCanvasGroupFade(group, 0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);

    auto* label = GameObject::Create("Label")->AddComponent<engine::Text>();
    label->SetColor(engine::Color(1, 1, 0, 1));
    GraphicExtensions::SetTextFade(label, 0.5f);
    EXPECT_EQ(label->color(), engine::Color(1, 1, 0, 0.5f));
    // Held through the base type, so both fade helpers below are tried on the general rich text
    // class and not on the UI one.
    engine::RichText* rich = GameObject::Create("Rich")->AddComponent<engine::UIRichText>();
    GraphicExtensions::SetTextFade(rich, 0.2f);
    EXPECT_FLOAT_EQ(rich->color().a, 0.2f);
    GraphicExtensions::SetTextMeshFade(rich, 0.7f);
    EXPECT_FLOAT_EQ(rich->color().a, 0.7f);

    // Two separate materials, so the checks below prove that the whole list is coloured and not
    // just its first entry.
    const std::vector<std::shared_ptr<engine::Material>> materials{
        std::make_shared<engine::Material>("Standard"), std::make_shared<engine::Material>("Standard")};
    GraphicExtensions::SetColorMaterials(materials, "_TintColor", engine::Color::green);
    EXPECT_EQ(materials[0]->GetColor("_TintColor"), engine::Color::green);
    EXPECT_EQ(materials[1]->GetColor("_TintColor"), engine::Color::green);
}

} // namespace
} // namespace Zarvo
