#include "game/ride/Hud/GUIDrawer.h"

#include "engine/core/object.h"
#include "engine/core/rect.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/graphics/immediate_gui.h"

#include <algorithm>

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
    const engine::Color tint = engine::GUI::color();
    engine::GUI::SetColor(currentColor);
    engine::GUI::SetDepth(-1);
    engine::GUI::DrawTexture(engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())),
        texture.get());
    engine::GUI::SetColor(tint);
}
