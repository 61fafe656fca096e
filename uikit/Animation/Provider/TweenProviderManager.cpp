#include "uikit/Animation/Provider/TweenProviderManager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/io/format.h"
#include "uikit/Animation/Provider/ITweenProvider.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace Plintra {

namespace {

template <typename T>
void CollectActive(const engine::GameObject* object, std::vector<T*>& out)
{
    object->GetComponents(out);
    const engine::Transform* at = object->transform();
    for (int32_t i = 0; i < at->childCount(); ++i) {
        const engine::GameObject* child = at->GetChild(i)->gameObject();
        if (child->activeSelf()) {
            CollectActive(child, out);
        }
    }
}

// The components on `root` and its active descendants, in hierarchy order. Descendants are judged
// by their own flags: while a hierarchy is being activated, the children's active state is brought
// up to date only after the components of their parent have woken, and the manager wakes among
// those.
template <typename T>
std::vector<T*> ActiveInChildren(const engine::GameObject* root)
{
    std::vector<T*> out;
    if (root->activeInHierarchy()) {
        CollectActive(root, out);
    }
    return out;
}

} // namespace

TweenProviderManager::~TweenProviderManager() = default;

std::vector<ITweenProvider*> TweenProviderManager::Providers() const
{
    return ActiveInChildren<ITweenProvider>(gameObject());
}

template <typename Operation>
void TweenProviderManager::ForEachProvider(Operation operation) const
{
    for (ITweenProvider* provider : Providers()) {
        operation(*provider);
    }
}

void TweenProviderManager::Awake()
{
    ForEachProvider([this](ITweenProvider& provider) {
        provider.InitFromMG(playOnEnable, setAutoKill, updateType, useUnscaledTime);
    });
    providers.clear();
    for (TweenBaseProvider* provider : ActiveInChildren<TweenBaseProvider>(gameObject())) {
        providers.emplace_back(provider);
        provider->InitFromMG(playOnEnable, setAutoKill, updateType, useUnscaledTime);
    }
}

void TweenProviderManager::Play()
{
    ForEachProvider([](ITweenProvider& provider) { provider.Play(); });
}

void TweenProviderManager::Stop()
{
    ForEachProvider([](ITweenProvider& provider) { provider.Stop(); });
}

void TweenProviderManager::Rewind()
{
    ForEachProvider([](ITweenProvider& provider) { provider.Rewind(); });
}

void TweenProviderManager::Preview(float time)
{
    ForEachProvider([time](ITweenProvider& provider) { provider.Preview(time); });
}

float TweenProviderManager::GetTotalDuration()
{
    float total = 0.0f;
    ForEachProvider([&total](const ITweenProvider& provider) {
        const float duration = provider.GetDuration();
        if (duration > 0.0f) { // zero, negative and NaN add nothing
            total += duration;
        }
    });
    engine::Debug::Log(engine::Format("TotalDuration: {0}", {engine::Boxed(total)}), this);
    return total;
}

} // namespace Plintra
