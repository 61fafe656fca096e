#pragma once
// A static field of the SDK that lives for one run: the current Runtime holds it, made on first use,
// and it goes with the Runtime, so every run (and every test's Runtime) starts from T's initial
// value. Owner tells the fields of different classes apart. Main thread only: code that reports from
// another thread posts to MainThreadExecutor and touches the field there.

#include "engine/core/exception.h"
#include "engine/core/runtime.h"

#include <memory>

template <typename Owner, typename T>
class SdkRunStatic {
public:
    // The current run's value; nullptr without a Runtime or before the first Get.
    static T* Find()
    {
        Holder* holder = engine::FindSubsystem<Holder>();
        return holder != nullptr ? &holder->value : nullptr;
    }
    // The current run's value, made when missing. Needs a Runtime.
    static T& Get()
    {
        if (Holder* holder = engine::GetOrAddSubsystem<Holder>()) {
            return holder->value;
        }
        throw engine::InvalidOperationException("the SDK's run state needs a Runtime");
    }

private:
    struct Holder final : engine::Subsystem {
        T value{};
    };
};
