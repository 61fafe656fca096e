/*
 * Checks how an entry finds its target: starting from an object or component, it binds the
 * component of its kind on the same scene object. The tests cover choosing the kind at
 * construction, changing it later through SetTypeName, a component that is absent and an entry
 * holding a plain value.
 */
#include "framework/Core/UI/RefData.h"

#include "framework/Core/Main/FrameworkClasses.h"
#include "framework/Core/UI/BindObjectMono.h"
#include "framework/Core/UI/TabGroup.h"
#include "tests/framework/support/FrameworkTest.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace Zarvo {
namespace {

class RefDataTest : public testing::FrameworkTest { };

TEST_F(RefDataTest, AnEntryIsRetargetedToTheComponentOfItsKind)
{
    engine::GameObject* object = engine::GameObject::Create("Buy");
    auto* rect = object->AddComponent<engine::RectTransform>();
    auto* button = object->AddComponent<engine::Button>();
    auto* image = object->AddComponent<engine::Image>();
    auto* text = object->AddComponent<engine::Text>();
    struct Case {
        EComponentType kind;
        engine::Object* bound;
    };
    // Each entry is built from the same `image`, so the kind alone decides the result: kind Button
    // gives the button, SceneObject the object itself. Transform and RectTransform both give
    // `rect`, since a RectTransform is the object's transform.
    for (const Case& c : {Case{EComponentType::Button, button}, Case{EComponentType::Image, image},
             Case{EComponentType::Text, text}, Case{EComponentType::SceneObject, object},
             Case{EComponentType::Transform, rect}, Case{EComponentType::RectTransform, rect}}) {
        const RefData entry("Buy", c.kind, image);
        EXPECT_EQ(entry.GetBindObj(), c.bound) << entry.TypeName();
        EXPECT_EQ(entry.TypeName(), std::string(engine::EnumName(c.kind)));
        EXPECT_EQ(entry.GetSceneObject(), object);
    }

    RefData entry("Buy", EComponentType::Image, button);
    EXPECT_EQ(entry.GetBindObj(), image);
    // Changing the type searches again from the object now bound, here from the image to the
    // button beside it.
    entry.SetTypeName("Button");
    EXPECT_EQ(entry.GetBindObj(), button);
}

TEST_F(RefDataTest, AMissingComponentLeavesTheEntryAsItWasAndSaysWhatToAdd)
{
    engine::GameObject* object = engine::GameObject::Create("Buy");
    auto* button = object->AddComponent<engine::Button>();
    RefData entry("Buy", EComponentType::Button, object);
    entry.SetTypeName("CanvasGroup");
    EXPECT_TRUE(log().Contains("Component CanvasGroup not found on Buy, Please add CanvasGroup to Buy"));
    // A failed search keeps the earlier target instead of clearing it.
    EXPECT_EQ(entry.GetBindObj(), button);
    entry.SetTypeName("Behaviour");
    // The button is a Behaviour by class but does not count as one here. The advice names
    // BindObject, and adding a BindObjectMono is what makes the same call succeed below.
    EXPECT_TRUE(log().Contains("Component Behaviour not found on Buy, Please add BindObject to Buy"));
    EXPECT_EQ(entry.GetBindObj(), button);

    auto* bind = object->AddComponent<BindObjectMono>();
    entry.SetTypeName("Behaviour");
    EXPECT_EQ(entry.GetBindObj(), bind);

    // A class the table does not name is looked up among the registered ones.
    RegisterFrameworkClasses(runtime().classes());
    auto* group = object->AddComponent<TabGroup>();
    // Found by its full name with the namespace, which works only after the classes have been
    // registered above.
    entry.SetTypeName("Zarvo.TabGroup");
    EXPECT_EQ(entry.GetBindObj(), group);
}

TEST_F(RefDataTest, AValueEntryIsNeverRetargeted)
{
    // A boxed value has no scene object to search, so even kind Button binds nothing and writes no
    // line. The value and the type name are kept.
    const RefData entry("Price", EComponentType::Button, engine::Boxed(250));
    EXPECT_EQ(entry.GetBindObj(), nullptr);
    EXPECT_EQ(entry.GetSceneObject(), nullptr);
    EXPECT_EQ(entry.bindVal, engine::Boxed(250));
    EXPECT_EQ(entry.TypeName(), "Button");
    EXPECT_TRUE(log().lines().empty());
}

} // namespace
} // namespace Zarvo
