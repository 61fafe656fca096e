#include "framework/Core/Main/FrameworkClasses.h"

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

#include "engine/core/class_registry.h"

namespace Zarvo {

void RegisterFrameworkClasses(engine::ClassRegistry& registry)
{
    registry.Register<MonoManager>();
    registry.Register<StorageManager>();
    registry.Register<NetworkManager>();
    registry.Register<WebRequestManager>();
    registry.Register<GameConfigsManager>();
    registry.Register<UIManager>();
    registry.Register<LocalizationManager>();
    registry.Register<TimeManager>();
    registry.Register<NativeManager>();
    registry.Register<GameInit>();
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
    // The device and network services' components.
    registry.Register<LocalizedText>();
    registry.Register<InternetChecker>();
    registry.Register<GoogleTranslate>();
    registry.Register<CSVDownloader>();
}

} // namespace Zarvo
