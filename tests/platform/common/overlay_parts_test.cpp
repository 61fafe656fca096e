#include "platform/common/overlay_parts.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "platform/ads/simulated_ad_overlay.h"
#include "platform/ads/simulated_ad_view.h"
#include "platform/consent/consent_dialog.h"
#include "tests/support/ui_scene.h"

#include <gmock/gmock.h>

#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class OverlayPartsTest : public lanesplit::testing::UISceneTest {
protected:
    OverlayPartsTest()
        : UISceneTest(Pointers::On)
    {
    }
};

// The consent form, the advert views and the full-screen advert stack in the order of their table,
// above the game: an advert shown while the form is open takes the taps meant for the form.
TEST_F(OverlayPartsTest, AnAdvertShownOverTheConsentFormTakesItsTaps)
{
    std::vector<consent::ConsentChoice> choices;
    engine::GameObject* form = consent::BuildConsentDialog(
        "Title", "Message", [&](consent::ConsentChoice choice) { choices.push_back(choice); });
    engine::Transform* views = ads::SimulatedAdView::CreateCanvas();
    ads::SimulatedAdOverlay* advert = ads::SimulatedAdOverlay::Create({.unitId = "int_main"});
    const engine::Vector2 accept{kScreenWidth / 2 + 130.0f, kScreenHeight / 2 - 110.0f};

    const auto order
        = [](engine::Component* on) { return on->GetComponent<engine::Canvas>()->sortingOrder(); };
    EXPECT_LT(canvas_->sortingOrder(), order(form->transform()));
    EXPECT_LT(order(form->transform()), order(views));
    EXPECT_LT(order(views), order(advert));

    Tap(accept);
    EXPECT_THAT(choices, IsEmpty());
    engine::Object::DestroyImmediate(advert->gameObject());
    Tap(accept);
    EXPECT_THAT(choices, ElementsAre(consent::ConsentChoice::Accept));
}

} // namespace
} // namespace platform
