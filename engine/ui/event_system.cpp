/*
 * Chooses the input module that handles events and gathers raycast hits, front-most first.
 * Activation registers the object with the UISystem, through which current() finds an event
 * system. RaycastAll() asks the raycasters registered there, and Process() hands the work to the
 * module on this object.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_module.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current()
{
    const UISystem* ui = FindSubsystem<UISystem>();
    return ui != nullptr ? ui->currentEventSystem() : nullptr;
}

// The first active module in component order wins, so that order decides when an object has
// several.
BaseInputModule* EventSystem::currentInputModule() const
{
    const GameObject* object = gameObject();
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        auto* module = dynamic_cast<BaseInputModule*>(object->GetComponentAtIndex(i));
        if (module != nullptr && module->isActiveAndEnabled()) {
            return module;
        }
    }
    return nullptr;
}

// Returns true when a lies in front of b. Hits without a camera come before those with one, then
// the higher camera depth wins. Ties fall through to sorting order, depth and distance.
bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b)
{
    if (a.module != b.module) {
        const Camera* first = a.module ? a.module->eventCamera() : nullptr;
        const Camera* second = b.module ? b.module->eventCamera() : nullptr;
        if ((first == nullptr) != (second == nullptr)) {
            return first == nullptr;
        }
        if (first != nullptr && first->depth() != second->depth()) {
            return first->depth() > second->depth();
        }
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    if (a.depth != b.depth) {
        return a.depth > b.depth;
    }
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    // Settles full ties by index, because std::sort does not keep the order of equal elements.
    return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const
{
    // Earlier contents are dropped even when there is no UISystem.
    results.clear();
    const UISystem* ui = FindSubsystem<UISystem>();
    if (ui == nullptr) {
        return;
    }
    const auto& raycasters = ui->raycasters();
    for (size_t i = 0; i < raycasters.size(); ++i) {
        BaseRaycaster* raycaster = raycasters[i];
        if (raycaster != nullptr && raycaster->isActiveAndEnabled()) {
            raycaster->Raycast(eventData, results);
        }
    }
    std::sort(results.begin(), results.end(), RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const
{
    const BaseInputModule* module = currentInputModule();
    return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::Process()
{
    if (BaseInputModule* module = currentInputModule()) {
        module->Process();
    }
}

void EventSystem::OnActivated()
{
    if (UISystem* ui = GetOrAddSubsystem<UISystem>()) {
        ui->Add(this);
    }
}

void EventSystem::OnDeactivated()
{
    // Looks the subsystem up without creating it, as there is nothing to leave if it does not
    // exist.
    if (UISystem* ui = FindSubsystem<UISystem>()) {
        ui->Remove(this);
    }
}

} // namespace engine
