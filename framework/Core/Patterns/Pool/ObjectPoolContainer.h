#pragma once
// One slot of an ObjectPool: the pooled object and whether it is handed out.

namespace Zarvo {

template <typename T>
class ObjectPoolContainer {
public:
    // The pooled object; empty when the pool's factory gave nothing.
    T Item{};

    // True while the object is handed out.
    bool Used() const { return used_; }
    void Consume() { used_ = true; }
    void Release() { used_ = false; }

private:
    bool used_ = false;
};

} // namespace Zarvo
