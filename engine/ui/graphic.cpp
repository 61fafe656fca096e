/*
 * Keeps a graphic's mesh, material and tint up to date and decides whether a ray may hit it.
 * Setters only mark state: vertex changes set a flag that Rebuild consumes, while material changes
 * raise a version number. The tint is kept out of the mesh, so AdvanceFade can change it each
 * frame without a rebuild. Activation registers the graphic with the UISystem and marks everything
 * dirty; deactivation unregisters it and stops its fade.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::SetColor(Color color)
{
    // The colour is written into the vertices, so a real change needs a new mesh.
    if (color_ != color) {
        color_ = color;
        SetVerticesDirty();
    }
}

std::shared_ptr<Material> Graphic::material() const
{
    if (material_) {
        return material_;
    }
    UISystem* ui = GetOrAddSubsystem<UISystem>();
    return ui != nullptr ? ui->defaultMaterial() : nullptr;
}

void Graphic::SetMaterial(std::shared_ptr<Material> material)
{
    // Passing null goes back to the default material. The mesh does not depend on the material
    // here, so only the material version moves.
    if (material_ != material) {
        material_ = std::move(material);
        SetMaterialDirty();
    }
}

std::shared_ptr<Texture> Graphic::mainTexture() const
{
    const std::shared_ptr<Material> drawn = material();
    return drawn ? drawn->mainTexture() : nullptr;
}

RectTransform* Graphic::rectTransform() const
{
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const
{
    return FindCanvasFrom(transform());
}

void Graphic::SetAllDirty()
{
    SetVerticesDirty();
    SetMaterialDirty();
}

bool Graphic::needsRebuild() const
{
    // Without a RectTransform there is no rectangle to fill, so this stays false and the dirty
    // flag waits until there is one.
    const RectTransform* rt = rectTransform();
    return rt != nullptr && (verticesDirty_ || rt->rectVersion() != builtRectVersion_);
}

void Graphic::Rebuild()
{
    if (!needsRebuild()) {
        return;
    }
    const RectTransform* rt = rectTransform();
    // Both marks are settled before the mesh is filled, so a SetVerticesDirty call made by
    // OnPopulateMesh or a modifier survives and causes another rebuild.
    verticesDirty_ = false;
    builtRectVersion_ = rt->rectVersion();
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    const GameObject* object = gameObject();
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        Component* component = object->GetComponentAtIndex(i);
        auto* modifier = dynamic_cast<IMeshModifier*>(component);
        if (modifier == nullptr) {
            continue;
        }
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component);
            behaviour != nullptr && !behaviour->isActiveAndEnabled()) {
            continue;
        }
        modifier->ModifyMesh(mesh_);
    }
    // Raised only after the modifiers have run, so a new version number stands for the finished
    // mesh.
    ++meshVersion_;
}

void Graphic::OnPopulateMesh(VertexHelper& vertexHelper)
{
    const Rect r = rectTransform()->rect();
    const Color32 tone(color_);
    // The indices below count from 0, which relies on Rebuild having cleared the mesh. A rectangle
    // from (-50, -20) to (50, 20) gives vertices 0 (-50, -20), 1 (-50, 20), 2 (50, 20) and 3 (50,
    // -20); the two triangles share the diagonal 0 to 2.
    vertexHelper.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), tone, Vector4(0.0f, 0.0f));
    vertexHelper.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), tone, Vector4(0.0f, 1.0f));
    vertexHelper.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), tone, Vector4(1.0f, 1.0f));
    vertexHelper.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), tone, Vector4(1.0f, 0.0f));
    vertexHelper.AddTriangle(0, 1, 2);
    vertexHelper.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const
{
    if (!isActiveAndEnabled()) {
        return false;
    }
    // Set once a group ignores its parent groups. Groups met after that are skipped, but other
    // raycast filters further up can still refuse the hit.
    bool groupsSettled = false;
    for (const Transform* at = transform(); at != nullptr; at = at->parent()) {
        const GameObject* object = at->gameObject();
        bool lastLevel = false;
        for (int32_t i = 0; i < object->componentCount(); ++i) {
            const Component* component = object->GetComponentAtIndex(i);
            if (const auto* canvas = dynamic_cast<const Canvas*>(component)) {
                // The walk ends after this object, not at once, so filters and groups beside the
                // canvas still count.
                lastLevel = lastLevel || (canvas->enabled() && canvas->overrideSorting());
                continue;
            }
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                if (groupsSettled || !group->isActiveAndEnabled()) {
                    continue;
                }
                if (!group->blocksRaycasts()) {
                    return false;
                }
                groupsSettled = group->ignoreParentGroups();
                continue;
            }
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component);
            if (filter == nullptr) {
                continue;
            }
            if (const auto* behaviour = dynamic_cast<const Behaviour*>(component);
                behaviour != nullptr && !behaviour->isActiveAndEnabled()) {
                continue;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                return false;
            }
        }
        if (lastLevel) {
            break;
        }
    }
    return true;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    if (!useRGB && !useAlpha) {
        return;
    }
    // Channels that are not fading take their current tint as the goal, so the interpolation
    // leaves them where they are.
    Color goal = target;
    if (!useRGB) {
        goal.r = tint_.r;
        goal.g = tint_.g;
        goal.b = tint_.b;
    }
    if (!useAlpha) {
        goal.a = tint_.a;
    }
    // An immediate set also keeps a zero duration out of the division in AdvanceFade.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        tint_ = goal;
        fade_.running = false;
        return;
    }
    // There is one fade at a time: a new one replaces the running one and starts from the tint as
    // it stands.
    fade_ = Fade{tint_, goal, 0.0f, duration, ignoreTimeScale, true};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    CrossFadeColor(Color(tint_.r, tint_.g, tint_.b, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::AdvanceFade(float deltaTime, float unscaledDeltaTime)
{
    if (!fade_.running) {
        return;
    }
    fade_.elapsed += fade_.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // Clamping makes the last step land on the goal even when the frame overshoots. With a
    // duration of 0.5 and 0.3 elapsed, t is 0.6, so an alpha going from 1 to 0 is at 0.4.
    const float t = Mathf::Clamp01(fade_.elapsed / fade_.duration);
    tint_ = Color::Lerp(fade_.from, fade_.to, t);
    fade_.running = t < 1.0f;
}

void Graphic::OnActivated()
{
    gameObject()->AddComponent<RectTransform>();
    if (UISystem* ui = GetOrAddSubsystem<UISystem>()) {
        ui->Add(this);
    }
    SetAllDirty();
}

void Graphic::OnDeactivated()
{
    // The tint stays where the fade left it, and activating again does not resume the fade.
    fade_.running = false;
    if (UISystem* ui = FindSubsystem<UISystem>()) {
        ui->Remove(this);
    }
}

MaskableGraphic::~MaskableGraphic() = default;

void MaskableGraphic::SetMaskable(bool value)
{
    if (maskable_ != value) {
        maskable_ = value;
        SetMaterialDirty();
    }
}

BaseMeshEffect::~BaseMeshEffect() = default;

Graphic* BaseMeshEffect::graphic() const
{
    return GetComponent<Graphic>();
}

void BaseMeshEffect::OnActivated()
{
    // Rebuild skips disabled modifiers, so switching one on or off changes the mesh. The object
    // may have no graphic.
    if (Graphic* target = graphic()) {
        target->SetVerticesDirty();
    }
}

void BaseMeshEffect::OnDeactivated()
{
    if (Graphic* target = graphic()) {
        target->SetVerticesDirty();
    }
}

} // namespace engine
