#pragma once
// Marker of the objects the service locator holds.

namespace Zarvo {

class IService {
public:
    virtual ~IService() = default;
};

} // namespace Zarvo
