/*
 * Checks that a path provider carries its transform along a list of points, mostly by sampling
 * with `Preview` at a fraction of the run instead of stepping frames. The first point is applied
 * when the provider starts, in world space, while the path itself runs in local or world space as
 * chosen. Further tests cover the facing along the path, the editing of the point list, and the
 * curve types. Unlike the value providers, stopping this one leaves the object where it is.
 */
#include "uikit/Animation/Provider/MoveAlongPathProvider.h"

#include "engine/core/transform.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::tween::PathType;
using Plintra::MoveAlongPathProvider;

class MoveAlongPathProviderTest : public lanesplit::testing::ProviderTest {
protected:
    // Adds a provider with an L-shaped path: 4 along x, then 4 along z. `configure` runs last, so
    // a test can override whatever is set here.
    MoveAlongPathProvider* Path(std::function<void(MoveAlongPathProvider&)> configure)
    {
        return Add<MoveAlongPathProvider>([&](MoveAlongPathProvider& p) {
            // Only this point is turned, so a rotation taken from it can be told from the identity
            // of the others.
            p.AddPathPoint({0.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 45.0f, 0.0f));
            p.AddPathPoint({4.0f, 0.0f, 0.0f}, Quaternion::identity);
            p.AddPathPoint({4.0f, 0.0f, 4.0f}, Quaternion::identity);
            p.typePath = PathType::Linear;
            p.settings.duration = 1.0f;
            // Calling an empty std::function throws, so the caller may pass one and keep the plain
            // setup.
            if (configure) {
                configure(p);
            }
        });
    }
};

TEST_F(MoveAlongPathProviderTest, AClosedPathRunsThroughItsPointsAndBackToTheFirst)
{
    MoveAlongPathProvider* path = Path([](MoveAlongPathProvider& p) { p.isClosedPath = true; });
    engine::Transform* own = path->transform();
    // Starts on the first point, turned as it is.
    EXPECT_EQ(own->position(), Vector3::zero);
    EXPECT_LT(Quaternion::Angle(own->rotation(), Quaternion::Euler(0.0f, 45.0f, 0.0f)), 0.05f);
    // Sides 4, 4 and the diagonal back (5.66) at an even speed.
    path->Preview(4.0f / 13.657f);
    EXPECT_LT(Vector3::Distance(own->position(), {4.0f, 0.0f, 0.0f}), 1e-3f);
    path->Preview(8.0f / 13.657f);
    EXPECT_LT(Vector3::Distance(own->position(), {4.0f, 0.0f, 4.0f}), 1e-3f);
    path->Preview(1.0f);
    EXPECT_LT(Vector3::Distance(own->position(), Vector3::zero), 1e-3f);
    // The end value is the last point in the list, even though a closed path finishes on the first
    // one.
    EXPECT_EQ(path->GetStartValue(), engine::Boxed(Vector3::zero));
    EXPECT_EQ(path->GetEndValue(), engine::Boxed(Vector3{4.0f, 0.0f, 4.0f}));

    // Stopping leaves it where the path took it.
    path->Preview(0.5f);
    const Vector3 there = own->position();
    path->Stop();
    EXPECT_EQ(own->position(), there);
}

TEST_F(MoveAlongPathProviderTest, StartsOnTheFirstPointInTheWorldAndRunsInItsOwnSpace)
{
    engine::GameObject* parent = engine::GameObject::Create("Map");
    // The offset keeps the two spaces apart: local x = 4 under this parent is world x = 104.
    parent->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    for (const bool isLocal : {true, false}) {
        SCOPED_TRACE(isLocal ? "local" : "world");
        engine::GameObject* plane = engine::GameObject::Create("Plane");
        plane->transform()->SetParent(parent->transform(), false);
        MoveAlongPathProvider* path = Add<MoveAlongPathProvider>(plane, [isLocal](MoveAlongPathProvider& p) {
            p.AddPathPoint({0.0f, 0.0f, 0.0f}, Quaternion::identity);
            p.AddPathPoint({4.0f, 0.0f, 0.0f}, Quaternion::identity);
            p.typePath = PathType::Linear;
            p.settings.duration = 1.0f;
            p.isLocal = isLocal;
        });
        // The first point is taken as a world position either way.
        EXPECT_LT(Vector3::Distance(plane->transform()->position(), Vector3::zero), 1e-4f);
        path->Preview(1.0f);
        // The end is read in the space the path ran in, so both cases expect the same numbers.
        const Vector3 end = isLocal ? plane->transform()->localPosition() : plane->transform()->position();
        EXPECT_LT(Vector3::Distance(end, {4.0f, 0.0f, 0.0f}), 1e-3f);
    }
}

