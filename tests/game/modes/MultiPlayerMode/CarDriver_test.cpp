/*
 * Checks that a bike's shadow stays flat near the ground and follows the bike's position and
 * heading, and that its mesh is hidden while the bike is lifted.
 */
#include "game/modes/MultiPlayerMode/CarDriver.h"

#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitives.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

class CarShadowTest : public lanesplit::testing::RideTest { };

TEST_F(CarShadowTest, AShadowHidesUnderALiftedBikeAndReturns)
{
    GameObject* bike = GameObject::Create("Bike");
    GameObject* holder = GameObject::Create("Shadow");
    holder->transform()->SetParent(bike->transform(), false);
    auto* shadow = holder->AddComponent<CarShadowController>();
    GameObject* mesh = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Plane, "ShadowMesh");
    mesh->transform()->SetParent(holder->transform(), false);
    shadow->_mesh = mesh->GetComponent<engine::MeshRenderer>();
    // At height 0.6 the mesh is hidden, but its holder is still placed at y 0.01. Of the bike's
    // rotation only the 30 degree yaw is kept; the pitch is dropped.
    bike->transform()->SetPosition({1.0f, 0.6f, 20.0f});
    bike->transform()->SetEulerAngles({10.0f, 30.0f, 5.0f});
    Frame();
    EXPECT_FALSE(mesh->activeSelf());
    EXPECT_NEAR(holder->transform()->position().y, 0.01f, 1e-5f);
    EXPECT_NEAR(holder->transform()->eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(holder->transform()->eulerAngles().x, 0.0f, 1e-3f);
    // Height 0.2 is low enough for the mesh to return.
    bike->transform()->SetPosition({1.0f, 0.2f, 21.0f});
    Frame();
    EXPECT_TRUE(mesh->activeSelf());
    EXPECT_NEAR(holder->transform()->position().z, 21.0f, 1e-5f);
}

} // namespace
