/*
 * Checks that a fill provider drives an image's fill amount from `from` to `to`, and that it
 * refuses an image it cannot fill. A provider starts as soon as the fixture adds it, so the start
 * value and any warning can be read before the first frame. Ten frames run the whole animation at
 * the duration used here. Disabling the provider then ends the run and gives the image its earlier
 * fill back.
 */
#include "uikit/Animation/Provider/FillAmountProvider.h"

#include "engine/graphics/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Image;
using Plintra::FillAmountProvider;

class FillAmountProviderTest : public lanesplit::testing::ProviderTest {
protected:
    // The fill of 0.9 is neither the start nor the end of either animation below, so reading 0.9
    // again shows the old fill was kept or restored.
    Image* NewImage(bool withSprite, Image::Type type)
    {
        auto* image = engine::GameObject::Create("Bar")->AddComponent<Image>();
        if (withSprite) {
            image->SetSprite(engine::Sprite::CreateSolid(4, 4, engine::Color32(255, 255, 255, 255)));
        }
        image->SetType(type);
        image->SetFillAmount(0.9f);
        return image;
    }
};

TEST_F(FillAmountProviderTest, FillsAFilledImageAndPutsTheFillBack)
{
    Image* bar = NewImage(true, Image::Type::Filled);
    auto* fill = Add<FillAmountProvider>(bar->gameObject(), [bar](FillAmountProvider& p) {
        p.image = bar;
        p.from = 0.0f;
        p.to = 0.5f;
    });
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(fill->initialFillAmount, 0.9f);
    EXPECT_TRUE(engine::tween::Tweens::IsTweening(bar)); // filed under the image
    // Five of the ten frames are half the run: 0 + (0.5 - 0) / 2 = 0.25.
    Frames(5);
    EXPECT_NEAR(bar->fillAmount(), 0.25f, 1e-5f);
    Frames(5);
    EXPECT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_EQ(completed, 1);
    fill->SetEnabled(false);
    EXPECT_EQ(bar->fillAmount(), 0.9f);
}

TEST_F(FillAmountProviderTest, AnImageItCannotFillIsLeftUntouchedWithAWarning)
{
    const struct {
        bool sprite;
        Image::Type type;
        const char* warning;
    } cases[] = {
        {false, Image::Type::Filled, "Sprite is null"},
        {false, Image::Type::Simple, "Sprite is null"}, // the sprite is checked first
        {true, Image::Type::Simple, "Image type is not filled"},
        {true, Image::Type::Sliced, "Image type is not filled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        // The log gathers lines across the cases, and the exact comparison below needs this case's
        // lines alone.
        log().Clear();
        Image* bar = NewImage(c.sprite, c.type);
        auto* fill = Add<FillAmountProvider>(bar->gameObject(), [bar](FillAmountProvider& p) {
            p.image = bar;
            p.to = 1.0f;
        });
        EXPECT_EQ(log().lines(engine::LogType::Warning), (std::vector<std::string>{c.warning}));
        EXPECT_FALSE(fill->Tweener());
        // Long enough for a started tween to finish, so a count of 0 shows that none ran.
        Frames(10);
        EXPECT_EQ(completed, 0);
        fill->SetEnabled(false);
        EXPECT_EQ(bar->fillAmount(), 0.9f);
    }
}

} // namespace
