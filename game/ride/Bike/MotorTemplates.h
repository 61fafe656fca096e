#pragma once
// The in-race bike templates, built from boxes and cylinders: a body, two wheels, a handlebar, the
// rider's gloved hands, the headlight and the wheelie pivot, with the bike's authored values (sizes
// and engine, chosen so the rules work: the automatic gearbox leaves second gear at 45 km/h, the
// close-call window and the border margin are a real bike's). Registered as prefabs under
// "_Bikes/Ingame/" + the catalogue's template names, from which the race creates its bike. The
// bike's own trigger box, which the traffic cars' kinematic bodies enter, reports every contact.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class BoxCollider;
class GameObject;
} // namespace engine
class MotorMover;

struct MotorTemplates {
    static constexpr std::string_view folder = "_Bikes/Ingame/";

    // The authored values every bike template carries.
    static void Author(MotorMover& bike);
    // The trigger box the traffic enters: the bike's width, 1.2 high, frontLength ahead and behind.
    static engine::BoxCollider* AddContactTrigger(
        engine::GameObject& bike, float halfWidth, float frontLength);
    // A template's tree; its objects never wake.
    static engine::GameObject* Build(const std::string& templateName);
    // Registers folder + name for each of the names.
    static void Register(const std::vector<std::string>& templateNames);
};
