/*
 * Init ties the tag to a bot, the player and the main camera, and Update then places, scales and
 * fills it every frame. Visibility is switched on _StoryModeView, while position and scale go to
 * this component's own transform. Text passes through one helper that turns markup off first.
 */
#include "game/modes/MultiPlayerMode/EnemyInfo.h"

#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cmath>
#include <string>

namespace {

// Rich text is switched off before the text is set, so tags inside a name show as plain
// characters. A missing field is skipped.
void SetPlain(const engine::Ref<engine::Text>& field, std::string_view text)
{
    if (engine::Text* shown = field.get()) {
        shown->SetSupportRichText(false);
        shown->SetText(text);
    }
}

} // namespace

void EnemyInfo::Init(CarController* bot, engine::Color color)
{
    cam = engine::Camera::main();
    Show(true);
    if (const GameManager* manager = GameManager::Current()) {
        if (MotorMover* player = manager->MotorMover()) {
            _playerBike = player->gameObject();
        }
    }
    _oponentBike = bot;
    if (engine::Image* flag = _flag.get()) {
        flag->SetColor(color);
    }
}

void EnemyInfo::SetBotName(std::string_view name)
{
    SetPlain(_name, name);
}

void EnemyInfo::SetStatus(std::string_view status)
{
    SetPlain(_stt, status);
}

// A null avatar leaves the current sprite in place.
void EnemyInfo::SetAvatar(const std::shared_ptr<engine::Sprite>& avatar)
{
    if (engine::Image* flag = _flag.get(); flag != nullptr && avatar != nullptr) {
        flag->SetSprite(avatar);
    }
}

void EnemyInfo::Show(bool shown)
{
    if (engine::GameObject* view = _StoryModeView.get()) {
        view->SetActive(shown);
    }
}

void EnemyInfo::Update()
{
    const engine::GameObject* player = _playerBike.get();
    const CarController* bot = _oponentBike.get();
    if (player == nullptr || bot == nullptr) {
        return;
    }
    // positionCurve, when set, decides visibility and the screen point; the distance d below still
    // uses the bot's own transform.
    const engine::Transform* marker = bot->positionCurve ? bot->positionCurve.get() : bot->transform();
    const engine::Vector3 m = marker->position();
    const float playerZ = player->transform()->position().z;
    if (m.z < playerZ) {
        Show(false);
        return;
    }
    const float d = std::fabs(bot->transform()->position().z - playerZ);
    const engine::Camera* camera = cam.get();
    if (camera != nullptr) {
        // The tag sits 1.8 above the marker plus 0.04 per unit of distance, so at 50 units it is
        // 3.8 up.
        const engine::Vector3 point = camera->WorldToScreenPoint({m.x, m.y + 1.8f + d * 0.5f * 0.08f, m.z});
        // A zero vector stands for no point yet: the first one is taken as it is, so the tag does
        // not slide in from the screen corner.
        if (_lastScreendpos == engine::Vector3::zero) {
            _lastScreendpos = point;
        }
        // Frames of 0.05 s or longer give 1 and jump straight to the point; at 60 frames per
        // second about a third of the way is covered. Depth is not eased.
        const float t = engine::Mathf::Clamp01(20.0f * engine::Time::deltaTime());
        _lastScreendpos = {engine::Mathf::Lerp(_lastScreendpos.x, point.x, t),
            engine::Mathf::Lerp(_lastScreendpos.y, point.y, t), point.z};
        transform()->SetPosition(_lastScreendpos);
    }
    Show(true);
    const float range = _viewDistance - _scaleDistance;
    // With the defaults 60 and 10, a distance of 25 gives 35 / 50 = 0.7; up to 10 the tag has full
    // size and from 35 on it stays at half. Equal distances would divide by zero, so they give 1.
    const float scale = engine::Mathf::Clamp(range != 0.0f ? (_viewDistance - d) / range : 1.0f, 0.5f, 1.0f);
    transform()->SetLocalScale({scale, scale, 1.0f});
    SetPlain(_ps, std::to_string(bot->GetPosition()));
}
