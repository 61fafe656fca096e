/*
 * Finds which graphics of one canvas lie under a pointer and appends them to a result list shared
 * with other raycasters. Raycast first sets up a Query with the camera, ray and nearest blocking
 * distance, then makes sure the cached list of graphics is current. Build and Visit record that
 * list together with the shape of the tree they walked, and SameShape later repeats the walk to
 * detect changes. The two walks must therefore skip and stop at the same nodes. Test then checks
 * each graphic, and the surviving hits are sorted by draw depth.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Looks at the enabled flag alone; Visit has already turned away inactive objects.
const Canvas* EnabledCanvasOn(const GameObject* object)
{
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        const auto* canvas = dynamic_cast<const Canvas*>(object->GetComponentAtIndex(i));
        if (canvas != nullptr && canvas->enabled() && !canvas->destroyed()) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace

// What stays the same for every graphic tested in one raycast. The infinite hitDistance means
// nothing blocks the ray.
struct GraphicRaycaster::Query {
    const Canvas* canvas = nullptr;
    const Canvas* sortingRoot = nullptr;
    const Camera* camera = nullptr;
    Vector2 point{};
    Ray ray{};
    // Hits at this distance or beyond are behind something in the world.
    float hitDistance = std::numeric_limits<float>::infinity();
    int32_t sortingOrder = 0;
};

BaseRaycaster::~BaseRaycaster() = default;

void BaseRaycaster::OnActivated()
{
    if (UISystem* ui = GetOrAddSubsystem<UISystem>()) {
        ui->Add(this);
    }
}

void BaseRaycaster::OnDeactivated()
{
    // Looks the subsystem up without creating it, since there is nothing to leave if it does not
    // exist.
    if (UISystem* ui = FindSubsystem<UISystem>()) {
        ui->Remove(this);
    }
}

GraphicRaycaster::~GraphicRaycaster() = default;

Canvas* GraphicRaycaster::canvas() const
{
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const
{
    const Canvas* own = canvas();
    if (own == nullptr) {
        return nullptr;
    }
    switch (own->renderMode()) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return own->worldCamera();
    case RenderMode::WorldSpace:
        break;
    }
    Camera* camera = own->worldCamera();
    return camera != nullptr ? camera : Camera::main();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results)
{
    const Canvas* own = canvas();
    if (own == nullptr || !own->isActiveAndEnabled()) {
        return;
    }
    Query query;
    query.canvas = own;
    query.sortingRoot = own->sortingRoot();
    query.camera = eventCamera();
    query.point = eventData.position;
    query.ray = RectTransformUtility::ScreenPointToRay(query.camera, query.point);
    query.sortingOrder = own->sortingOrder();
    if (query.camera != nullptr) {
        // A camera only sees its own rectangle of the screen.
        const Vector3 viewport
            = query.camera->ScreenToViewportPoint(Vector3(query.point.x, query.point.y, 0.0f));
        // Viewport coordinates run from 0 to 1 across the camera's rectangle, edges included.
        if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) {
            return;
        }
        const UISystem* ui = FindSubsystem<UISystem>();
        const float reach = query.camera->farClipPlane() - query.camera->nearClipPlane();
        const auto block = [&](const UISystem::BlockingQuery& blocker) {
            float distance = 0.0f;
            if (blocker && blocker(query.ray, reach, blockingMask_, distance)) {
                // Keeps the nearer blocker when both worlds are asked: with a 3D hit at 8 and a 2D
                // hit at 5, graphics at distance 5 or more are dropped.
                query.hitDistance = Mathf::Min(query.hitDistance, distance);
            }
        };
        if (ui != nullptr
            && (blockingObjects_ == BlockingObjects::ThreeD || blockingObjects_ == BlockingObjects::All)) {
            block(ui->blockingQuery3D());
        }
        if (ui != nullptr
            && (blockingObjects_ == BlockingObjects::TwoD || blockingObjects_ == BlockingObjects::All)) {
            block(ui->blockingQuery2D());
        }
    }
    // Hits already in the list belong to others, so sorting and numbering start here. If three
    // were present, this raycaster's first hit sits at position 3 and gets index 0.
    const size_t first = results.size();
    Transform* root = query.sortingRoot->transform();
    const UISystem* ui = engine::FindSubsystem<UISystem>();
    const uint64_t structure = ui != nullptr ? ui->structureVersion() : 0;
    if (!ListIsCurrent(root, structure)) {
        Build(root, own, structure);
    }
    for (const Entry& entry : graphics_) {
        // Checked again on each raycast, because an entry's graphic may be gone or disabled since
        // the list was built.
        if (Graphic* graphic = entry.graphic.get(); graphic != nullptr && graphic->isActiveAndEnabled()) {
            Test(graphic, entry.depth, query, results);
        }
    }
    // Front first: the last drawn comes first.
    std::sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
        [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    for (size_t i = first; i < results.size(); ++i) {
        results[i].index = static_cast<int32_t>(i - first);
    }
}

bool GraphicRaycaster::ListIsCurrent(const Transform* root, uint64_t structure)
{
    if (!built_ || root != builtRoot_ || structure != builtStructure_) {
        return false;
    }
    size_t at = 0;
    // The count must match too. If A, B and C were recorded and C, the last child, is now
    // inactive, the walk agrees on A and B but ends at 2 of 3, so the list is stale.
    return SameShape(root, at) && at == shape_.size();
}

// Walks the tree as Visit did, comparing it with the nodes recorded then: the same active objects
// in the same order, with no component looked at.
bool GraphicRaycaster::SameShape(const Transform* node, size_t& at) const
{
    // An inactive object was never recorded, so it matches without using up an entry.
    if (!node->gameObject()->activeInHierarchy()) {
        return true;
    }
    // The recorded pointer may belong to a destroyed object, so it is only compared; the child
    // count is read from the live node.
    if (at >= shape_.size() || shape_[at].transform != node || shape_[at].childCount != node->childCount()) {
        return false;
    }
    // Moves past this node even when its subtree is skipped, as Visit recorded the node itself but
    // nothing below it.
    if (shape_[at++].apart) {
        return true;
    }
    for (int32_t i = 0; i < node->childCount(); ++i) {
        if (!SameShape(node->GetChild(i), at)) {
            return false;
        }
    }
    return true;
}

void GraphicRaycaster::Build(Transform* root, const Canvas* own, uint64_t structure)
{
    graphics_.clear();
    shape_.clear();
    int32_t depth = 0;
    Visit(root, own, own->sortingRoot(), nullptr, depth);
    builtRoot_ = root;
    builtStructure_ = structure;
    built_ = true;
}

void GraphicRaycaster::Visit(
    Transform* node, const Canvas* own, const Canvas* sortingRoot, const Canvas* nearest, int32_t& depth)
{
    const GameObject* object = node->gameObject();
    if (!object->activeInHierarchy()) {
        return;
    }
    // Recorded before the canvas check, so that a canvas drawn apart still has its own node in the
    // shape.
    shape_.push_back({node, node->childCount(), false});
    if (const Canvas* here = EnabledCanvasOn(object)) {
        // A nested canvas that sorts itself draws apart from this tree.
        if (here != sortingRoot && here->overrideSorting()) {
            shape_.back().apart = true;
            return;
        }
        nearest = here;
    }
    if (auto* graphic = object->GetComponent<Graphic>();
        graphic != nullptr && graphic->isActiveAndEnabled()) {
        // Graphics of nested canvases use up numbers too, which keeps depths comparable under one
        // sorting root. If A and C belong to this canvas and B, between them, to a nested one,
        // they get 0, 2 and 1, and this list holds only A and C.
        const int32_t drawn = depth++;
        if (nearest == own) {
            graphics_.push_back({graphic, drawn});
        }
    }
    for (int32_t i = 0; i < node->childCount(); ++i) {
        Visit(node->GetChild(i), own, sortingRoot, nearest, depth);
    }
}

void GraphicRaycaster::Test(
    Graphic* graphic, int32_t depth, const Query& query, std::vector<RaycastResult>& results)
{
    const RectTransform* rt = graphic->rectTransform();
    if (!graphic->raycastTarget() || rt == nullptr
        || !RectTransformUtility::RectangleContainsScreenPoint(*rt, query.point, query.camera)
        || !graphic->Raycast(query.point, query.camera)) {
        return;
    }
    const Vector3 facing = rt->forward();
    if (ignoreReversedGraphics_) {
        const Vector3 view
            = query.camera != nullptr ? query.camera->transform()->forward() : Vector3::forward;
        // A graphic's forward points away from a viewer who sees its front. With a view of (0, 0,
        // 1), one turned half round faces (0, 0, -1), gives -1 and is dropped; one seen edge-on
        // gives 0 and is dropped too.
        if (Vector3::Dot(view, facing) <= 0.0f) {
            return;
        }
    }
    float distance = 0.0f;
    Vector3 where(query.point.x, query.point.y, 0.0f);
    if (query.camera != nullptr) {
        // Intersects the ray with the graphic's plane. Zero means they are parallel, which would
        // divide by zero below. From the origin along +z, a graphic facing +z at z = 10 gives 10 /
        // 1 = 10; a negative result lies behind the ray's start.
        const float along = Vector3::Dot(facing, query.ray.direction);
        if (along == 0.0f) {
            return;
        }
        distance = Vector3::Dot(facing, rt->position() - query.ray.origin) / along;
        if (distance < 0.0f) {
            return;
        }
        where = query.ray.GetPoint(distance);
    }
    // Without a camera the distance stays 0 and no blocker was asked for, so overlay hits pass.
    if (distance >= query.hitDistance) {
        return;
    }
    RaycastResult hit;
    hit.gameObject = graphic->gameObject();
    hit.module = this;
    hit.distance = distance;
    hit.depth = depth;
    hit.sortingOrder = query.sortingOrder;
    // For an overlay this is the screen point with z at 0, as no ray was followed.
    hit.worldPosition = where;
    // Negated so that the normal points out of the graphic's front, towards the viewer.
    hit.worldNormal = -facing;
    hit.screenPosition = query.point;
    results.push_back(std::move(hit));
}

} // namespace engine
