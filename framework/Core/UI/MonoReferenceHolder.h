#pragma once
// The reference holder put on templates.

#include "framework/Core/UI/BaseReferenceHolder.h"

namespace engine {
class GameObject;
}

namespace Zarvo {

class MonoReferenceHolder : public BaseReferenceHolder {
public:
    // Gives the object a holder: with one there already, the engine's warning "ReferenceHolder
    // already exists."; else a new MonoReferenceHolder and the line "ReferenceHolder added.".
    static void AddBindRef(engine::GameObject* object);
};

} // namespace Zarvo
