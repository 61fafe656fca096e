#pragma once
// The name tag floating over a versus-race bot: shown only while the bot is level with or ahead of
// the player, eased towards the bot's screen point, smaller with distance, with the bot's name,
// avatar and place. Names are shown as plain text, never read as markup. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <memory>
#include <string_view>

class CarController;
namespace engine {
class Camera;
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

class EnemyInfo : public engine::Behaviour {
public:
    EnemyInfo() = default;
    EnemyInfo(const EnemyInfo&) = default;
    ~EnemyInfo() override = default;

    void Update() override;

    void Init(CarController* bot, engine::Color color);
    // The shown name (the object's own SetName stays the object name).
    void SetBotName(std::string_view name);
    void SetAvatar(const std::shared_ptr<engine::Sprite>& avatar);
    void SetStatus(std::string_view status);

    engine::Ref<engine::GameObject> _StoryModeView;
    float _viewDistance = 60.0f;
    float _scaleDistance = 10.0f;
    engine::Ref<engine::Image> _flag;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _stt;
    engine::Ref<engine::Text> _ps;
    engine::Ref<engine::GameObject> _playerBike;
    engine::Ref<CarController> _oponentBike;
    engine::Ref<engine::Camera> cam;
    engine::Vector3 _lastScreendpos;

private:
    void Show(bool shown);
};
