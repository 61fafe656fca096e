/*
 * Checks which source gives a renderer its lightmap index and scale-offset. An override object is
 * used if asked for, otherwise a connected renderer, otherwise the stored data. The values are
 * copied during the first frame after activation, so each case builds its object inactive,
 * activates it and then runs one frame.
 */
#include "game/ride/Weather/LightmapConnection.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::RideTest;

class LightmapConnectionTest : public RideTest {
protected:
    // Makes a source renderer that already carries lightmap values to copy from.
    static engine::MeshRenderer* Baked(const char* name, int32_t index, engine::Vector4 scaleOffset)
    {
        auto* renderer = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        renderer->SetLightmapIndex(index);
        renderer->SetLightmapScaleOffset(scaleOffset);
        return renderer;
    }
};

TEST_F(LightmapConnectionTest, BeforeItsFirstFrameTheRendererTakesTheLightmapFromTheRightSource)
{
    const engine::Vector4 stored{0.5f, 0.5f, 0.25f, 0.0f};
    const engine::Vector4 fromOverride{0.2f, 0.2f, 0.1f, 0.1f};
    const engine::Vector4 fromConnected{0.3f, 0.3f, 0.0f, 0.7f};
    // What a renderer holds when nothing has been assigned, together with index -1.
    const engine::Vector4 untouched{1.0f, 1.0f, 0.0f, 0.0f};
    struct Case {
        const char* what;
        bool useOverride, overrideExists, connectedExists;
        int32_t index;
        engine::Vector4 scaleOffset;
    };
    // Each source has its own index, so the result names its origin: 4 override, 2 connected, 7
    // stored. When an override is asked for but absent, there is no fallback to the connected
    // renderer and the index stays -1.
    for (const Case& c : {Case{"override", true, true, true, 4, fromOverride},
             Case{"override gone", true, false, true, -1, untouched},
             Case{"connected", false, true, true, 2, fromConnected},
             Case{"stored", false, true, false, 7, stored}}) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = engine::GameObject::Create("Building");
        object->SetActive(false);
        auto* own = object->AddComponent<engine::MeshRenderer>();
        auto* connection = object->AddComponent<LightmapConnection>();
        connection->useoverrideObject = c.useOverride;
        if (c.overrideExists) {
            connection->overrideObject = Baked("Override", 4, fromOverride);
        }
        if (c.connectedExists) {
            connection->AddRendererConnection(Baked("Connected", 2, fromConnected));
        }
        // Stored data is present in all four cases, so the first three also show that it does not
        // win.
        connection->AddData(7, stored);
        object->SetActive(true);
        EXPECT_EQ(own->lightmapIndex(), -1); // not before its first frame
        Frame();
        EXPECT_EQ(own->lightmapIndex(), c.index);
        EXPECT_EQ(own->lightmapScaleOffset(), c.scaleOffset);
    }
    // Without a renderer of its own nothing happens.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<LightmapConnection>();
    bare->AddData(3, stored);
    Frame();
    EXPECT_EQ(bare->lightmapIndex, 3);
}

} // namespace
