/*
 * Steps a wrapped routine from a coroutine that runs on one shared driver. Start hands Wrapper to
 * the driver, while Stop and Pause only set flags that Wrapper reads before the next step, so they
 * act once its current wait is over. Wrapper calls Finish both when the routine runs out and when
 * it was stopped.
 */
#include "framework/Utility/LazyRoutine.h"

#include "framework/Utility/TypeName.h"

#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

#include <utility>
#include <variant>

namespace Zarvo {

LazyRoutine::RoutineDriver::~RoutineDriver() = default;

LazyRoutine::RoutineDriver* LazyRoutine::RoutineDriver::Instance()
{
    if (!instance) {
        engine::GameObject* object
            = engine::GameObject::Create("[" + TypeName::Short(typeid(RoutineDriver)) + "]");
        instance = object->AddComponent<RoutineDriver>();
        engine::SceneManager::DontDestroyOnLoad(object);
    }
    return instance.get();
}

engine::RoutineHandle LazyRoutine::RoutineDriver::Run(engine::Routine routine)
{
    return StartRoutine(std::move(routine));
}

void LazyRoutine::RoutineDriver::Awake()
{
    // An empty `instance` passes, so a driver that wakes before Instance has stored it is kept.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
    }
}

LazyRoutine::LazyRoutine(engine::Routine routine)
    : routine_(std::move(routine))
{
    if (!routine_.valid()) {
        throw engine::ArgumentException("Value cannot be null. (Parameter 'routine')");
    }
}

void LazyRoutine::Start()
{
    // Finish resets the routine, so an ended LazyRoutine cannot start again.
    if (_running || !routine_.valid()) {
        return;
    }
    _running = true;
    // The coroutine holds its own shared pointer, so this object lives on even if the caller drops
    // it.
    RoutineDriver::Instance()->Run(Wrapper(shared_from_this()));
}

void LazyRoutine::Stop()
{
    _running = false;
    _stopped = true;
}

void LazyRoutine::Pause()
{
    _paused = true;
}

void LazyRoutine::Resume()
{
    _paused = false;
}

void LazyRoutine::OnComplete(engine::Action<bool> action)
{
    _completed.Add(std::move(action));
}

void LazyRoutine::Finish()
{
    _completed.Invoke(_stopped);
    _completed.Clear();
    routine_.Reset();
}

engine::Routine LazyRoutine::Wrapper(std::shared_ptr<LazyRoutine> self)
{
    co_await engine::NextFrame{};
    for (;;) {
        // Tested before the pause, so a paused routine can still be stopped.
        if (!self->_running) {
            self->Finish();
            co_return;
        }
        if (self->_paused) {
            co_await engine::NextFrame{};
            continue;
        }
        engine::Wait wait = self->routine_.Step();
        if (std::holds_alternative<std::monostate>(wait)) {
            self->_running = false;
            self->Finish();
            co_return;
        }
        // A pause set during this wait does not lengthen it; it only holds back the next step.
        co_await std::move(wait);
    }
}

} // namespace Zarvo
