/*
 * Checks a provider that counts an integer up or down in a label, one frame at a time. Adding the
 * provider already writes the start number; the frames after that move it to the end value, and
 * disabling it restores the text the label had before.
 */
#include "uikit/Animation/Provider/TextNumScrollProvider.h"

#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Plintra::TextNumScrollProvider;

class TextNumScrollProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(TextNumScrollProviderTest, CountsUpInItsOwnTextAndPutsTheTextBack)
{
    auto* label = engine::GameObject::Create("Score")->AddComponent<engine::Text>();
    label->SetText("Score");
    auto* count = Add<TextNumScrollProvider>(label->gameObject(), [](TextNumScrollProvider& p) {
        p.from = 5;
        p.to = 100;
    });
    EXPECT_EQ(count->text, label); // found on its own object
    EXPECT_EQ(label->text(), "5");
    EXPECT_TRUE(engine::tween::Tweens::IsTweening(label));
    int last = 5;
    for (int i = 0; i < 10; ++i) {
        Frame();
        const int shown = std::stoi(label->text());
        // Equal neighbours are allowed, since rounding to whole numbers may repeat one; a step
        // backwards is not.
        EXPECT_GE(shown, last);
        last = shown;
    }
    EXPECT_EQ(label->text(), "100");
    // The count is already finished, yet disabling still brings back "Score".
    count->SetEnabled(false);
    EXPECT_EQ(label->text(), "Score");
}

TEST_F(TextNumScrollProviderTest, CountsDownInTheTextItIsGivenAndNeedsOne)
{
    auto* label = engine::GameObject::Create("Timer")->AddComponent<engine::Text>();
    auto* count = Add<TextNumScrollProvider>([label](TextNumScrollProvider& p) {
        p.text = label;
        p.from = 10;
        p.to = -10;
    });
    // Five of the ten frames cover half the way from 10 to -10, which is 0.
    Frames(5);
    EXPECT_EQ(label->text(), "0");
    Frames(5);
    EXPECT_EQ(label->text(), "-10");

    // Nothing to count in: no tween, and nothing to put back.
    auto* lost = Add<TextNumScrollProvider>([](TextNumScrollProvider& p) { p.to = 9; });
    EXPECT_FALSE(lost->Tweener());
    lost->Stop();
    EXPECT_EQ(count->GetEndValue(), engine::Boxed(-10));
}

} // namespace
