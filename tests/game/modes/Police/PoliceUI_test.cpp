/*
 * Builds a PoliceUI with a health image and five star images, then checks how many stars are
 * active and how full the bar is after calls to its setters. The test reads and changes the
 * widget's public image fields directly, so no scene or layout is needed.
 */
#include "game/modes/Police/PoliceUI.h"

#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

namespace {

class PoliceUITest : public lanesplit::testing::RideTest {
protected:
    PoliceUITest()
    {
        widget = engine::GameObject::Create("PoliceUI")->AddComponent<PoliceUI>();
        widget->imgHp = engine::GameObject::Create("Hp")->AddComponent<engine::Image>();
        for (int i = 0; i < 5; ++i) {
            widget->imgStars.emplace_back(engine::GameObject::Create("Star")->AddComponent<engine::Image>());
        }
    }
    int Shown() const
    {
        int shown = 0;
        for (const auto& star : widget->imgStars) {
            // An empty reference counts as not shown, so the helper still works once the test adds
            // a slot without an image.
            shown += star && star->gameObject()->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    PoliceUI* widget = nullptr;
};

TEST_F(PoliceUITest, StarsShowTheFirstNImages)
{
    // Counts past either end are clamped: 9 lights the five there are, and -1 lights none.
    for (const auto& [stars, shown] : {std::pair{0, 0}, {3, 3}, {5, 5}, {9, 5}, {-1, 0}}) {
        widget->SetStars(stars);
        EXPECT_EQ(Shown(), shown) << stars;
    }
    widget->SetStars(2);
    EXPECT_TRUE(widget->imgStars[1]->gameObject()->activeSelf());
    EXPECT_FALSE(widget->imgStars[2]->gameObject()->activeSelf());
}

TEST_F(PoliceUITest, TheBarIsClampedAndInitFillsItAndHidesTheStars)
{
    for (const auto& [hp, fill] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}}) {
        widget->SetHp(hp);
        EXPECT_EQ(widget->imgHp->fillAmount(), fill) << hp;
    }
    widget->SetStars(4);
    widget->InitPoliceUI();
    EXPECT_EQ(widget->imgHp->fillAmount(), 1.0f);
    EXPECT_EQ(Shown(), 0);

    // A layout with missing images is left alone.
    widget->imgStars.emplace_back();
    widget->imgHp = {};
    // Six slots now exist and the last is empty, so a count of 6 reaches it.
    widget->SetStars(6);
    widget->SetHp(0.3f);
    EXPECT_EQ(Shown(), 5);
}

} // namespace
