/*
 * Keeps an entry's object binding in step with its kind name. The two constructors that take a
 * kind go through SetTypeName and so through Retarget, which works out the scene object behind the
 * current binding, looks up the component of that kind on it and stores the result in bindObj. An
 * entry with no bound object only records the name. Writing typeName directly moves nothing, so a
 * change of kind has to go through SetTypeName.
 */
#include "framework/Core/UI/RefData.h"

#include "framework/Core/UI/BindObjectMono.h"
#include "framework/Core/UI/Tab.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/text/rich_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

#include <optional>
#include <utility>

namespace Zarvo {

namespace {

// A missing component comes back as a null pointer, which the cast passes on as null.
template <typename T>
engine::Object* Find(const engine::GameObject& object)
{
    return dynamic_cast<engine::Object*>(object.GetComponent<T>());
}

// The component of `kind` on the object; nullptr when it has none.
engine::Object* ComponentOfKind(const engine::GameObject& object, EComponentType kind)
{
    switch (kind) {
    case EComponentType::ScrollRect:
        return Find<engine::ScrollRect>(object);
    case EComponentType::Button:
        return Find<engine::Button>(object);
    case EComponentType::Image:
        return Find<engine::Image>(object);
    case EComponentType::Text:
        return Find<engine::Text>(object);
    case EComponentType::RichText:
        return Find<engine::RichText>(object);
    case EComponentType::Tab:
        return Find<Tab>(object);
    case EComponentType::Toggle:
        return Find<engine::Toggle>(object);
    case EComponentType::Dropdown:
        return Find<engine::Dropdown>(object);
    case EComponentType::InputField:
        return Find<engine::InputField>(object);
    case EComponentType::LayoutGroup:
        return Find<engine::LayoutGroup>(object);
    case EComponentType::RawImage:
        return Find<engine::RawImage>(object);
    case EComponentType::Camera:
        return Find<engine::Camera>(object);
    case EComponentType::CanvasGroup:
        return Find<engine::CanvasGroup>(object);
    case EComponentType::Slider:
        return Find<engine::Slider>(object);
    case EComponentType::RectTransform:
        return Find<engine::RectTransform>(object);
    case EComponentType::Transform:
        return object.transform();
    case EComponentType::Animator:
        return Find<engine::Animator>(object);
    case EComponentType::Behaviour:
        return Find<BindObjectMono>(object);
    case EComponentType::SceneObject:
        // The parameter is const only for the lookup; the binding stores a mutable object, so the
        // const is taken off again.
        return const_cast<engine::GameObject*>(&object);
    }
    // Reached only by a number outside the enumerators, since each named kind returns above.
    return nullptr;
}

} // namespace

RefData::RefData(std::string name_, EComponentType kind, engine::Boxed bindVal_)
    : name(std::move(name_))
    , bindVal(std::move(bindVal_))
    , hasVal(true)
{
    SetTypeName(std::string(engine::EnumName(kind)));
}

RefData::RefData(std::string name_, EComponentType kind, engine::Object* bindObj_)
    : name(std::move(name_))
    , bindObj(bindObj_)
{
    // bindObj is already set by the initialiser list, which Retarget relies on to reach the scene
    // object.
    SetTypeName(std::string(engine::EnumName(kind)));
}

void RefData::SetTypeName(std::string value)
{
    typeName = std::move(value);
    Retarget();
}

engine::GameObject* RefData::GetSceneObject() const
{
    engine::Object* bound = bindObj.get();
    if (auto* object = dynamic_cast<engine::GameObject*>(bound)) {
        return object;
    }
    if (auto* component = dynamic_cast<engine::Component*>(bound)) {
        return component->gameObject();
    }
    return nullptr;
}

void RefData::Retarget()
{
    // Null also when the bound object is neither a scene object nor a component; the kind name is
    // then stored without a lookup.
    const engine::GameObject* object = GetSceneObject();
    if (object == nullptr) {
        return;
    }
    // A kind the table does not name is looked up among the registered component classes.
    const std::optional<EComponentType> kind = engine::EnumParse<EComponentType>(typeName);
    // The search starts from the scene object, not the bound component, so the kind can change
    // repeatedly: an entry bound to a Button and set to Image takes the Image on the same object.
    engine::Object* found = kind ? ComponentOfKind(*object, *kind) : object->GetComponent(typeName);
    if (found == nullptr) {
        // An empty kind compares unequal to Behaviour, so a class outside the enum is reported
        // under its own name.
        const std::string missing = kind == EComponentType::Behaviour ? std::string("BindObject") : typeName;
        engine::Debug::LogError("Component " + typeName + " not found on " + object->name() + ", Please add "
                + missing + " to " + object->name(),
            object);
        // bindObj keeps its earlier target, while typeName already holds the new name.
        return;
    }
    bindObj = found;
}

} // namespace Zarvo
