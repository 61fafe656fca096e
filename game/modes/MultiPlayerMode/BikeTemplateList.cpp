/*
 * Hands out bike and rider templates and holds a reference to each one loaded. Bikes are looked up
 * by the kind on their CarController before the resources are asked; the rider is requested on
 * each call and only its list entry is kept unique. A failed load is logged, returns nullptr and
 * is not remembered, so the next call tries again.
 */
#include "game/modes/MultiPlayerMode/BikeTemplateList.h"

#include "game/modes/MultiPlayerMode/CarController.h"

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"

#include <algorithm>

std::string BikeTemplateList::BikePath(eBike kind)
{
    return std::string(kBikeFolder) + engine::EnumName(kind);
}

engine::GameObject* BikeTemplateList::getBike(eBike kind)
{
    for (auto it = _bikes.rbegin(); it != _bikes.rend(); ++it) {
        engine::GameObject* bike = it->get();
        const CarController* controller = bike != nullptr ? bike->GetComponent<CarController>() : nullptr;
        if (controller != nullptr && controller->BikeType() == kind) {
            return bike;
        }
    }
    const std::string path = BikePath(kind);
    auto* loaded = engine::Resources::Load<engine::GameObject>(path);
    if (loaded == nullptr) {
        engine::Debug::LogError("BikeTemplateList: no bike template " + path);
        return nullptr;
    }
    // The loaded template is not checked against the kind: a later lookup finds it only if its
    // CarController reports that same kind.
    _bikes.emplace_back(loaded);
    return loaded;
}

engine::GameObject* BikeTemplateList::getDriver(int32_t /*kind*/)
{
    auto* loaded = engine::Resources::Load<engine::GameObject>(kDriverPath);
    if (loaded == nullptr) {
        engine::Debug::LogError(std::string("BikeTemplateList: no rider template ") + kDriverPath);
        return nullptr;
    }
    const bool known = std::any_of(
        _drivers.begin(), _drivers.end(), [loaded](const auto& held) { return held.get() == loaded; });
    if (!known) {
        _drivers.emplace_back(loaded);
    }
    return loaded;
}

const std::vector<engine::Ref<engine::GameObject>>& BikeTemplateList::getDrivers()
{
    if (_drivers.size() <= 32) {
        // The passes all request one path, and getDriver's pointer test keeps repeats out of the
        // list.
        for (int32_t kind = 0; kind < 33; ++kind) {
            getDriver(kind);
        }
    }
    return _drivers;
}
