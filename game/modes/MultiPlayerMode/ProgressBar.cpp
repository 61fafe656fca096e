/*
 * Shows how far each bot has come along the course. Init makes one arrow per living bot from a
 * template arrow and ties it to that bot's bike; Update then places each arrow between the bar's
 * two end markers by its bike's z. Init can run again at any time, as it first removes the arrows
 * of the previous run.
 */
#include "game/modes/MultiPlayerMode/ProgressBar.h"

#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/Checkpoint.h"
#include "game/modes/MultiPlayerMode/Game.h"
#include "game/ride/Data/GameStateManager.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

void ProgressBar::Init()
{
    for (const engine::Ref<ProgressBarArrow>& arrow : _opponentsArrows) {
        if (ProgressBarArrow* shown = arrow.get()) {
            engine::Object::Destroy(shown->gameObject());
        }
    }
    _opponentsArrows.clear();
    // Cleared before the early return, so Update stays idle when this is no dual race or the
    // template or the race is missing.
    _race = false;
    ProgressBarArrow* source = _arrowIA.get();
    Game* game = Game::Instance();
    if (GameStateManager::gameMode != GameMode::Dual || source == nullptr || game == nullptr) {
        return;
    }
    if (const engine::GameObject* start = _inicio.get()) {
        // The template is moved to the bar's start before it is copied, then hidden; each copy is
        // switched on separately below.
        source->transform()->SetLocalPosition(start->transform()->localPosition());
    }
    source->gameObject()->SetActive(false);
    _checkpoint = game->_checkpoint;
    for (const engine::Ref<CarController>& ref : game->getOpponentBikeController()) {
        const CarController* bot = ref.get();
        if (bot == nullptr) {
            continue;
        }
        ProgressBarArrow* arrow = engine::Object::Instantiate(source, source->transform()->parent());
        arrow->transform()->SetLocalScale(engine::Vector3::one);
        arrow->gameObject()->SetActive(true);
        arrow->SetBike(bot->gameObject());
        if (engine::Image* flag = arrow->Flag()) {
            // Hue, saturation and value are all drawn at random, so two bots may get similar
            // colours. Alpha is set to 1 to keep the flag opaque.
            const float h = engine::Random::Range(0.0f, 1.0f);
            const float s = engine::Random::Range(0.0f, 1.0f);
            const float v = engine::Random::Range(0.0f, 1.0f);
            engine::Color colour = engine::Color::HSVToRGB(h, s, v);
            colour.a = 1.0f;
            flag->SetColor(colour);
        }
        _opponentsArrows.emplace_back(arrow);
    }
    _race = true;
}

void ProgressBar::Update()
{
    const Checkpoint* checkpoint = _checkpoint.get();
    const engine::GameObject* start = _inicio.get();
    const engine::GameObject* end = _fin.get();
    if (GameStateManager::gameMode != GameMode::Dual || checkpoint == nullptr || !_race || start == nullptr
        || end == nullptr) {
        return;
    }
    const float p = checkpoint->Position();
    const float d = checkpoint->Distance();
    // The z at which the course begins. With the finish at 1000 and a distance of 800 it is 200,
    // and a bike at z 600 has done (600 - 200) / 800, or half.
    const float s = p - d;
    for (const engine::Ref<ProgressBarArrow>& ref : _opponentsArrows) {
        ProgressBarArrow* arrow = ref.get();
        const engine::GameObject* bike = arrow != nullptr ? arrow->Bike() : nullptr;
        // An arrow whose bike is gone stays where it last stood.
        if (bike == nullptr) {
            continue;
        }
        // A zero distance would divide by zero, so the arrow then rests at the start. The clamp
        // keeps bikes before the start or past the finish on the bar.
        const float share
            = d != 0.0f ? engine::Mathf::Clamp01((bike->transform()->position().z - s) / (p - s)) : 0.0f;
        arrow->transform()->SetLocalPosition(engine::Vector3::Lerp(
            start->transform()->localPosition(), end->transform()->localPosition(), share));
    }
}
