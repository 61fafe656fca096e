#include "framework/Core/Main/FrameworkClasses.h"

#include "framework/Core/Blackboard/BlackboardManager.h"
#include "framework/Core/Data/DataManager.h"
#include "framework/Core/Entity/Entity.h"
#include "framework/Core/Entity/EntityManager.h"
#include "framework/Core/EventManager/EventBusManager.h"
#include "framework/Core/Localization/LocalizationManager.h"
#include "framework/Core/Localization/LocalizedText.h"
#include "framework/Core/Main/GameConfigsManager.h"
#include "framework/Core/Main/GameInit.h"
#include "framework/Core/MonoProcress/MonoManager.h"
#include "framework/Core/Native/NativeManager.h"
#include "framework/Core/Networking/CSVDownloader.h"
#include "framework/Core/Networking/GoogleTranslate.h"
#include "framework/Core/Networking/InternetChecker.h"
#include "framework/Core/Networking/NetworkManager.h"
#include "framework/Core/Networking/WebRequestManager.h"
#include "framework/Core/Patterns/Command/CommandManager.h"
#include "framework/Core/Patterns/FSM/FSMManager.h"
#include "framework/Core/Patterns/Observer/ObserverManager.h"
#include "framework/Core/Patterns/Pool/PoolManager.h"
#include "framework/Core/Patterns/ServiceLocator/ServiceLocatorManager.h"
#include "framework/Core/Procedures/ProcedureManager.h"
#include "framework/Core/Resources/ResourceManager.h"
#include "framework/Core/Scene/DirectorManager.h"
#include "framework/Core/Sound/SoundEvent.h"
#include "framework/Core/Sound/SoundManager.h"
#include "framework/Core/Storage/StorageManager.h"
#include "framework/Core/Timer/TimeManager.h"
#include "framework/Core/UI/AlertView.h"
#include "framework/Core/UI/BindObjectMono.h"
#include "framework/Core/UI/EventSystemManager.h"
#include "framework/Core/UI/MonoReferenceHolder.h"
#include "framework/Core/UI/RootUI.h"
#include "framework/Core/UI/Tab.h"
#include "framework/Core/UI/TabButton.h"
#include "framework/Core/UI/TabGroup.h"
#include "framework/Core/UI/UIBaseItem.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIRefMono.h"
#include "framework/Core/UI/UITransition.h"
#include "framework/Core/UI/View.h"
#include "framework/Utility/DontDestroy.h"
#include "framework/View/GUI/UIParticle.h"

#include "engine/core/class_registry.h"

namespace Zarvo {

void RegisterFrameworkClasses(engine::ClassRegistry& registry)
{
    registry.Register<MonoManager>();
    registry.Register<PoolManager>();
    registry.Register<DirectorManager>();
    registry.Register<ResourceManager>();
    registry.Register<ServiceLocatorManager>();
    registry.Register<ObserverManager>();
    registry.Register<EventBusManager>();
    registry.Register<FSMManager>();
    registry.Register<CommandManager>();
    registry.Register<StorageManager>();
    registry.Register<DataManager>();
    registry.Register<NetworkManager>();
    registry.Register<WebRequestManager>();
    registry.Register<GameConfigsManager>();
    registry.Register<EntityManager>();
    registry.Register<BlackboardManager>();
    registry.Register<ProcedureManager>();
    registry.Register<UIManager>();
    registry.Register<SoundManager>();
    registry.Register<LocalizationManager>();
    registry.Register<TimeManager>();
    registry.Register<NativeManager>();
    registry.Register<GameInit>();
    // The entity module's component.
    registry.Register<Entity>();
    // The view system's components.
    registry.Register<RootUI>();
    registry.Register<EventSystemManager>();
    registry.Register<View>();
    registry.Register<AlertView>();
    registry.Register<UITransition>();
    registry.Register<BaseReferenceHolder>();
    registry.Register<MonoReferenceHolder>();
    registry.Register<BindObjectMono>();
    registry.Register<UIRefMono>();
    registry.Register<UIBaseItem>();
    registry.Register<Tab>();
    registry.Register<TabButton>();
    registry.Register<TabGroup>();
    // The sound and UI particle components, and the keeper of objects across scene loads.
    registry.Register<SoundEvent>();
    registry.Register<UIParticle>();
    registry.Register<DontDestroy>();
    // The device and network services' components.
    registry.Register<LocalizedText>();
    registry.Register<InternetChecker>();
    registry.Register<GoogleTranslate>();
    registry.Register<CSVDownloader>();
}

} // namespace Zarvo
