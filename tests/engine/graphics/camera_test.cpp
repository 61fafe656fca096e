/*
 * Checks the camera's mappings between world, viewport, screen and rays, its frustum planes, and
 * the choice of the main camera. The fixture fixes the screen at 1280 x 720, and the expected
 * pixels and default aspect ratios follow from that. Cameras are built through one helper that
 * places the object before adding the component. Expected positions come from simple trigonometry,
 * so a change to the screen size or the field of view means recalculating them.
 */
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <cmath>

namespace engine {
namespace {

class CameraTest : public lanesplit::testing::HeadlessTest {
protected:
    // The size is set before any test creates a camera, since the pixel results and the 16 / 9
    // ratio used below depend on it.
    CameraTest() { GetOrAddSubsystem<ScreenState>()->SetSize(1280, 720); }

    Camera* MakeCamera(const char* name, Vector3 position, Vector3 euler)
    {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, WorldScreenRoundTripsThroughPerspectiveAndOrthographicCameras)
{
    Camera* camera = MakeCamera("Camera", {2.0f, 3.0f, -10.0f}, {10.0f, 25.0f, 0.0f});
    camera->SetFieldOfView(50.0f);
    camera->SetRect(Rect(0.25f, 0.0f, 0.5f, 1.0f)); // 640 x 720 pixels from x = 320
    const Vector3 points[]
        = {{2.0f, 3.0f, 5.0f}, {-4.0f, 1.0f, 20.0f}, {8.0f, -2.0f, 12.0f}, {5.0f, 6.0f, 40.0f}};
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(7.0f);
        for (const Vector3& point : points) {
            // The screen point's z holds the depth along the camera's forward axis; without it the
            // way back to a world position would be ambiguous.
            const Vector3 screen = camera->WorldToScreenPoint(point);
            ExpectNear(camera->ScreenToWorldPoint(screen), point, 1e-3f);
            const Vector3 viewport = camera->WorldToViewportPoint(point);
            ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
            // The ray through the screen point passes through the point.
            const Ray ray = camera->ScreenPointToRay(screen);
            // The distance along the ray is found by projection, because the origin need not be
            // the eye. If the ray missed, GetPoint would return the nearest point on it, and the
            // comparison below would fail.
            const float along = Vector3::Dot(point - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), point, 1e-3f);
        }
    }

    // The view's centre is the middle of the camera's rectangle, at the forward axis.
    camera->SetOrthographic(false);
    const Vector3 ahead = camera->transform()->position() + camera->transform()->forward() * 15.0f;
    // The rectangle starts at x = 320 and is 640 wide, so its middle is 320 + 320 = 640; z is the
    // 15 units ahead.
    ExpectNear(camera->WorldToScreenPoint(ahead), {640.0f, 360.0f, 15.0f}, 1e-2f);
    // The aspect follows the camera's own rectangle, not the whole screen, which would give 16 /
    // 9.
    EXPECT_FLOAT_EQ(camera->aspect(), 640.0f / 720.0f);
}

TEST_F(CameraTest, ScreenEdgesMatchTheFieldOfViewAndOrthographicSize)
{
    Camera* camera = MakeCamera("Camera", Vector3::zero, Vector3::zero);
    // The field of view is vertical: half the height at distance 10 is 10 * tan 45 = 10, and the
    // aspect of 2 makes half the width 20.
    camera->SetFieldOfView(90.0f);
    camera->SetAspect(2.0f);
    // At distance 10 a 90-degree view is 20 high and 40 wide.
    ExpectNear(camera->ViewportToWorldPoint({1.0f, 1.0f, 10.0f}), {20.0f, 10.0f, 10.0f}, 1e-3f);
    ExpectNear(camera->ViewportToWorldPoint({0.0f, 0.5f, 10.0f}), {-20.0f, 0.0f, 10.0f}, 1e-3f);

    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.0f);
    // The orthographic size is half the view's height, so the corner is at -3 and, with aspect 2,
    // at -6, whatever the depth.
    ExpectNear(camera->ViewportToWorldPoint({0.0f, 0.0f, 5.0f}), {-6.0f, -3.0f, 5.0f}, 1e-4f);
    const Ray ray = camera->ViewportPointToRay({1.0f, 1.0f, 0.0f});
    // An orthographic ray starts on the near plane at its own offset and runs parallel to the
    // forward axis.
    ExpectNear(ray.origin, {6.0f, 3.0f, camera->nearClipPlane()}, 1e-4f);
    ExpectNear(ray.direction, Vector3::forward, 1e-5f);

