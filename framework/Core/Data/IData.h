#pragma once
// Marker of the records the data registry holds.

namespace Zarvo {

class IData {
public:
    virtual ~IData() = default;
};

} // namespace Zarvo
