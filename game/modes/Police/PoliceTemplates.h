#pragma once
// The police chase's content, built from boxes and cylinders: the player's police bikes (registered
// under "_Bikes/PoliceMode/" + the catalogue's template names), the police bike unit ("PoliceMoto")
// and the police car with its officer ("PoliceCar"). Units ride on kUnitLayer, the player's bike on
// kPlayerLayer; each side's sensor looks for the other's layer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
class CarPolice;

struct PoliceTemplates {
    static constexpr std::string_view bikeFolder = "_Bikes/PoliceMode/";
    static constexpr std::string_view unitName = "PoliceMoto";
    static constexpr std::string_view carName = "PoliceCar";
    static constexpr int32_t kUnitLayer = 8;
    static constexpr int32_t kPlayerLayer = 9;

    // A player's police bike: the bike's authored values, its sensor, rider and model.
    static engine::GameObject* BuildPlayerBike(const std::string& templateName);
    // A police bike unit with its driver, sensors, side and crash triggers and rider.
    static engine::GameObject* BuildUnit();
    // A police car tagged "TrafficVehicle" with its lamps, shadows, wheels and a hidden officer
    // whose non-kinematic body takes the ragdoll push.
    static CarPolice* BuildCar();
    // Registers bikeFolder + name for each of the bike names.
    static void RegisterBikes(const std::vector<std::string>& bikeNames);
    // Registers the unit and the car.
    static void RegisterUnits();
};
