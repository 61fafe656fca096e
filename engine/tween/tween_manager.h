#pragma once
// Owns and advances every tween of a Runtime. Created on first use; it hooks the frame's tween
// points (FrameHook::Tweens, LateTweens, FixedTweens) and advances each tween by the scaled delta,
// or the unscaled one for time-scale independent tweens. Records are pooled: once the pool has
// grown, making, running and killing tweens allocates nothing beyond what their callbacks hold.

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::tween {

namespace detail {
struct TweenRecord;
enum class Plugin : uint8_t;
} // namespace detail

class TweenManager : public Subsystem {
public:
    struct Defaults {
        Ease ease = Ease::OutQuad;
        bool autoKill = true;
        LoopType loopType = LoopType::Restart;
        UpdateType updateType = UpdateType::Normal;
        bool independent = false;
    };

    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Defaults& defaults() { return defaults_; }
    void Reserve(int32_t capacity);

    // Records.
    detail::TweenRecord* Acquire(detail::Plugin plugin, Ticks duration);
    Tween HandleOf(detail::TweenRecord* record) const;

    // Controls (the handles forward here).
    void Play(detail::TweenRecord& r);
    void Pause(detail::TweenRecord& r);
    void PlayBackwards(detail::TweenRecord& r);
    void Rewind(detail::TweenRecord& r, bool includeDelay);
    void Restart(detail::TweenRecord& r, bool includeDelay, float changeDelayTo);
    void Complete(detail::TweenRecord& r, bool withCallbacks);
    void Goto(detail::TweenRecord& r, Ticks to, bool andPlay);
    void Kill(detail::TweenRecord& r, bool complete);
    void SetDelay(detail::TweenRecord& r, Ticks delay);
    void From(detail::TweenRecord& r, bool isRelative);
    // Adds `child` to `sequence` at `at`; false (with a warning) when it cannot be added.
    bool Insert(detail::TweenRecord& sequence, detail::TweenRecord& child, Ticks at);

    // Many tweens at once: `match` picks them among the tweens not inside sequences.
    template <typename Match>
    int32_t KillWhere(Match match, bool complete);
    template <typename Match>
    bool AnyWhere(Match match, bool playingOnly) const;
    int32_t activeCount() const;
    int32_t playingCount() const;

    void ManualUpdate(Ticks scaledDelta, Ticks unscaledDelta);

private:
    struct Flags {
        bool own = true; // the tween's own callbacks
        bool inner = true; // a sequence's inner callbacks and its tweens' callbacks
        bool play = false; // OnPlay, when due
    };

    void RunPass(UpdateType type, Ticks scaledDelta, Ticks unscaledDelta);
    void Step(detail::TweenRecord& r, Ticks delta);
    // Moves `r` to `to` played time; false once `r` no longer holds the same tween.
    bool Advance(detail::TweenRecord& r, Ticks to, bool forward, Flags flags);
    void ApplyAt(detail::TweenRecord& r, Ticks elapsed, bool forward);
    bool Traverse(detail::TweenRecord& seq, Ticks from, Ticks to, bool forward, bool inner);
    bool MoveChildren(detail::TweenRecord& seq, Ticks to, bool inner);
    void ChildGoto(detail::TweenRecord& child, Ticks local, bool forward, bool inner);
    Ticks MapSequence(const detail::TweenRecord& seq, int64_t loop, Ticks position) const;
    void ResetStarts(detail::TweenRecord& r);
    void KillNow(detail::TweenRecord& r, bool callbacks);
    void Release(detail::TweenRecord& r);
    void Compact();
    bool Fire(detail::TweenRecord& r, std::function<void()> detail::TweenRecord::*callback);

    Runtime* runtime_ = nullptr;
    Defaults defaults_;
    std::vector<std::shared_ptr<detail::TweenRecord>> slots_;
    std::vector<detail::TweenRecord*> free_;
    std::vector<detail::TweenRecord*> active_; // tweens not inside sequences, in creation order
    std::vector<detail::TweenRecord*> released_; // killed, waiting to leave active_
    std::vector<detail::TweenRecord*> matched_; // scratch for the many-tween operations
    int depth_ = 0; // > 0 while a pass walks active_: killed records wait before going back to the pool
    int killDepth_ = 0;
    int hooks_[3] = {};
};

} // namespace engine::tween
