#pragma once
// The versus race's progress bar: one arrow per bot moving from the bar's start to its end with
// the bot's share of the course. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <vector>

class Checkpoint;
namespace engine {
class GameObject;
class Image;
} // namespace engine

class ProgressBarArrow : public engine::Behaviour {
public:
    ProgressBarArrow() = default;
    ProgressBarArrow(const ProgressBarArrow&) = default;
    ~ProgressBarArrow() override = default;

    engine::Image* Arrow() const { return _arrow.get(); }
    engine::Image* Flag() const { return _flag.get(); }
    engine::GameObject* Bike() const { return _bike.get(); }
    void SetBike(engine::GameObject* bike) { _bike = bike; }

    engine::Ref<engine::Image> _arrow;
    engine::Ref<engine::Image> _flag;
    engine::Ref<engine::GameObject> _bike;
};

class ProgressBar : public engine::Behaviour {
public:
    ProgressBar() = default;
    ProgressBar(const ProgressBar&) = default;
    ~ProgressBar() override = default;

    void Update() override;
    // Called whenever the race screen opens.
    void Init();

    const std::vector<engine::Ref<ProgressBarArrow>>& arrows() const { return _opponentsArrows; }

    engine::Ref<ProgressBarArrow> _arrowIA;
    engine::Ref<engine::GameObject> _inicio;
    engine::Ref<engine::GameObject> _fin;

private:
    std::vector<engine::Ref<ProgressBarArrow>> _opponentsArrows;
    engine::Ref<Checkpoint> _checkpoint;
    bool _race = false;
};
