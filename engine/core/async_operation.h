#pragma once
// Work that completes over several frames (scene loads, archive and asset loads). Routines can wait
// for one; `completed` is raised on the main thread in the frame it finishes.

#include "engine/core/action.h"

#include <cstdint>
#include <memory>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    // 0 to 1; scene loads hold at 0.9 while activation is not allowed.
    float progress() const { return progress_; }
    // A hint of how urgent the work is, stored as given.
    int32_t priority() const { return priority_; }
    void SetPriority(int32_t priority) { priority_ = priority; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    Event<AsyncOperation*> completed;

    // For the code that does the work.
    void SetProgress(float progress) { progress_ = progress; }
    void Complete()
    {
        if (done_) {
            return;
        }
        progress_ = 1.0f;
        done_ = true;
        completed.Invoke(this);
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    int32_t priority_ = 0;
    bool allowSceneActivation_ = true;
};

} // namespace engine
