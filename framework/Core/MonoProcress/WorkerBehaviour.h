#pragma once
// Runs a worker and reports its end on the main thread: once a frame it looks whether the worker
// is stopped, then calls the finished callback and destroys its own object.

#include "framework/Core/MonoProcress/Worker.h"

#include "engine/core/action.h"
#include "engine/core/behaviour.h"

#include <memory>

namespace Zarvo {

class WorkerBehaviour : public engine::Behaviour {
public:
    using FinishedCallback = engine::Action<std::shared_ptr<Worker>>;

    WorkerBehaviour() = default;
    WorkerBehaviour(const WorkerBehaviour&) = default;
    ~WorkerBehaviour() override;

    // A new object "worker" with a WorkerBehaviour running `worker`.
    static WorkerBehaviour* StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);
    // Keeps both and starts the worker. The callback must be given.
    void Run(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);

    void Update() override;

    std::shared_ptr<Worker> worker;
    FinishedCallback finishedCallback;
};

} // namespace Zarvo
