#pragma once
// Cameras as data and maths, the screen size they lay out against, and frustum tests. Drawing is
// the renderer's; everything here is headless.
//
// Camera space follows OpenGL: the camera looks down -Z of its view space, so the view matrix is
// the inverse of the camera's pose with z negated. Viewport points run from (0, 0) at the
// bottom-left to (1, 1) at the top-right of the camera's rectangle; screen points are pixels from
// the bottom-left of the screen; the z of both is the distance in world units in front of the
// camera.

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/rect.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

enum class CameraClearFlags : int32_t {
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" on an active object, in the order cameras were
    // enabled; nullptr when there is none.
    static Camera* main();
    // The enabled cameras on active objects, in the order they were enabled.
    static int32_t allCamerasCount();
    static void GetAllCameras(std::vector<Camera*>& out);

    // Vertical field of view in degrees, clamped to [0.00001, 179].
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Half the vertical size of the view in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }

    // Width over height: the pixel rectangle's unless set; ResetAspect goes back to that.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // The viewport rectangle as fractions of the screen, each edge clamped to [0, 1] when read.
    Rect rect() const;
    void SetRect(Rect viewport) { rect_ = viewport; }
    // The viewport rectangle in screen pixels.
    Rect pixelRect() const;
    void SetPixelRect(Rect pixels);
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    int32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t mask) { cullingMask_ = mask; }
    // Cameras draw in increasing depth: a higher depth is drawn later, on top.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    // World to camera space. Setting it overrides the one from the transform until reset (a camera
    // shake writes it).
    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& matrix) { viewOverride_ = matrix; }
    void ResetWorldToCameraMatrix() { viewOverride_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // Camera space to clip space, from the field of view or orthographic size, the aspect and the
    // clip planes.
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // A ray from the near plane through the point (z is ignored).
    Ray ViewportPointToRay(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // The point of camera space at viewport (x, y) and distance z.
    Vector3 ViewportToCameraSpace(Vector3 viewport) const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    std::optional<float> aspect_;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int32_t cullingMask_ = -1;
    float depth_ = 0.0f;
    std::optional<Matrix4x4> viewOverride_;
};

struct GeometryUtility {
    // The six planes of the camera's view volume, normals pointing inwards, in the order left,
    // right, bottom, top, near, far.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // The same for a world-to-clip matrix (projection times view).
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToClip);
    // True when the box is inside the planes or crosses them.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

} // namespace engine