    // A shake overrides the view matrix: the world seems to move the other way.
    camera->ResetAspect();
    const Vector3 before = camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f});
    // The translation applies to world points before the view does, so the origin's column shifts
    // one unit left.
    camera->SetWorldToCameraMatrix(
        camera->worldToCameraMatrix() * Matrix4x4::Translate(Vector3(-1.0f, 0.0f, 0.0f)));
    const Vector3 shaken = camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f});
    EXPECT_LT(shaken.x, before.x);
    // Dropping the override brings back the view taken from the transform, so the point returns to
    // its old place.
    camera->ResetWorldToCameraMatrix();
    ExpectNear(camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f}), before, 1e-4f);
}

TEST_F(CameraTest, FrustumPlanesFaceInwardsAndTestBoxes)
{
    Camera* camera = MakeCamera("Camera", {0.0f, 0.0f, -5.0f}, Vector3::zero);
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(100.0f);
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    // Left, right, bottom, top, near, far; a point in the middle of the view is inside every one.
    for (const Plane& plane : planes) {
        // A positive distance means the inner side; a box test relies on all six normals pointing
        // inwards.
        EXPECT_GT(plane.GetDistanceToPoint({0.0f, 0.0f, 20.0f}), 0.0f);
        EXPECT_NEAR(plane.normal.magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0.0f, 0.0f, 0.0f}), 4.0f, 1e-3f); // 5 from the eye, near 1
    // The far plane is at z = -5 + 100 = 95.
    EXPECT_NEAR(planes[5].GetDistanceToPoint({0.0f, 0.0f, 0.0f}), 95.0f, 1e-2f);
    EXPECT_GT(planes[0].normal.x, 0.0f); // the left plane faces right
    EXPECT_LT(planes[3].normal.y, 0.0f); // the top plane faces down

    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // Each box is given by its centre and full size: the straddling one spans x from 13 to 17
    // across the edge at 15.4, the next starts at 18. The near plane is at z = -4, so a box around
    // -4.5 is cut off although it is in front of the eye.
    const Case cases[] = {
        {"inside", Bounds({0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}), true},
        // 15 in front of the eye the view reaches 15 x tan 30 x 16 / 9 = 15.4 to either side.
        {"straddling the right edge", Bounds({15.0f, 0.0f, 10.0f}, {4.0f, 1.0f, 1.0f}), true},
        {"beyond the right edge", Bounds({20.0f, 0.0f, 10.0f}, {4.0f, 1.0f, 1.0f}), false},
        {"behind the camera", Bounds({0.0f, 0.0f, -8.0f}, {1.0f, 1.0f, 1.0f}), false},
        {"between eye and near plane", Bounds({0.0f, 0.0f, -4.5f}, {0.2f, 0.2f, 0.2f}), false},
        {"past the far plane", Bounds({0.0f, 0.0f, 120.0f}, {10.0f, 10.0f, 10.0f}), false},
        {"crossing the far plane", Bounds({0.0f, 0.0f, 95.0f}, {1.0f, 1.0f, 10.0f}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.visible) << c.what;
    }
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera)
{
    EXPECT_EQ(Camera::main(), nullptr);
    // Side has no tag, so it must never be chosen as main although it was created first.
    Camera* side = MakeCamera("Side", Vector3::zero, Vector3::zero);
    Camera* first = MakeCamera("First", Vector3::zero, Vector3::zero);
    Camera* second = MakeCamera("Second", Vector3::zero, Vector3::zero);
    first->gameObject()->SetTag("MainCamera");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCamerasCount(), 3);

    // Disabling the component and deactivating its object both take a camera out of the search,
    // and out of the list read at the end.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    // Side is still enabled here, but there is no fallback to an untagged camera.
    EXPECT_EQ(Camera::main(), nullptr);
    std::vector<Camera*> all;
    Camera::GetAllCameras(all);
    EXPECT_EQ(all, std::vector<Camera*>{side});
}

} // namespace
} // namespace engine
