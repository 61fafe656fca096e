/*
 * Keeps the list of enabled cameras, converts points between world, viewport and screen space, and
 * tests boxes against a view volume. Activation and deactivation maintain a registry per Runtime,
 * which main() and the camera queries read in order. Screen points become viewport points through
 * pixelRect(), then world points through camera space and the inverse view matrix, so a view
 * override affects both directions. The frustum planes come out of projection times view.
 */
#include "engine/graphics/camera.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// The enabled cameras of a Runtime, in the order they were enabled.
class CameraRegistry : public Subsystem {
public:
    // Plain pointers that own nothing: an entry leaves through OnDeactivated, as the destructor
    // does not touch the list.
    std::vector<Camera*> cameras;
};

// A distance in front of the camera that is never exactly zero, so projections stay finite.
float NonZero(float distance)
{
    constexpr float tiny = 1e-7f;
    if (std::fabs(distance) >= tiny) {
        return distance;
    }
    // The sign is kept, so a point just behind the camera still projects as behind; 0 itself
    // counts as in front.
    return distance < 0.0f ? -tiny : tiny;
}

} // namespace

Camera::~Camera() = default;

void Camera::OnActivated()
{
    if (CameraRegistry* registry = GetOrAddSubsystem<CameraRegistry>()) {
        registry->cameras.push_back(this);
    }
}

void Camera::OnDeactivated()
{
    if (CameraRegistry* registry = FindSubsystem<CameraRegistry>()) {
        std::erase(registry->cameras, this);
    }
}

Camera* Camera::main()
{
    if (const CameraRegistry* registry = FindSubsystem<CameraRegistry>()) {
        for (Camera* camera : registry->cameras) {
            if (camera->CompareTag("MainCamera")) {
                return camera;
            }
        }
    }
    return nullptr;
}

int32_t Camera::allCamerasCount()
{
    const CameraRegistry* registry = FindSubsystem<CameraRegistry>();
    return registry != nullptr ? static_cast<int32_t>(registry->cameras.size()) : 0;
}

void Camera::GetAllCameras(std::vector<Camera*>& out)
{
    // Clearing first leaves the result empty when there is no registry. The caller gets a copy, so
    // it may switch cameras on or off while walking it.
    out.clear();
    if (const CameraRegistry* registry = FindSubsystem<CameraRegistry>()) {
        out.insert(out.end(), registry->cameras.begin(), registry->cameras.end());
    }
}

void Camera::SetFieldOfView(float degrees)
{
    // Both ends keep tan(fov / 2) usable: 0 degrees would give a zero view height to divide by,
    // and towards 180 the tangent runs to infinity.
    fieldOfView_ = Mathf::Clamp(degrees, 0.00001f, 179.0f);
}

