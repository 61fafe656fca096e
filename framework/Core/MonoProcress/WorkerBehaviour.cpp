/*
 * Bridges a worker's thread and the main thread by polling: Run stores the worker and the callback
 * and starts the thread, and Update tests the worker's locked stopped flag until it can report.
 */
#include "framework/Core/MonoProcress/WorkerBehaviour.h"

#include "engine/core/exception.h"
#include "engine/core/game_object.h"

#include <utility>

namespace Zarvo {

WorkerBehaviour::~WorkerBehaviour() = default;

WorkerBehaviour* WorkerBehaviour::StartWorker(
    std::shared_ptr<Worker> worker, FinishedCallback finishedCallback)
{
    auto* behaviour = engine::GameObject::Create("worker")->AddComponent<WorkerBehaviour>();
    behaviour->Run(std::move(worker), std::move(finishedCallback));
    return behaviour;
}

void WorkerBehaviour::Run(std::shared_ptr<Worker> worker_, FinishedCallback finishedCallback_)
{
    // Tested before anything is stored, so a throw leaves no thread started.
    if (!finishedCallback_) {
        throw engine::ArgumentException("Value cannot be null. (Parameter 'finishedCallback')");
    }
    worker = std::move(worker_);
    finishedCallback = std::move(finishedCallback_);
    if (worker) {
        worker->StartWorker();
    }
}

void WorkerBehaviour::Update()
{
    if (!worker || !worker->Stopped()) {
        return;
    }
    // Emptying the member before the callback keeps a later Update from reporting the same worker
    // twice.
    std::shared_ptr<Worker> finished = std::move(worker);
    worker.reset();
    finishedCallback.Invoke(finished);
    engine::Object::Destroy(gameObject());
}

} // namespace Zarvo
