#include "framework/Core/Networking/NetworkManager.h"

#include "framework/Development/Debug/Logg.h"
#include "framework/Extentions/ComponentExtensions.h"

#include "engine/io/format.h"

#include <exception>

namespace Zarvo {

NetworkManager::~NetworkManager() = default;

void NetworkManager::Start()
{
    StartRoutine(CheckAtStart());
}

engine::Routine NetworkManager::CheckAtStart()
{
    std::shared_ptr<BoolOperation> check;
    try {
        internetChecker_ = ComponentExtensions::GetOrAdd<Zarvo::InternetChecker>(gameObject());
        check = internetChecker_->CheckNetwork();
    } catch (const std::exception& error) {
        Logg::LogError(std::string("NetworkManager Start error: ") + error.what());
        co_return;
    }
    if (!check->isDone()) {
        co_await std::shared_ptr<engine::AsyncOperation>(check);
    }
    isOnline_ = check->value;
    Logg::Log(engine::Format("Is online: {0}", {engine::Boxed(isOnline_)}));
}

} // namespace Zarvo
