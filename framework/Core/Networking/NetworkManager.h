#pragma once
// The network module (Main::Network()): when it starts it checks once whether the device is online
// through the InternetChecker on its own object, keeps the answer in IsOnline and logs
// "Is online: True" or "Is online: False". IsOnline is false until that check has ended and does
// not change afterwards.

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Networking/InternetChecker.h"

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Zarvo {

class NetworkManager : public GameFrameworkComponent {
public:
    NetworkManager() = default;
    NetworkManager(const NetworkManager&) = default;
    ~NetworkManager() override;

    void OnInit() override { }

    Zarvo::InternetChecker* InternetChecker() const { return internetChecker_.get(); }
    bool IsOnline() const { return isOnline_; }

protected:
    void Start() override;

private:
    engine::Routine CheckAtStart();

    engine::Ref<Zarvo::InternetChecker> internetChecker_;
    bool isOnline_ = false;
};

} // namespace Zarvo
