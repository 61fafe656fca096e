#pragma once
// Marker of the objects whose provider operations the dependency container binds.

namespace Zarvo {

class IProvider {
public:
    virtual ~IProvider() = default;
};

} // namespace Zarvo
