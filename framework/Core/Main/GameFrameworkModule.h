#pragma once
// Base of modules that are plain objects rather than components. The root neither creates nor
// drives them.

#include <cstdint>

namespace Zarvo {

class GameFrameworkModule {
public:
    virtual ~GameFrameworkModule() = default;

    virtual int32_t Priority() const { return 0; }
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;
};

} // namespace Zarvo
