/*
 * A chain of calls scheduled by name runs the mouth: the bubble's onVocal event calls Open, Open
 * schedules Close, and Close schedules HideMouth. Awake subscribes to the event and OnDestroy
 * removes an equal action, so the subscription ends with the component.
 */
#include "uikit/Text/SpeechBubbleMouth.h"

#include "engine/core/transform.h"
#include "engine/graphics/sprite_renderer.h"
#include "uikit/Text/SpeechBubble.h"

namespace Plintra {

SpeechBubbleMouth::~SpeechBubbleMouth() = default;

void SpeechBubbleMouth::Awake()
{
    // Invoke and CancelInvoke refer to methods by name, so these strings must match the ones Open
    // and Close pass.
    RegisterMethod("Close", &SpeechBubbleMouth::Close);
    RegisterMethod("HideMouth", &SpeechBubbleMouth::HideMouth);
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->SetEnabled(false);
    }
    // Read before closedScale is applied; in the other order openScale would remember the closed
    // scale.
    openScale = transform()->localScale();
    transform()->SetLocalScale(closedScale);
    // A copy of a tree that was already awake finds itself bound through the copied event.
    const engine::Action<> open(this, &SpeechBubbleMouth::Open);
    if (SpeechBubble* bubble = speechBubble.get(); bubble != nullptr && !bubble->onVocal.Contains(open)) {
        bubble->onVocal += open;
    }
}

void SpeechBubbleMouth::OnDestroy()
{
    if (SpeechBubble* bubble = speechBubble.get()) {
        bubble->onVocal -= engine::Action<>(this, &SpeechBubbleMouth::Open);
    }
}

void SpeechBubbleMouth::Open()
{
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->SetEnabled(true);
    }
    // Both stages are dropped so that a new vowel prolongs the open mouth. With the defaults it
    // hides about 0.05 + 0.02 = 0.07 s after the last vowel; a leftover call would hide it
    // earlier.
    CancelInvoke("Close");
    CancelInvoke("HideMouth");
    Invoke("Close", closeDelay);
    if (engine::GameObject* closed = hideOnOpen.get()) {
        closed->SetActive(false);
    }
}

void SpeechBubbleMouth::Close()
{
    // Keeps a single hide pending when Close is called again before the sprite is hidden.
    CancelInvoke("HideMouth");
    Invoke("HideMouth", closeSpeed);
}

void SpeechBubbleMouth::HideMouth()
{
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->SetEnabled(false);
    }
    if (engine::GameObject* closed = hideOnOpen.get()) {
        closed->SetActive(true);
    }
}

} // namespace Plintra
