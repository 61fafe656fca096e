/*
 * Forwards a component's name, tag and transform to the game object it sits on, with a fallback
 * while it has none, and turns a behaviour's enabled flag into activation calls. Copies keep
 * settings but start detached and not awake.
 */
#include "engine/core/component.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {

const std::string& EmptyText()
{
    // Callers receive a reference, so the text needs storage that outlives the call.
    static const std::string empty;
    return empty;
}

} // namespace

// Only clone_ is carried over, so a copy can itself be cloned. The other fields take their
// initialisers: no object, registry slot -1, not awakened, which lets Attach run its full life
// cycle.
Component::Component(const Component& other)
    : Object(other)
    , clone_(other.clone_)
{
}

Component::~Component() = default;

Transform* Component::transform() const
{
    return gameObject_ != nullptr ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const
{
    return gameObject_ != nullptr ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name)
{
    if (gameObject_ != nullptr) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

const std::string& Component::tag() const
{
    return gameObject_ != nullptr ? gameObject_->tag() : EmptyText();
}

void Component::SetTag(std::string tag)
{
    if (gameObject_ != nullptr) {
        gameObject_->SetTag(std::move(tag));
    }
}

bool Component::CompareTag(std::string_view tag) const
{
    return gameObject_ != nullptr && gameObject_->CompareTag(tag);
}

Behaviour::Behaviour(const Behaviour& other)
    : Component(other)
    , enabled_(other.enabled_)
    , routines_(other.routines_.ForCopy())
    , methods_(other.methods_.ForCopy())
{
}

Behaviour::~Behaviour() = default;

bool Behaviour::isActiveAndEnabled() const
{
    const GameObject* object = gameObject();
    return enabled_ && !destroyed() && object != nullptr && object->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the checks because Activate reads it. On an inactive object only the flag
    // changes, and the next activation honours it.
    enabled_ = enabled;
    const GameObject* object = gameObject();
    if (object == nullptr || destroyed() || !object->activeInHierarchy() || !awakened_) {
        return;
    }
    if (enabled) {
        GameObject::Activate(this);
    } else {
        // Passing false leaves the behaviour's routines running: disabling alone does not stop
        // them, while deactivating the object does.
        GameObject::Deactivate(this, false);
    }
}

} // namespace engine
