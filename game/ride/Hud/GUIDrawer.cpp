#include "game/ride/Hud/GUIDrawer.h"

#include "engine/core/object.h"
#include "engine/core/rect.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/graphics/immediate_gui.h"

#include <algorithm>
#include <cstdint>

void GUIDrawer::Start()
{
    currentColor = startColor;
    engine::Object::Destroy(gameObject(), duration + 1.0f);
}

void GUIDrawer::Update()
{
    t += engine::Time::deltaTime();
    // A fade without length is at its end at once.
    const float k = duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    currentColor = startColor + (endColor - startColor) * k;
}

void GUIDrawer::OnGUI()
{
    // The tint and depth are the immediate-mode state of the frame: given back for other drawers.
    const engine::Color tint = engine::GUI::color();
    const int32_t depth = engine::GUI::depth();
    engine::GUI::SetColor(currentColor);
    engine::GUI::SetDepth(-1);
    engine::GUI::DrawTexture(engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())),
        texture.get());
    engine::GUI::SetColor(tint);
    engine::GUI::SetDepth(depth);
}
