#pragma once
// The bot bike and rider templates of the versus race, each loaded from the resources once and
// kept for the whole run, and the avatar icons of the bots' name tags. Main thread only.

#include "game/modes/MultiPlayerMode/BikeKind.h"

#include "engine/core/object.h"
#include "framework/Core/Patterns/SingletonGlobal.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

class BikeTemplateList : public Zarvo::SingletonGlobal<BikeTemplateList> {
public:
    static constexpr const char* kBikeFolder = "Bikes/Moto";
    static constexpr const char* kDriverPath = "Drivers/DriverFemale2";

    BikeTemplateList() = default;
    BikeTemplateList(const BikeTemplateList&) = default;
    ~BikeTemplateList() override = default;

    // "Bikes/Moto" + the kind's name.
    static std::string BikePath(eBike kind);

    // The template of `kind`, loaded on first use; nullptr when the resources have none.
    engine::GameObject* getBike(eBike kind);
    // The rider template (one for every kind), loaded on first use.
    engine::GameObject* getDriver(int32_t kind);
    const std::vector<engine::Ref<engine::GameObject>>& getDrivers();

    std::vector<engine::Ref<engine::GameObject>> _bikes;
    // Holds each rider template once, however many bots are spawned.
    std::vector<engine::Ref<engine::GameObject>> _drivers;
    std::vector<std::shared_ptr<engine::Sprite>> avatarIcons;
};
