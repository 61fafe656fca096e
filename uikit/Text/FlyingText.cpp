/*
 * Animates a short-lived label from its opacity: Update lowers alpha, derives the colour and scale
 * from it, and destroys the object once it has run out. Init sets the text, speed, duration and
 * drift but leaves alpha alone.
 */
#include "uikit/Text/FlyingText.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace Plintra {

FlyingText::~FlyingText() = default;

void FlyingText::Awake()
{
    messess = GetComponent<engine::Text>();
    const engine::Vector3 scale = transform()->localScale();
    // Kept so that Update scales from the full size instead of shrinking an already shrunken one.
    startScale = {scale.x, scale.y};
}

void FlyingText::Init(std::string text, float spe, float dur)
{
    speed = spe;
    duration = dur;
    if (engine::Text* label = messess.get()) {
        label->SetText(std::move(text));
    }
    randomPosX.x = engine::Random::Range(-1.0f, 1.0f);
}

void FlyingText::Update()
{
    // Checked before alpha is lowered, so the object goes one Update after the fade ends.
    if (!(alpha > 0.0f)) {
        Destroy(gameObject());
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform* at = transform();
    const engine::Vector3 p = at->position();
    const float f = engine::Random::Range(0.5f, 0.9f);
    // With f at 0.5 an x of 0 heading for 1 moves to 0.5, then 0.75.
    at->SetPosition({p.x + (randomPosX.x - p.x) * f, p.y + speed * dt * f, p.z});
    alpha -= dt / duration;
    if (engine::Text* label = messess.get()) {
        engine::Color color = label->color();
        color.a = alpha;
        label->SetColor(color);
    }
    const float s = alpha * 0.5f + 0.5f;
    at->SetLocalScale({s * startScale.x, s * startScale.y, 0.0f});
}

} // namespace Plintra
