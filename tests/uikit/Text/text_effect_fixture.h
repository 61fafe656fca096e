#pragma once
// Texts for the per-character effects: a UI rich-text title on a canvas, its characters' quads as
// laid out (the layout's corners, which edits of the vertex arrays leave alone) and as drawn (the
// graphic's mesh, one sub-mesh). The GL tests draw the same title.

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/vector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace lanesplit::testing {

using Quad = std::array<engine::Vector3, 4>; // bottom-left, top-left, top-right, bottom-right

// A title of `fontSize` in a `width` x `height` box centred on a canvas of the screen's size.
inline engine::UIRichText* MakeTitle(
    std::string text, float width = 400.0f, float height = 100.0f, float fontSize = 36.0f)
{
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* title = engine::GameObject::Create("Title")->AddComponent<engine::UIRichText>();
    title->transform()->SetParent(canvas->transform(), false);
    title->rectTransform()->SetSizeDelta({width, height});
    title->SetFontSize(fontSize);
    title->SetAlignment(engine::TextAnchor::MiddleCenter);
    title->SetText(std::move(text));
    return title;
}

// Character i as laid out.
inline Quad LaidOut(const engine::UIRichText& text, int32_t i)
{
    const engine::TextCharacterInfo& c = text.textInfo().characterInfo.at(static_cast<size_t>(i));
    return {c.bottomLeft, c.topLeft, c.topRight, c.bottomRight};
}

// Character i as drawn (it must be visible).
inline Quad Drawn(const engine::UIRichText& text, int32_t i)
{
    const engine::TextCharacterInfo& c = text.textInfo().characterInfo.at(static_cast<size_t>(i));
    Quad quad{};
    for (size_t k = 0; k < 4; ++k) {
        quad[k] = text.vertices()[static_cast<size_t>(c.vertexIndex) + k].position;
    }
    return quad;
}

inline void ExpectNear(const Quad& actual, const Quad& expected, float tolerance, const std::string& what)
{
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(actual[k].x, expected[k].x, tolerance) << what << " corner " << k;
        EXPECT_NEAR(actual[k].y, expected[k].y, tolerance) << what << " corner " << k;
        EXPECT_NEAR(actual[k].z, expected[k].z, tolerance) << what << " corner " << k;
    }
}

// A headless Runtime with a 800 x 600 screen.
class TextEffectTest : public HeadlessTest {
protected:
    TextEffectTest() { engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(800, 600); }
};

} // namespace lanesplit::testing