TEST_F(MoveAlongPathProviderTest, AWorldPathAlwaysFacesAlongItALocalOneOnlyWhenAsked)
{
    const struct {
        const char* name;
        bool isLocal;
        bool isLookAt;
        bool faces;
    } cases[] = {
        {"world", false, false, true},
        {"local", true, false, false},
        {"local, looking", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveAlongPathProvider* path = Path([&](MoveAlongPathProvider& p) {
            p.isLocal = c.isLocal;
            p.isLookAt = c.isLookAt;
            // Otherwise the first point's 45 degree turn would be applied at the start, and the
            // case that does not face along the path could not expect identity.
            p.isStartFirstPoint = false;
        });
        // The open path is 8 long, so 0.2 of it is 1.6, well before the corner at 4. Facing +x is
        // a quarter turn away from identity, which faces +z, so the two outcomes cannot be
        // confused.
        path->Preview(0.2f); // on the first side, heading +x
        const float angle
            = Quaternion::Angle(path->transform()->rotation(), Quaternion::LookRotation(Vector3::right));
        if (c.faces) {
            EXPECT_LT(angle, 1.0f);
        } else {
            EXPECT_LT(Quaternion::Angle(path->transform()->rotation(), Quaternion::identity), 0.05f);
        }
    }
}

TEST_F(MoveAlongPathProviderTest, PointsAreAddedAndRemovedAndNoneIsAWarning)
{
    // Added without points, the provider warns and builds no tween, yet its start value can still
    // be asked for and is zero.
    auto* path = Add<MoveAlongPathProvider>();
    EXPECT_EQ(
        log().lines(engine::LogType::Warning), (std::vector<std::string>{"Path points are not defined!"}));
    EXPECT_FALSE(path->Tweener());
    EXPECT_EQ(path->GetStartValue(), engine::Boxed(Vector3::zero));

    // The point added from the object takes its world position and rotation.
    engine::GameObject* parent = engine::GameObject::Create("Map");
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    parent->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    // Parented first, then placed with world setters, so local and world values differ. A world
    // turn of 30 degrees under a parent turned by 90 is a local turn of -60, and a point built
    // from local values would fail the checks.
    path->transform()->SetParent(parent->transform(), false);
    path->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    path->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    path->AddPathPoint();
    EXPECT_LT(Quaternion::Angle(path->paths[0].rotation, Quaternion::Euler(0.0f, 30.0f, 0.0f)), 0.05f);
    path->AddPathPoint({5.0f, 0.0f, 0.0f}, Quaternion::identity);
    ASSERT_EQ(path->paths.size(), 2u);
    EXPECT_EQ(path->paths[0].index, 0);
    EXPECT_LT(Vector3::Distance(path->paths[0].position, {1.0f, 2.0f, 3.0f}), 1e-4f);
    EXPECT_EQ(path->paths[1].index, 1);
    // This point equals none in the list, so the call has to leave both in place.
    path->RemovePathPoint(Plintra::PathProvier(7, Vector3::zero, Quaternion::identity));
    EXPECT_EQ(path->paths.size(), 2u);
    path->RemovePathPoint(path->paths[0]);
    ASSERT_EQ(path->paths.size(), 1u);
    // The list closes up after the removal, so slot 0 now holds what was the second point.
    EXPECT_EQ(path->paths[0].position, (Vector3{5.0f, 0.0f, 0.0f}));
}

TEST_F(MoveAlongPathProviderTest, DefaultsAndCurvedPaths)
{
    engine::GameObject* object = engine::GameObject::Create("Plane");
    // Added to an inactive object, the component is not enabled, so the fields still hold their
    // initial values and no run starts.
    object->SetActive(false);
    const auto* fresh = object->AddComponent<MoveAlongPathProvider>();
    EXPECT_TRUE(fresh->paths.empty());
    EXPECT_EQ(fresh->typePath, PathType::CatmullRom);
    EXPECT_EQ(fresh->pathMode, Plintra::PathMode::Full3D);
    EXPECT_FALSE(fresh->isClosedPath);
    EXPECT_TRUE(fresh->isLocal);
    EXPECT_TRUE(fresh->isStartFirstPoint);
    EXPECT_FALSE(fresh->isLookAt);

    // A cubic Bezier path is laid out as the Catmull-Rom curve; both round the corner that the
    // straight path takes sharply.
    const auto sample = [this](PathType type) {
        MoveAlongPathProvider* path = Path([type](MoveAlongPathProvider& p) { p.typePath = type; });
        std::vector<Vector3> at;
        for (const float time : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f}) {
            path->Preview(time);
            at.push_back(path->transform()->position());
        }
        return at;
    };
    const std::vector<Vector3> catmull = sample(PathType::CatmullRom);
    const std::vector<Vector3> bezier = sample(PathType::CubicBezier);
    const std::vector<Vector3> straight = sample(PathType::Linear);
    ASSERT_EQ(catmull.size(), bezier.size());
    for (size_t i = 0; i < catmull.size(); ++i) {
        EXPECT_LT(Vector3::Distance(catmull[i], bezier[i]), 1e-4f) << i;
    }
    // The curve and the straight path may meet at some samples, such as the end, so the largest
    // gap is tested rather than each one.
    float apart = 0.0f;
    for (size_t i = 0; i < catmull.size(); ++i) {
        apart = std::max(apart, Vector3::Distance(catmull[i], straight[i]));
    }
    EXPECT_GT(apart, 0.05f);
    EXPECT_LT(Vector3::Distance(catmull.back(), {4.0f, 0.0f, 4.0f}), 1e-3f);
}

} // namespace
