#pragma once
// One named reference of a reference holder: a name bound either to an object (a scene object or
// one of its components) or to a plain value.

#include "engine/core/boxed.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace Zarvo {

// The kind of component an entry binds; each name is that component's class (RichText: the
// rich-text text component; Behaviour: Zarvo::BindObjectMono; SceneObject: the scene object).
enum class EComponentType : int32_t {
    ScrollRect = 0,
    Button = 1,
    Image = 2,
    Text = 3,
    RichText = 4,
    Tab = 5,
    Toggle = 6,
    Dropdown = 7,
    InputField = 8,
    LayoutGroup = 9,
    RawImage = 10,
    Camera = 11,
    CanvasGroup = 12,
    Slider = 13,
    RectTransform = 14,
    Transform = 15,
    Animator = 16,
    Behaviour = 17,
    SceneObject = 18,
};
LANESPLIT_ENUM_NAMES(EComponentType, ScrollRect, Button, Image, Text, RichText, Tab, Toggle, Dropdown,
    InputField, LayoutGroup, RawImage, Camera, CanvasGroup, Slider, RectTransform, Transform, Animator,
    Behaviour, SceneObject)

struct RefData {
    RefData() = default;
    // A value reference (never re-targeted).
    RefData(std::string name, EComponentType kind, engine::Boxed bindVal = {});
    // An object reference, re-targeted to the component of `kind` on the object's scene object.
    RefData(std::string name, EComponentType kind, engine::Object* bindObj);

    // The kind's name. Setting it re-targets an object reference: SceneObject binds the scene
    // object, Transform its transform, Behaviour its BindObjectMono, any other kind its component
    // of that class; when there is none the entry stays as it was, with an error line.
    const std::string& TypeName() const { return typeName; }
    void SetTypeName(std::string value);
    engine::Object* GetBindObj() const { return bindObj.get(); }
    // The bound object itself when it is a scene object, its object when it is a component, else
    // nullptr.
    engine::GameObject* GetSceneObject() const;

    std::string name;
    engine::Ref<engine::Object> bindObj;
    engine::Boxed bindVal;
    std::string typeName;
    bool hasVal = false;

private:
    void Retarget();
};

} // namespace Zarvo