float Camera::aspect() const
{
    if (aspect_) {
        return *aspect_;
    }
    const Rect pixels = pixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Rect Camera::rect() const
{
    const float xMin = Mathf::Clamp01(rect_.xMin());
    const float yMin = Mathf::Clamp01(rect_.yMin());
    // The far edges cannot fall below the near ones, so the size is never negative. A rectangle at
    // x -0.25 with width 1 reads as x 0, width 0.75.
    return Rect::MinMaxRect(xMin, yMin, Mathf::Max(xMin, Mathf::Clamp01(rect_.xMax())),
        Mathf::Max(yMin, Mathf::Clamp01(rect_.yMax())));
}

Rect Camera::pixelRect() const
{
    const Vector2 screen = ScreenState::Size();
    const Rect viewport = rect();
    return {
        viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x, viewport.height * screen.y};
}

void Camera::SetPixelRect(Rect pixels)
{
    const Vector2 screen = ScreenState::Size();
    // Kept as fractions, so a later resize scales it: 960 pixels of 1920 become 0.5, which is 640
    // on a screen 1280 wide.
    rect_ = Rect(pixels.x / screen.x, pixels.y / screen.y, pixels.width / screen.x, pixels.height / screen.y);
}

int32_t Camera::pixelWidth() const
{
    return static_cast<int32_t>(std::lround(pixelRect().width));
}

int32_t Camera::pixelHeight() const
{
    return static_cast<int32_t>(std::lround(pixelRect().height));
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    if (viewOverride_) {
        return *viewOverride_;
    }
    const Transform* pose = transform();
    // The pose is inverted first and z flipped after, so a point 10 units ahead ends at z -10. The
    // scale is fixed at one to keep the object's own scale from stretching the view.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f))
        * Matrix4x4::TRS(pose->position(), pose->rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::projectionMatrix() const
{
    const float ratio = aspect();
    if (orthographic_) {
        const float halfWidth = orthographicSize_ * ratio;
        return Matrix4x4::Ortho(
            -halfWidth, halfWidth, -orthographicSize_, orthographicSize_, nearClipPlane_, farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, ratio, nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const
{
    const Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(position);
    const float distance = -local.z;
    const float ratio = aspect();
    float halfHeight = orthographicSize_;
    if (!orthographic_) {
        // Half the view's height at this distance: 60 degrees at 10 units give tan(30) * 10, about
        // 5.77, so local.y 5.77 lands on viewport y 1. Behind the camera it is negative, which
        // mirrors x and y; the negative z returned tells such points apart.
        halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * NonZero(distance);
    }
    const float x = local.x / (halfHeight * ratio);
    const float y = local.y / halfHeight;
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, distance};
}

Vector3 Camera::ViewportToCameraSpace(Vector3 viewport) const
{
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    const float distance = viewport.z;
    float halfHeight = orthographicSize_;
    if (!orthographic_) {
        // Nothing is divided here, so the distance needs no NonZero: at 0 the point is the
        // camera's own position.
        halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * distance;
    }
    return {x * halfHeight * aspect(), y * halfHeight, -distance};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const
{
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraSpace(position));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const
{
    const Rect pixels = pixelRect();
    // An empty rectangle divides by 1 instead of 0.
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(position.x - pixels.x) / width, (position.y - pixels.y) / height, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const
{
    const Rect pixels = pixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const
{
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    const Vector3 origin
        = toWorld.MultiplyPoint3x4(ViewportToCameraSpace(Vector3(position.x, position.y, nearClipPlane_)));
    // Orthographic rays all run straight ahead. Perspective ones follow the line from the camera's
    // position to the point one unit ahead.
    const Vector3 direction = orthographic_
        ? toWorld.MultiplyVector(Vector3(0.0f, 0.0f, -1.0f))
        : toWorld.MultiplyVector(ViewportToCameraSpace(Vector3(position.x, position.y, 1.0f)));
    return {origin, direction};
}

Ray Camera::ScreenPointToRay(Vector3 position) const
{
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera)
{
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& worldToClip)
{
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is a row sum.
    const Vector4 w = worldToClip.GetRow(3);
    const Vector4 rows[6] = {w + worldToClip.GetRow(0), w - worldToClip.GetRow(0), w + worldToClip.GetRow(1),
        w - worldToClip.GetRow(1), w + worldToClip.GetRow(2), w - worldToClip.GetRow(2)};
    std::array<Plane, 6> planes{};
    for (int i = 0; i < 6; ++i) {
        const Vector3 normal(rows[i].x, rows[i].y, rows[i].z);
        const float length = normal.magnitude();
        // Normal and distance are divided by the same length, which leaves the plane in place and
        // puts its distances in world units. A zero normal is kept as it is.
        planes[static_cast<size_t>(i)].normal = length > 0.0f ? normal / length : normal;
        planes[static_cast<size_t>(i)].distance = length > 0.0f ? rows[i].w / length : rows[i].w;
    }
    return planes;
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds)
{
    for (const Plane& plane : planes) {
        // The corner furthest along the normal; if even that is outside, the whole box is.
        const Vector3 reach(std::fabs(plane.normal.x) * bounds.extents.x,
            std::fabs(plane.normal.y) * bounds.extents.y, std::fabs(plane.normal.z) * bounds.extents.z);
        // With the centre 3 units outside and a reach of 1 + 1 + 0, the best corner is at -1, so
        // the box is out. True means that no single plane excludes the box.
        if (plane.GetDistanceToPoint(bounds.center) + reach.x + reach.y + reach.z < 0.0f) {
            return false;
        }
    }
    return true;
}

} // namespace engine
