/*
 * Checks how the adjuster moves a content box's anchors when banners are off, for both
 * orientations and both edges. The fixture supplies the settings service. Each row then sets the
 * screen size and the stored banner switch before a new object is enabled, because the anchors are
 * read straight after enabling, with no frame in between.
 */
#include "sdk/Components/MrecLayoutAdjuster.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/io/preferences.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Utilities/SdkKeys.h"
#include "tests/sdk/sdk_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using lanesplit::testing::Spawn;

class MrecLayoutAdjusterTest : public lanesplit::testing::SdkTest {
protected:
    MrecLayoutAdjusterTest()
    {
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>());
    }
};

TEST_F(MrecLayoutAdjusterTest, WithBannersOffTheContentBoxGrowsIntoTheMrecsSpace)
{
    struct Case {
        const char* name;
        bool bannersOff;
        bool portrait;
        // Above 0 it becomes the new bottom or left anchor: 0.2 turns min.y from 0.3 into 0.2 in
        // portrait, and min.x from 0.1 into 0.2 in landscape. Otherwise the top or right anchor
        // goes to 0.9, which the test leaves to the component's own default.
        float leftBottom;
        engine::Vector2 min, max;
    };
    // The first anchors differ from the defaults on both axes, so a moved edge shows which one it is.
    for (const Case& c : std::vector<Case>{{"banners on", false, true, 0.2f, {0.1f, 0.3f}, {0.8f, 0.7f}},
             {"portrait bottom", true, true, 0.2f, {0.1f, 0.2f}, {0.8f, 0.7f}},
             {"portrait top", true, true, -1.0f, {0.1f, 0.3f}, {0.8f, 0.9f}},
             {"landscape left", true, false, 0.2f, {0.2f, 0.3f}, {0.8f, 0.7f}},
             {"landscape right", true, false, -1.0f, {0.1f, 0.3f}, {0.9f, 0.7f}},
             {"zero is not above 0", true, true, 0.0f, {0.1f, 0.3f}, {0.8f, 0.9f}}}) {
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(
            c.portrait ? 1080 : 2400, c.portrait ? 2400 : 1080);
        if (c.bannersOff) {
            engine::Preferences::SetString(
                SdkKeys::Prefs::ConvertKeyRemote(SdkKeys::RemoteConfig::AdBannerActive), "False");
        } else {
            // With no stored value the switch counts as on, so the first row expects unchanged
            // anchors.
            engine::Preferences::DeleteKey(
                SdkKeys::Prefs::ConvertKeyRemote(SdkKeys::RemoteConfig::AdBannerActive));
        }
        engine::GameObject* object = engine::GameObject::Create("Screen");
        // Inactive until the box and the edge value are set, since enabling already moves the
        // anchors.
        object->SetActive(false);
        object->AddComponent<engine::RectTransform>();
        auto* box = dynamic_cast<engine::RectTransform*>(object->transform());
        box->SetAnchorMin({0.1f, 0.3f});
        box->SetAnchorMax({0.8f, 0.7f});
        auto* adjuster = object->AddComponent<MrecLayoutAdjuster>();
        adjuster->_rectBoxContent = box;
        adjuster->_minAnchorLeftBottom = c.leftBottom;
        object->SetActive(true);
        EXPECT_EQ(box->anchorMin(), c.min) << c.name;
        EXPECT_EQ(box->anchorMax(), c.max) << c.name;
        // Enabled again: from the first anchors, not from the moved ones.
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_EQ(box->anchorMin(), c.min) << c.name;
        EXPECT_EQ(box->anchorMax(), c.max) << c.name;
    }
}

} // namespace
