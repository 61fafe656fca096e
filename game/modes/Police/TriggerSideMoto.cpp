/*
 * Turns trigger callbacks into two flags, one a side, that hold their value between callbacks and
 * ignore colliders without the watched tag.
 */
#include "game/modes/Police/TriggerSideMoto.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"

bool TriggerSideMoto::OnRight(const engine::Collider& other) const
{
    // Compares world x whatever way the bike faces; an equal x counts as left.
    return other.transform()->position().x > transform()->position().x;
}

void TriggerSideMoto::OnTriggerStay(engine::Collider* other)
{
    if (other == nullptr || !other->CompareTag(tagToCheck)) {
        return;
    }
    if (OnRight(*other)) {
        isRightBlock_ = true;
    } else {
        isLeftBlock_ = true;
    }
}

void TriggerSideMoto::OnTriggerExit(engine::Collider* other)
{
    if (other == nullptr || !other->CompareTag(tagToCheck)) {
        return;
    }
    if (OnRight(*other)) {
        isRightBlock_ = false;
    } else {
        isLeftBlock_ = false;
    }
}
