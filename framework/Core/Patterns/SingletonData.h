#pragma once
// Singleton base of a plain class: one instance made with its constructor without arguments at
// the first use, kept for the whole process.

#include <memory>

namespace Zarvo {

template <typename T>
class SingletonData {
public:
    SingletonData() = default;

    static T* Instance()
    {
        if (instance == nullptr) {
            instance = std::make_unique<T>();
        }
        return instance.get();
    }

private:
    inline static std::unique_ptr<T> instance;
};

} // namespace Zarvo
